/*
 * Tarnpoint.exe's start: one copy per desktop (single_copy.cpp), a hidden
 * window that keeps the hook library's system-wide hook from its creation
 * to its destruction, and the message loop. The program links no C
 * runtime; its entry point calls WinMain and ends the process with its
 * result.
 */
#include "host.h"
#include "resource.h"

HostState host = {nullptr, nullptr, nullptr};

/* Registers the class, makes the hidden window and runs the message loop
 * until the window is gone; returns the program's exit code. */
static int RunHost(HINSTANCE instance, HINSTANCE previous)
{
    host.instance = instance;
    if (!previous) {
        WNDCLASSA wc;
        wc.style = 0;
        wc.lpfnWndProc = WndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, HOST_ICON_NAME);
        wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = HOST_MENU_NAME;
        wc.lpszClassName = HOST_CLASS_NAME;
        if (!RegisterClassA(&wc))
            return 0;
    }
    /* Never shown: no WS_VISIBLE and no ShowWindow. Creating it installs the
     * hook (WM_CREATE). */
    host.mainWindow = CreateWindowExA(0, HOST_CLASS_NAME, HOST_WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                                      CW_USEDEFAULT, 0, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                      nullptr, instance, nullptr);
    if (!host.mainWindow)
        return 0;

    MSG msg;
    msg.wParam = 0;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
            break;
        if (got == -1) {
            /* The queue is unusable: end the way WM_CLOSE would, so the
             * browsers get their windows back before the hook goes. */
            if (IsWindow(host.mainWindow))
                DestroyWindow(host.mainWindow);
            return 0;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    /* The exit code that WndProc gave to PostQuitMessage. */
    return (int)msg.wParam;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState)
{
    (void)showState;
    /* Asked to close the running copy (by a setup program): do only that. */
    if (IsCloseRequest(commandLine))
        return CloseRunningCopy(HOST_CLOSE_WAIT_MS);
    /* Another copy runs on this desktop, or is starting at this moment:
     * leave it alone and end at once, silently. */
    HANDLE claim = nullptr;
    if (!ClaimSingleCopy(&claim))
        return 0;
    /* A copy of an earlier release takes no claim; its window still tells. */
    int code = 0;
    if (!FindWindowA(HOST_CLASS_NAME, HOST_WINDOW_TITLE))
        code = RunHost(instance, previous);
    /* Only now, with the window gone and the hook removed, may the next
     * copy start. */
    ReleaseSingleCopy(claim);
    return code;
}

/* What follows the program's name, which may be quoted, as the C runtime
 * hands it to WinMain. */
static LPSTR ArgumentsOf(LPSTR commandLine)
{
    char *p = commandLine;
    if (*p == '"') {
        for (p++; *p && *p != '"'; p++)
            ;
        if (*p == '"')
            p++;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            p++;
    }
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

/* The process's entry point in place of the C runtime's. */
extern "C" __attribute__((force_align_arg_pointer)) void WINAPI HostEntry(void)
{
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, ArgumentsOf(GetCommandLineA()),
                       SW_SHOWDEFAULT);
    ExitProcess((UINT)code);
}

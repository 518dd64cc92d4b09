/*
 * tp_plain_program.exe: an ordinary program for the host program's tests.
 *   tp_plain_program load
 *   tp_plain_program focus hidden|owned
 * See plain.h for what each answers in its exit code.
 */
#include <stdlib.h>
#include <windows.h>
#include <commctrl.h>
#include "plain.h"

static HINSTANCE instance;
static int activationsNamingSelf;

static const int kAddressId = 1001;

typedef LRESULT(CALLBACK *ShellHookFunction)(int, WPARAM, LPARAM);

static LRESULT CALLBACK SecondProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    /* A real activation names the window that loses it; the hook's post
     * names the window itself. */
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE && (HWND)lParam == window)
        activationsNamingSelf++;
    return DefWindowProcA(window, msg, wParam, lParam);
}

static void RegisterClasses(void)
{
    WNDCLASSA wc = {};
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TpPlainMain";
    RegisterClassA(&wc);
    wc.lpfnWndProc = SecondProc;
    wc.lpszClassName = "TpPlainSecond";
    RegisterClassA(&wc);
}

/* Handles everything queued now, also what handling it queues. */
static void HandleQueued(void)
{
    for (int round = 0; round < 20; round++) {
        MSG msg;
        int any = 0;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            any = 1;
        }
        if (!any)
            return;
    }
}

/* Handles messages until none has come for quietMs, or limitMs passed: the
 * display server's focus and activation events come a little later. */
static void HandleUntilQuiet(DWORD quietMs, DWORD limitMs)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < limitMs) {
        HandleQueued();
        if (MsgWaitForMultipleObjects(0, NULL, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT)
            return;
    }
}

/* A frame whose title makes it a Netscape-family browser, holding a
 * "#32770" location toolbar with one drop-down address box: made of system
 * classes alone, so nothing here needs the common controls. */
static HWND MakeBrowserFrame(HWND *bar)
{
    HWND frame = CreateWindowExA(0, "TpPlainMain", "Welcome - Netscape", WS_OVERLAPPEDWINDOW,
                                 0, 0, 640, 200, NULL, NULL, instance, NULL);
    if (!frame)
        return NULL;
    *bar = CreateWindowExA(0, "#32770", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 30, frame, NULL,
                           instance, NULL);
    if (!*bar || !CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 80,
                                  4, 300, 120, *bar, (HMENU)(INT_PTR)kAddressId, instance,
                                  NULL)) {
        DestroyWindow(frame);
        return NULL;
    }
    return frame;
}

/* The thread's tooltip window, if it has one. */
static BOOL CALLBACK NoteTooltip(HWND window, LPARAM found)
{
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "tooltips_class32") != 0)
        return TRUE;
    *(HWND *)found = window;
    return FALSE;
}

static int RunLoad(void)
{
    int faults = 0;
    HMODULE library = LoadLibraryA("tp32hook.dll");
    if (!library)
        return LOAD_SETUP_FAILED;
    if (GetModuleHandleA("comctl32.dll"))
        faults |= LOAD_COMCTL_AT_LOAD;
    ShellHookFunction shellHook = (ShellHookFunction)(void (*)(void))GetProcAddress(
        library, MAKEINTRESOURCEA(5));
    HWND plain = CreateWindowExA(0, "TpPlainMain", "Untitled - Notepad", WS_OVERLAPPEDWINDOW,
                                 0, 0, 200, 100, NULL, NULL, instance, NULL);
    HWND bar = NULL;
    HWND frame = MakeBrowserFrame(&bar);
    if (!shellHook || !plain || !frame)
        return faults | LOAD_SETUP_FAILED;

    shellHook(HSHELL_WINDOWCREATED, (WPARAM)plain, 0);
    if (GetModuleHandleA("comctl32.dll"))
        faults |= LOAD_COMCTL_FOR_PLAIN;
    shellHook(HSHELL_WINDOWCREATED, (WPARAM)frame, 0);
    HWND button = GetDlgItem(bar, 1552);
    if (!button || !GetDlgItem(bar, 1553))
        faults |= LOAD_NO_CONTROLS;
    /* The tooltip, and the common controls with it, come when the mouse
     * first comes to a search button. */
    if (button)
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    if (!GetModuleHandleA("comctl32.dll"))
        faults |= LOAD_NO_COMCTL_AT_ATTACH;
    HWND tooltip = NULL;
    EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, (LPARAM)&tooltip);
    if (!tooltip || SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) != 1)
        faults |= LOAD_NO_TOOLTIP;
    shellHook(HSHELL_WINDOWDESTROYED, (WPARAM)frame, 0);
    DestroyWindow(frame);
    DestroyWindow(plain);
    return faults;
}

static int RunFocus(int owned)
{
    HWND main = CreateWindowExA(0, "TpPlainMain", "Plain program", WS_OVERLAPPEDWINDOW, 0, 0,
                                300, 120, NULL, NULL, instance, NULL);
    if (!main)
        return FOCUS_SETUP_FAILED;
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 4, 4, 200,
                                24, main, NULL, instance, NULL);
    if (!edit)
        return FOCUS_SETUP_FAILED;
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
    /* The main window becomes active once the display server agrees. */
    DWORD start = GetTickCount();
    while (GetFocus() != edit && GetTickCount() - start < 5000) {
        SetFocus(edit);
        HandleUntilQuiet(50, 500);
    }
    HandleUntilQuiet(100, 1000);
    if (GetFocus() != edit)
        return FOCUS_SETUP_FAILED;

    /* The kind of window a program makes while the user types: a hidden
     * helper, or a tool window or splash owned by the main window. */
    HWND second = CreateWindowExA(0, "TpPlainSecond", "Helper", WS_OVERLAPPED, 0, 0, 100, 60,
                                  owned ? main : NULL, NULL, instance, NULL);
    if (!second)
        return FOCUS_SETUP_FAILED;
    HandleUntilQuiet(100, 1000);
    HWND focus = GetFocus();
    int where = focus == edit ? FOCUS_ON_EDIT : focus == second ? FOCUS_ON_SECOND
                                                                : FOCUS_ELSEWHERE;
    DestroyWindow(second);
    DestroyWindow(main);
    return where + FOCUS_ACTIVATION * activationsNamingSelf;
}

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int)
{
    instance = self;
    RegisterClasses();
    if (__argc >= 2 && lstrcmpiA(__argv[1], "load") == 0)
        return RunLoad();
    if (__argc >= 3 && lstrcmpiA(__argv[1], "focus") == 0)
        return RunFocus(lstrcmpiA(__argv[2], "owned") == 0);
    return 100;
}

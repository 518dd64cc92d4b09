/*
 * What the watch for the search key costs a browser's thread: its own work
 * for an ordinary keystroke, for a message that is no keystroke, for the
 * search key's letter without its modifier, and for the search key itself
 * (which looks for the query box); and a keystroke taken from the queue and
 * dispatched with no hook, with a hook that only passes the message on
 * (what the system's hook chain costs any hook), and with the watch.
 * Run: wine tp_keywatch_bench.exe [calls]
 */
#include <cstdio>
#include <cstdlib>
#include "lifecycle/lifecycle.h"

static HWND MakeWindowOf(const char *className, DWORD style, HWND parent, int id)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, "", style, 0, 0, 300, 40, parent,
                           (HMENU)(INT_PTR)id, wc.hInstance, nullptr);
}

static double NanosecondsSince(const LARGE_INTEGER &start, int calls)
{
    LARGE_INTEGER freq, end;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&end);
    return (double)(end.QuadPart - start.QuadPart) * 1e9 / (double)freq.QuadPart / calls;
}

/* A hook that does nothing but hand the message on: what any hook costs. */
static LRESULT CALLBACK PassOnlyProc(int code, WPARAM removal, LPARAM lParam)
{
    return CallNextHookEx(nullptr, code, removal, lParam);
}

/* The watch's own work for one message, as its hook procedure does it
 * before handing the message on. */
static double WatchCall(HWND window, UINT message, WPARAM key, int calls)
{
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; i++) {
        MSG msg = {window, message, key, 0x00250001, 0, {0, 0}};
        WatchMessage(&msg);
    }
    return NanosecondsSince(start, calls);
}

/* Keystrokes posted to the page, then taken and dispatched the way a
 * browser's loop does, in batches that the queue holds. */
static double QueuedKeystroke(HWND page, int calls)
{
    const int batch = 1000;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int done = 0; done < calls; done += batch) {
        for (int i = 0; i < batch; i++)
            PostMessageA(page, WM_KEYDOWN, 'A', 0x001E0001);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    return NanosecondsSince(start, calls);
}

int main(int argc, char **argv)
{
    int calls = argc > 1 ? atoi(argv[1]) : 200000;
    HWND frame = MakeWindowOf("TpBenchFrame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0);
    HWND page = MakeWindowOf("TpBenchPage", WS_CHILD | WS_VISIBLE, frame, 1004);
    HWND host = MakeWindowOf("TpBenchHost", WS_CHILD | WS_VISIBLE, frame, 1002);
    CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, host,
                    (HMENU)TP_ID_SEARCH_BUTTON, nullptr, nullptr);
    HWND query = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 50, 0, 100, 20, host,
                                 (HMENU)TP_ID_QUERY_BOX, nullptr, nullptr);
    /* Some siblings for the search key's look for the query box to pass. */
    for (int i = 0; i < 30; i++)
        MakeWindowOf("TpBenchPane", WS_CHILD | WS_VISIBLE, frame, 2000 + i);
    if (!frame || !page || !query)
        return 1;
    CountWindow(frame);
    SetFocus(page);

    printf("%-48s %10s\n", "what", "ns/call");
    printf("%-48s %10.1f\n", "the watch's work: a keystroke (A)",
           WatchCall(page, WM_KEYDOWN, 'A', calls));
    printf("%-48s %10.1f\n", "the watch's work: no keystroke (WM_MOUSEMOVE)",
           WatchCall(page, WM_MOUSEMOVE, 0, calls));
    printf("%-48s %10.1f\n", "the watch's work: K without Ctrl",
           WatchCall(page, WM_KEYDOWN, 'K', calls));

    BYTE state[256];
    GetKeyboardState(state);
    BYTE held[256];
    GetKeyboardState(held);
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    SetKeyboardState(held);
    int searchCalls = calls / 20 > 0 ? calls / 20 : 1;
    printf("%-48s %10.1f\n", "the watch's work: the search key, taken",
           WatchCall(page, WM_KEYDOWN, 'K', searchCalls));
    SetKeyboardState(state);
    SetFocus(page);

    /* Through the queue: no hook, a hook that only passes on, the watch.
     * Each keystroke there costs the system far more, so fewer are sent. */
    int queued = calls / 10 > 1000 ? calls / 10 : 1000;
    double none = QueuedKeystroke(page, queued);
    HHOOK plain = SetWindowsHookExA(WH_GETMESSAGE, PassOnlyProc, nullptr, GetCurrentThreadId());
    double withPlain = QueuedKeystroke(page, queued);
    UnhookWindowsHookEx(plain);
    /* The watch is set only where the library holds itself. */
    PinLibrary();
    WatchThreadKeys(frame);
    double withWatch = QueuedKeystroke(page, queued);
    printf("%-48s %10.1f\n", "queue: keystroke, no hook", none);
    printf("%-48s %10.1f\n", "queue: keystroke, a hook that only passes on", withPlain);
    printf("%-48s %10.1f\n", "queue: keystroke, the watch", withWatch);

    UncountWindow(frame);
    ReleaseThreads();
    DestroyWindow(frame);
    return 0;
}

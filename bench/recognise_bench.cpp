/*
 * How much the browser test costs for a top-level window that is not a
 * browser: it runs for every window any program creates or destroys.
 * Run: wine tp_recognise_bench.exe [calls]
 */
#include <cstdio>
#include <cstdlib>
#include "hooklib.h"

static HWND MakeTopLevel(const char *className, const char *title)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

static double Measure(HWND window, int calls, BOOL *result)
{
    LARGE_INTEGER freq, start, end;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; i++)
        *result = IsBrowserWindow(window);
    QueryPerformanceCounter(&end);
    return (double)(end.QuadPart - start.QuadPart) * 1e9 / (double)freq.QuadPart / calls;
}

int main(int argc, char **argv)
{
    int calls = argc > 1 ? atoi(argv[1]) : 200000;
    struct {
        const char *className, *title;
    } windows[] = {
        {"Notepad", "Untitled - Notepad"},        /* an ordinary window */
        {"TpLongTitle", "A document with a rather long title - Some Editor"},
        {"TpNoTitle", ""},
        {"IEFrame", "Wine Internet Explorer"},    /* a browser by class */
        {"TpNetscape", "Welcome - Netscape"},     /* a browser by title */
    };
    printf("%-12s %-52s %8s %s\n", "class", "title", "ns/call", "browser");
    for (auto &w : windows) {
        HWND window = MakeTopLevel(w.className, w.title);
        BOOL result = FALSE;
        double ns = Measure(window, calls, &result);
        printf("%-12s %-52s %8.0f %s\n", w.className, w.title, ns, result ? "yes" : "no");
        DestroyWindow(window);
    }
    return 0;
}

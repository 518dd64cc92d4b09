/*
 * What the window calls the toolbar code makes cost one by one: those the
 * system answers in the process, and those that are a request to the window
 * server under Wine. A window procedure that runs for every message of a
 * browser's toolbar pays the second kind on every message.
 * Run: wine tp_roundtrip_bench.exe [calls]
 */
#include <cstdio>
#include <cstdlib>
#include <windows.h>

static HWND parent, button;
static volatile LONG_PTR sink;

static void ReadProperty(void)
{
    sink = (LONG_PTR)GetPropA(parent, "KESTRAVADLL_DEFPROC");
}
static void WriteProperty(void)
{
    SetPropA(button, "KESTRAVADLL_BENCH", (HANDLE)1);
}
static void FindChildById(void)
{
    sink = (LONG_PTR)GetDlgItem(parent, 1552);
}
static void FirstChild(void)
{
    sink = (LONG_PTR)GetWindow(parent, GW_CHILD);
}
static void NextSibling(void)
{
    sink = (LONG_PTR)GetWindow(button, GW_HWNDNEXT);
}
static void PostOne(void)
{
    PostMessageA(parent, WM_NULL, 0, 0);
}
static void RectInParent(void)
{
    RECT rect;
    GetWindowRect(button, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, (POINT *)&rect, 2);
    sink = rect.left;
}
static void ClassName(void)
{
    char name[32];
    sink = GetClassNameA(button, name, sizeof name);
}
static void Parent(void)
{
    sink = (LONG_PTR)GetParent(button);
}
static void Visible(void)
{
    sink = IsWindowVisible(button);
}
static void Font(void)
{
    sink = SendMessageA(button, WM_GETFONT, 0, 0);
}

static const struct {
    const char *name;
    void (*call)(void);
} kCalls[] = {
    {"GetPropA", ReadProperty},
    {"SetPropA", WriteProperty},
    {"GetDlgItem", FindChildById},
    {"GetWindow GW_CHILD", FirstChild},
    {"GetWindow GW_HWNDNEXT", NextSibling},
    {"PostMessageA", PostOne},
    {"GetWindowRect + MapWindowPoints", RectInParent},
    {"GetClassNameA", ClassName},
    {"GetParent", Parent},
    {"IsWindowVisible", Visible},
    {"WM_GETFONT to a window of the thread", Font},
};

int main(int argc, char **argv)
{
    int calls = argc > 1 ? atoi(argv[1]) : 20000;
    if (calls < 1)
        calls = 1;
    parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20, parent,
                             (HMENU)1552, nullptr, nullptr);
    CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 40, 0, 30, 20, parent, (HMENU)1553,
                    nullptr, nullptr);
    if (!parent || !button)
        return 1;
    SetPropA(parent, "KESTRAVADLL_DEFPROC", (HANDLE)1);
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    printf("microseconds a call, %d calls each\n", calls);
    for (const auto &c : kCalls) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < calls; i++)
            c.call();
        QueryPerformanceCounter(&end);
        printf("%-40s %8.2f\n", c.name,
               (double)(end.QuadPart - start.QuadPart) * 1e6 / (double)freq.QuadPart / calls);
        /* The posted messages do not pile up into the next figure. */
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
    }
    DestroyWindow(parent);
    return 0;
}

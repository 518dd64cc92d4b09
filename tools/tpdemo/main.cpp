/*
 * tpdemo.exe: drives the run command's demonstration from inside Wine.
 *   tpdemo host [SECONDS]       wait until the host program's window exists
 *   tpdemo search [/browsers N] [/query TEXT] [/arrange] [/timeout SECONDS]
 *                               wait for N browsers with the search controls,
 *                               type TEXT into each query box and wait until
 *                               every browser shows a new address
 *   tpdemo close [SECONDS]      close the host program and wait for it to go
 * Keys are posted to the query box as the keyboard would deliver them.
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <string>
#include <vector>

static const char kHostClass[] = "TarnPointApp";
static const char kHostTitle[] = "KestrAva Extension for Navigator";
static const int kSearchButtonId = 1552;
static const int kQueryBoxId = 1553;

struct Browser {
    HWND frame;
    HWND host;     /* the toolbar that holds the controls */
    HWND queryBox;
    HWND edit;     /* the edit inside the browser's address box */
    std::string before;
};

static std::string ClassOf(HWND window)
{
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

static std::string TextOf(HWND window)
{
    char text[2048] = "";
    DWORD_PTR length;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                        &length);
    return text;
}

static BOOL CALLBACK FindHost(HWND window, LPARAM found)
{
    std::string name = ClassOf(window);
    if ((name == "#32770" || name == "ComboBoxEx32") && GetDlgItem(window, kSearchButtonId) &&
        GetDlgItem(window, kQueryBoxId)) {
        *(HWND *)found = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK CollectBrowser(HWND frame, LPARAM list)
{
    HWND host = nullptr;
    if (!IsWindowVisible(frame))
        return TRUE;
    EnumChildWindows(frame, FindHost, (LPARAM)&host);
    if (!host)
        return TRUE;
    Browser browser = {frame, host, GetDlgItem(host, kQueryBoxId), nullptr, ""};
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == "ComboBox") {
            browser.edit = GetWindow(child, GW_CHILD);
            break;
        }
    ((std::vector<Browser> *)list)->push_back(browser);
    return TRUE;
}

static std::vector<Browser> FindBrowsers()
{
    std::vector<Browser> browsers;
    EnumWindows(CollectBrowser, (LPARAM)&browsers);
    /* Internet Explorer first, so it stands on top in the arrangement. */
    std::stable_sort(browsers.begin(), browsers.end(), [](const Browser &a, const Browser &b) {
        return (ClassOf(a.frame) == "IEFrame") > (ClassOf(b.frame) == "IEFrame");
    });
    return browsers;
}

static bool WaitFor(bool (*done)(void *), void *context, int seconds)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < (DWORD)seconds * 1000;) {
        if (done(context))
            return true;
        Sleep(100);
    }
    return done(context);
}

static bool HostExists(void *)
{
    return FindWindowA(kHostClass, kHostTitle) != nullptr;
}

static bool HostGone(void *)
{
    return FindWindowA(kHostClass, kHostTitle) == nullptr;
}

static void Arrange(std::vector<Browser> &browsers)
{
    int width = GetSystemMetrics(SM_CXSCREEN) - 40;
    int height = (GetSystemMetrics(SM_CYSCREEN) - 30) / (int)browsers.size() - 10;
    if (width > 1000)
        width = 1000;
    for (size_t i = 0; i < browsers.size(); i++)
        MoveWindow(browsers[i].frame, 20, 10 + (int)i * (height + 10), width, height, TRUE);
}

static void Type(HWND window, const std::string &text)
{
    for (unsigned char c : text)
        PostMessageA(window, WM_CHAR, c, 1);
    LPARAM scan = (LPARAM)MapVirtualKeyA(VK_RETURN, 0) << 16;
    PostMessageA(window, WM_KEYDOWN, VK_RETURN, scan | 1);
    PostMessageA(window, WM_KEYUP, VK_RETURN, scan | 1 | 0xC0000000);
}

struct SearchWait {
    int wanted;
    std::vector<Browser> browsers;
};

static bool EnoughBrowsers(void *context)
{
    SearchWait *wait = (SearchWait *)context;
    wait->browsers = FindBrowsers();
    return (int)wait->browsers.size() >= wait->wanted;
}

static bool AllNavigated(void *context)
{
    for (Browser &browser : ((SearchWait *)context)->browsers)
        if (TextOf(browser.edit) == browser.before)
            return false;
    return true;
}

static int Search(int argc, char **argv)
{
    SearchWait wait = {1, {}};
    std::string query = "Tarnpoint in Wine";
    bool arrange = false;
    int seconds = 30;
    for (int i = 2; i < argc; i++) {
        std::string arg = argv[i];
        if (arg == "/browsers" && i + 1 < argc)
            wait.wanted = atoi(argv[++i]);
        else if (arg == "/query" && i + 1 < argc)
            query = argv[++i];
        else if (arg == "/timeout" && i + 1 < argc)
            seconds = atoi(argv[++i]);
        else if (arg == "/arrange")
            arrange = true;
        else
            return 64;
    }
    if (!WaitFor(EnoughBrowsers, &wait, seconds)) {
        fprintf(stderr, "tpdemo: %d browser(s) with the search controls, %d wanted\n",
                (int)wait.browsers.size(), wait.wanted);
        return 1;
    }
    if (arrange)
        Arrange(wait.browsers);
    for (Browser &browser : wait.browsers) {
        browser.before = TextOf(browser.edit);
        Type(browser.queryBox, query);
    }
    bool navigated = WaitFor(AllNavigated, &wait, seconds);
    /* Toolbars that do not clip their children may have painted over the
     * controls while the browser redrew; repaint each window whole, parents
     * before children, as uncovering it on the screen would. */
    for (Browser &browser : wait.browsers)
        RedrawWindow(browser.frame, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (Browser &browser : wait.browsers)
        printf("%-16s %s\n    address: %s\n", ClassOf(browser.frame).c_str(),
               TextOf(browser.frame).c_str(), TextOf(browser.edit).c_str());
    if (!navigated)
        fprintf(stderr, "tpdemo: not every browser went to a new address\n");
    return navigated ? 0 : 1;
}

int main(int argc, char **argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    int seconds = argc > 2 ? atoi(argv[2]) : 20;
    if (command == "host")
        return WaitFor(HostExists, nullptr, seconds) ? 0 : 1;
    if (command == "search")
        return Search(argc, argv);
    if (command == "close") {
        HWND host = FindWindowA(kHostClass, kHostTitle);
        if (host)
            PostMessageA(host, WM_CLOSE, 0, 0);
        return WaitFor(HostGone, nullptr, seconds) ? 0 : 1;
    }
    fprintf(stderr, "usage: tpdemo host [SECONDS] | search [/browsers N] [/query TEXT] "
                    "[/arrange] [/timeout SECONDS] | close [SECONDS]\n");
    return 64;
}

/*
 * A browser that a test starts as a process of its own: a browser stand-in
 * of tests/fixtures, which writes every address it goes to in a log, or
 * Wine's own Internet Explorer; and the wait until the library in its
 * process has put the search button and query box into its toolbar.
 */
#include "support.h"

namespace tpt {

/* The stand-in's messages to its control window (tests/fixtures). */
static const UINT kFixtureOpenFrame = WM_APP + 1;

static HWND FirstChildOfClass(HWND parent, const char *className)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == className)
            return child;
    return nullptr;
}

bool WaitForSearchControls(HWND frame, SearchControls *found, DWORD timeoutMs)
{
    return PumpUntil(
        [&] {
            for (HWND window : Descendants(frame)) {
                std::string name = ClassOf(window);
                if (name != "#32770" && name != "ComboBoxEx32")
                    continue;
                HWND button = GetDlgItem(window, TP_ID_SEARCH_BUTTON);
                HWND queryBox = GetDlgItem(window, TP_ID_QUERY_BOX);
                if (button && queryBox) {
                    found->host = window;
                    found->button = button;
                    found->queryBox = queryBox;
                    found->addressBox = FirstChildOfClass(window, "ComboBox");
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

std::vector<HWND> AddOnControlsBelow(HWND root)
{
    std::vector<HWND> controls;
    for (HWND window : Descendants(root)) {
        int id = GetDlgCtrlID(window);
        if (id == TP_ID_SEARCH_BUTTON || id == TP_ID_QUERY_BOX)
            controls.push_back(window);
    }
    return controls;
}

bool Browser::Start(const std::string &kind, const std::string &extra)
{
    static int serial;
    log_ = ScratchDir() + "nav-" + kind + "-" + std::to_string(++serial) + ".log";
    DeleteFileA(log_.c_str());
    std::string arguments = kind + " \"/log:" + log_ + "\" " + extra;
    if (!process_.Start("tp_browser_fixture.exe", arguments))
        return false;
    frame_ = WaitForTopWindow(process_.Id(), nullptr, kProcessWaitMs);
    /* The first visible frame; the decoys' sentinel is found by the test. */
    if (!frame_)
        ADD_FAILURE() << "no window of tp_browser_fixture.exe " << arguments;
    return frame_ != nullptr;
}

bool Browser::StartWineExplorer(const std::string &address)
{
    char dir[MAX_PATH] = "";
    GetSystemDirectoryA(dir, sizeof dir);
    log_.clear();
    if (!process_.Start(std::string(dir) + "\\iexplore.exe", address))
        return false;
    frame_ = WaitForTopWindow(process_.Id(), "IEFrame", kProcessWaitMs);
    if (!frame_)
        ADD_FAILURE() << "iexplore.exe opened no IEFrame window";
    return frame_ != nullptr;
}

::testing::AssertionResult Browser::WaitForControls(SearchControls *controls)
{
    if (!frame_)
        return ::testing::AssertionFailure() << "the browser has no window";
    if (WaitForSearchControls(frame_, controls, kProcessWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no search controls in the browser's window within " << kProcessWaitMs << " ms";
}

HWND Browser::ControlWindow()
{
    for (HWND window : TopWindowsOf(process_.Id()))
        if (ClassOf(window) == "TPFixtureControl")
            return window;
    return nullptr;
}

HWND Browser::OpenFrame()
{
    DWORD_PTR frame = 0;
    if (!SendMessageTimeoutA(ControlWindow(), kFixtureOpenFrame, 0, 0, SMTO_ABORTIFHUNG,
                             kAnswerWaitMs, &frame))
        return nullptr;
    return (HWND)frame;
}

std::vector<std::string> Browser::Navigations() const
{
    std::vector<std::string> lines;
    std::string text = ReadFile(log_);
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

::testing::AssertionResult Browser::WaitForNavigation(const std::string &url, DWORD timeoutMs)
{
    bool arrived = PumpUntil(
        [&] {
            std::vector<std::string> seen = Navigations();
            return !seen.empty() && seen.back() == url;
        },
        timeoutMs);
    if (arrived)
        return ::testing::AssertionSuccess();
    std::string seen;
    for (const std::string &line : Navigations())
        seen += "\n    " + line;
    return ::testing::AssertionFailure()
           << "expected the browser to go to\n    " << url << "\nbut it went to:"
           << (seen.empty() ? std::string(" nothing") : seen);
}

void Browser::End()
{
    /* A stand-in closes from its control window; Wine's browser from its
     * frame, as a user closes it. */
    process_.End(log_.empty() ? frame_ : ControlWindow());
    frame_ = nullptr;
}

} // namespace tpt

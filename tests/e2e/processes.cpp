/*
 * Processes the suite starts: the host program, the browser stand-ins, and
 * any other program. Each is ended by the test that started it, politely
 * first and by force when it does not go in time.
 */
#include "e2e.h"

namespace e2e {

const char kHostClass[] = "TarnPointApp";
const char kHostTitle[] = "KestrAva Extension for Navigator";

std::string BinDir()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of('\\') + 1);
}

Process::~Process()
{
    End();
}

bool Process::Start(const std::string &commandLine)
{
    End();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!tpt::StartProcess(nullptr, line.data(), FALSE, BinDir().c_str(), &startup, &info_)) {
        ADD_FAILURE() << "could not start " << commandLine << " (error " << GetLastError()
                      << ")";
        info_ = {};
        return false;
    }
    /* A program that ends at once (a second host) is never idle. */
    WaitForInputIdle(info_.hProcess, kStartTimeoutMs);
    return true;
}

bool Process::Running() const
{
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(DWORD timeoutMs, DWORD *exitCode)
{
    if (!info_.hProcess)
        return false;
    bool ended = tpt::PumpUntil(
        [&] { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    if (ended && exitCode)
        GetExitCodeProcess(info_.hProcess, exitCode);
    return ended;
}

void Process::End(HWND closeWindow)
{
    if (!info_.hProcess)
        return;
    if (Running() && closeWindow && IsWindow(closeWindow))
        PostMessageA(closeWindow, WM_CLOSE, 0, 0);
    if (Running() && !WaitForExit(closeWindow ? 5000 : 0, nullptr)) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
    info_ = {};
}

bool RunAndCapture(const std::string &commandLine, DWORD *exitCode, std::string *output,
                   DWORD timeoutMs)
{
    static int serial;
    std::string path = tpt::ScratchDir() + "output-" + std::to_string(++serial) + ".txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << path;
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    /* Nothing to read: CI runs the tests with no standard input at all. */
    startup.hStdInput = nullptr;
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION info = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    BOOL started =
        tpt::StartProcess(nullptr, line.data(), TRUE, BinDir().c_str(), &startup, &info);
    CloseHandle(file);
    if (!started) {
        ADD_FAILURE() << "could not start " << commandLine << " (error " << GetLastError()
                      << ")";
        return false;
    }
    bool ended = WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    GetExitCodeProcess(info.hProcess, exitCode);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    *output = tpt::ReadFile(path);
    if (!ended)
        ADD_FAILURE() << commandLine << " did not end within " << timeoutMs << " ms";
    return ended;
}

/* ---- Browser stand-ins ---- */

bool Browser::Start(const std::string &kind, const std::string &extra)
{
    static int serial;
    log_ = tpt::ScratchDir() + "nav-" + kind + "-" + std::to_string(++serial) + ".log";
    DeleteFileA(log_.c_str());
    std::string line = "\"" + BinDir() + "tp_browser_fixture.exe\" " + kind + " \"/log:" + log_ +
                       "\" " + extra;
    if (!process_.Start(line))
        return false;
    frame_ = WaitForTopWindow(process_.Id(), nullptr, kStartTimeoutMs);
    /* The first visible frame; the decoys' sentinel is found by the test. */
    if (!frame_)
        ADD_FAILURE() << "no window of " << line;
    return frame_ != nullptr;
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
    /* FIXTURE_OPEN_FRAME of the stand-in. */
    if (!SendMessageTimeoutA(ControlWindow(), WM_APP + 1, 0, 0, SMTO_ABORTIFHUNG,
                             kActionTimeoutMs, &frame))
        return nullptr;
    return (HWND)frame;
}

std::vector<std::string> Browser::Navigations() const
{
    std::vector<std::string> lines;
    std::string text = tpt::ReadFile(log_);
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

::testing::AssertionResult Browser::WaitForNavigation(const std::string &url, DWORD timeoutMs)
{
    bool arrived = tpt::PumpUntil(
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
    process_.End(ControlWindow());
    frame_ = nullptr;
}

/* ---- The host program ---- */

bool Host::Start()
{
    if (!process_.Start("\"" + BinDir() + "Tarnpoint.exe\""))
        return false;
    bool up = tpt::PumpUntil([&] { return Window() != nullptr; }, kStartTimeoutMs);
    if (!up)
        ADD_FAILURE() << "the host program made no window \"" << kHostTitle << "\"";
    return up;
}

HWND Host::Window() const
{
    return FindWindowA(kHostClass, kHostTitle);
}

void Host::End()
{
    process_.End(Window());
}

} // namespace e2e

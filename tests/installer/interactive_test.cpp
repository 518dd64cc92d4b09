/*
 * The setup program as a user clicks through it: the folder page takes the
 * folder typed into it, the components page keeps "Start Tarnpoint when I
 * log on", and "Start Tarnpoint now" on the last page starts the host only
 * while it is ticked. The test drives the setup's windows in their own
 * process by their controls, waits for each page with a timeout, and ends a
 * setup that is still on screen.
 */
#include "installer_tests.h"

namespace setup {
namespace {

/* Control ids of the setup's pages: the frame's Next/Install/Finish
 * button, the folder page's text box and the components page's tree. */
const int kNextButton = 1;
const int kFolderBox = 1019;
const int kComponentsTree = 1032;
const DWORD kPageTimeoutMs = 30000;

struct Search {
    DWORD processId;
    int id;           /* a control id, or 0 */
    const char *text; /* else the control's text */
    HWND found;
};

static BOOL CALLBACK FindInSetup(HWND window, LPARAM param)
{
    Search *search = (Search *)param;
    if (!IsWindowVisible(window))
        return TRUE;
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    bool match = search->id ? GetDlgCtrlID(window) == search->id
                            : strcmp(text, search->text) == 0;
    if (match) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK FindInTopLevel(HWND window, LPARAM param)
{
    Search *search = (Search *)param;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->processId && IsWindowVisible(window))
        EnumChildWindows(window, FindInSetup, param);
    return search->found == nullptr;
}

/* The visible control of the setup process with this id (or, for id 0,
 * this text), waited for; null when none came. */
HWND WaitForControl(DWORD processId, int id, const char *text)
{
    Search search = {processId, id, text, nullptr};
    tpt::PumpUntil(
        [&] {
            search.found = nullptr;
            EnumWindows(FindInTopLevel, (LPARAM)&search);
            return search.found != nullptr;
        },
        kPageTimeoutMs);
    return search.found;
}

/* Posted, so the test does not wait on the setup's own handling. */
void Click(HWND button)
{
    PostMessageA(button, BM_CLICK, 0, 0);
}

struct ClickCase {
    const char *name;
    bool startNow; /* "Start Tarnpoint now" left ticked */
};

using InteractiveTest = SetupTest;

TEST_F(InteractiveTest, PagesInstallWhereTheUserChose)
{
    const ClickCase cases[] = {
        {"Start Tarnpoint now ticked", true},
        {"Start Tarnpoint now cleared", false},
    };
    const std::string chosen = tpt::ScratchDir() + "Chosen Place\\Tarnpoint";
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetInstallation(dir);
        ForgetInstallation(chosen + "\\");
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        std::string command = "\"" + SetupProgram() + "\"";
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        DWORD id = process.dwProcessId;

        HWND folder = WaitForControl(id, kFolderBox, nullptr);
        EXPECT_NE(folder, nullptr) << "no folder page";
        if (folder) {
            SendMessageA(folder, WM_SETTEXT, 0, (LPARAM)chosen.c_str());
            Click(WaitForControl(id, kNextButton, nullptr));
        }
        HWND tree = folder ? WaitForControl(id, kComponentsTree, nullptr) : nullptr;
        EXPECT_NE(tree, nullptr) << "no components page";
        if (tree)
            Click(WaitForControl(id, kNextButton, nullptr));
        HWND run = tree ? WaitForControl(id, 0, "Start Tarnpoint now") : nullptr;
        EXPECT_NE(run, nullptr) << "no finish page";
        if (run) {
            EXPECT_EQ(SendMessageA(run, BM_GETCHECK, 0, 0), BST_CHECKED);
            if (!c.startNow) {
                Click(run);
                EXPECT_TRUE(tpt::PumpUntil(
                    [&] { return SendMessageA(run, BM_GETCHECK, 0, 0) == BST_UNCHECKED; },
                    kPageTimeoutMs));
            }
            Click(WaitForControl(id, kNextButton, nullptr));
        }

        bool ended = WaitForSingleObject(process.hProcess, kSetupTimeoutMs) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(process.hProcess, 1);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        ASSERT_TRUE(ended) << "the setup stayed on screen";
        EXPECT_EQ(exitCode, 0u);

        for (const char *name : {"Tarnpoint.exe", "tp32hook.dll", "tpsettings.exe", "tpmain.ini"})
            EXPECT_TRUE(FileExists(chosen + "\\" + name)) << name;
        EXPECT_FALSE(FileExists(dir)) << "installed in the default folder as well";
        std::string value;
        EXPECT_TRUE(ReadProductValue("InstallDir", &value));
        EXPECT_EQ(value, chosen);
        EXPECT_TRUE(FileExists(StartupShortcut()));
        if (c.startNow)
            EXPECT_NE(WaitForHost(), nullptr) << "ticked, but no host started";
        else
            EXPECT_EQ(FindWindowA(e2e::kHostClass, nullptr), nullptr) << "a host started";
    }
    ForgetInstallation(chosen + "\\");
}

} // namespace
} // namespace setup

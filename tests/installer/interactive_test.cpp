/*
 * The setup program and its uninstaller as a user clicks through them: the
 * folder page takes the folder typed into it, the components page keeps
 * "Start Tarnpoint when I log on", and "Start Tarnpoint now" on the last
 * page starts the host only while it is ticked; the uninstaller's pages
 * remove the programs and keep the user's saved searches. The test drives
 * their windows in their own processes by their controls, waits for each
 * page with a timeout, and ends a setup that is still on screen.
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

/* The windows of setup ("Tarnpoint Setup") and of the uninstaller, which
 * runs as a copy of itself in another process ("Tarnpoint Uninstall"). */
const char kTitle[] = "Tarnpoint ";

struct Search {
    int id;           /* a control id, or 0 */
    const char *text; /* else the control's text */
    HWND found;
};

static BOOL CALLBACK FindInSetup(HWND window, LPARAM param)
{
    Search *search = (Search *)param;
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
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
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && strncmp(title, kTitle, sizeof kTitle - 1) == 0)
        EnumChildWindows(window, FindInSetup, param);
    return search->found == nullptr;
}

/* The visible, enabled control of a setup window with this id (or, for id
 * 0, this text), waited for; null when none came. */
HWND WaitForControl(int id, const char *text)
{
    Search search = {id, text, nullptr};
    tpt::PumpUntil(
        [&] {
            search.found = nullptr;
            EnumWindows(FindInTopLevel, (LPARAM)&search);
            return search.found != nullptr;
        },
        kPageTimeoutMs);
    return search.found;
}

static BOOL CALLBACK EndSetupWindow(HWND window, LPARAM)
{
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (IsWindowVisible(window) && strncmp(title, kTitle, sizeof kTitle - 1) == 0 &&
        processId != GetCurrentProcessId()) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
        if (process) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }
    return TRUE;
}

/* A setup or uninstaller a failed test left on screen is ended with the
 * test, so the next one starts from a clear desktop. */
struct SetupWindowsEnd {
    ~SetupWindowsEnd() { EnumWindows(EndSetupWindow, 0); }
};

/* Starts the program without waiting for it; its process, or null. */
HANDLE StartProgram(const std::string &path)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + path + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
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
        SetupWindowsEnd end;
        ForgetInstallation(dir);
        ForgetInstallation(chosen + "\\");
        HANDLE process = StartProgram(SetupProgram());
        ASSERT_NE(process, nullptr);

        HWND folder = WaitForControl(kFolderBox, nullptr);
        EXPECT_NE(folder, nullptr) << "no folder page";
        if (folder) {
            SendMessageA(folder, WM_SETTEXT, 0, (LPARAM)chosen.c_str());
            Click(WaitForControl(kNextButton, nullptr));
        }
        HWND tree = folder ? WaitForControl(kComponentsTree, nullptr) : nullptr;
        EXPECT_NE(tree, nullptr) << "no components page";
        if (tree)
            Click(WaitForControl(kNextButton, nullptr));
        HWND run = tree ? WaitForControl(0, "Start Tarnpoint now") : nullptr;
        EXPECT_NE(run, nullptr) << "no finish page";
        if (run) {
            EXPECT_EQ(SendMessageA(run, BM_GETCHECK, 0, 0), BST_CHECKED);
            if (!c.startNow) {
                Click(run);
                EXPECT_TRUE(tpt::PumpUntil(
                    [&] { return SendMessageA(run, BM_GETCHECK, 0, 0) == BST_UNCHECKED; },
                    kPageTimeoutMs));
            }
            Click(WaitForControl(kNextButton, nullptr));
        }

        bool ended = WaitForSingleObject(process, kSetupTimeoutMs) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(process, 1);
        DWORD exitCode = 1;
        GetExitCodeProcess(process, &exitCode);
        CloseHandle(process);
        ASSERT_TRUE(ended) << "the setup stayed on screen";
        EXPECT_EQ(exitCode, 0u);

        for (const char *name : kShippedFiles)
            EXPECT_TRUE(FileExists(chosen + "\\" + name)) << name;
        for (const char *name : kShippedSettings)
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

struct RemovalCase {
    const char *name;
    bool tickRemoval; /* "Remove my saved searches and settings" ticked */
};

/* The uninstaller started from its folder, as the Start menu's "Uninstall
 * Tarnpoint" does, and clicked through: the programs go; the saved
 * searches the user edited, and so the folder that holds them, stay unless
 * the removal box was ticked (from the keyboard: Space on the tree's
 * selected item). */
TEST_F(InteractiveTest, UninstallPagesKeepTheSavedSearchesUnlessTold)
{
    const RemovalCase cases[] = {
        {"removal box left clear", false},
        {"removal box ticked", true},
    };
    const std::string saved = "[TPSavedSearches]\r\nx=SAVED_SEARCH,Mine,Web,kept\r\n";
    for (const RemovalCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetupWindowsEnd end;
        ForgetInstallation(dir);
        SetupRun run;
        ASSERT_TRUE(RunSetup("/S /NOLOGON", &run));
        ASSERT_EQ(run.exitCode, 0u) << run.output;
        tpt::WriteFile(dir + "mytp.ini", saved);

        /* It hands over to a copy of itself and ends; the pages are the
         * copy's. */
        HANDLE process = StartProgram(dir + "uninstall.exe");
        ASSERT_NE(process, nullptr);
        CloseHandle(process);

        /* The confirm page, the components page, then the removal. */
        HWND next = WaitForControl(kNextButton, nullptr);
        ASSERT_NE(next, nullptr) << "no confirm page";
        Click(next);
        HWND tree = WaitForControl(kComponentsTree, nullptr);
        ASSERT_NE(tree, nullptr) << "no components page";
        if (c.tickRemoval) {
            HTREEITEM item = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            ASSERT_NE(item, nullptr);
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
            PostMessageA(tree, WM_KEYDOWN, VK_SPACE, 0);
            PostMessageA(tree, WM_KEYUP, VK_SPACE, 0xC0000001);
            /* The state image of a ticked box is the second one. */
            EXPECT_TRUE(tpt::PumpUntil(
                [&] {
                    return (SendMessageA(tree, TVM_GETITEMSTATE, (WPARAM)item,
                                         TVIS_STATEIMAGEMASK) >> 12) == 2;
                },
                kPageTimeoutMs))
                << "the box was not ticked";
        }
        Click(WaitForControl(kNextButton, nullptr));
        HWND close = WaitForControl(0, "&Close");
        ASSERT_NE(close, nullptr) << "the removal did not finish";
        Click(close);
        EXPECT_TRUE(tpt::PumpUntil([] { return !UninstallEntryExists(); }, kSetupTimeoutMs));

        for (const char *name : kShippedFiles)
            EXPECT_FALSE(FileExists(dir + name)) << name;
        EXPECT_FALSE(FileExists(dir + "uninstall.exe"));
        /* The settings files as setup left them go; the saved searches,
         * edited above, are checked below. */
        for (const char *name : kShippedSettings) {
            if (std::string(name) != "mytp.ini") {
                EXPECT_FALSE(FileExists(dir + name)) << name;
            }
        }
        EXPECT_FALSE(FileExists(StartMenuGroup()));
        if (c.tickRemoval) {
            EXPECT_FALSE(FileExists(dir + "mytp.ini"));
            EXPECT_FALSE(FileExists(dir)) << "the emptied folder stayed";
        } else {
            EXPECT_EQ(tpt::ReadFile(dir + "mytp.ini"), saved);
        }
    }
}

} // namespace
} // namespace setup

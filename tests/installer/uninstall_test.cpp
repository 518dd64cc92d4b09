/*
 * Uninstalling while a browser is attached: the host is closed first, so the
 * browser has its own toolbar back; the programs, shortcuts, entries and the
 * values Tarnpoint wrote go; the user's saved searches stay unless the
 * removal switch is given; a file the user put in the folder is never
 * touched, and the folder goes only when it is empty. A settings file counts
 * as unchanged while its time is within two seconds of the one setup gave
 * it (setup and FAT volumes keep times to the even second).
 */
#include "installer_tests.h"

namespace setup {
namespace {

using UninstallTest = SetupTest;

struct UninstallCase {
    const char *switches;
    bool editSaved;   /* the user saved a search of their own */
    bool userFile;    /* the user put a file of their own in the folder */
    bool savedStays;  /* mytp.ini is expected after the uninstall */
    bool folderStays; /* the install folder is expected after the uninstall */
    int tpIniShift;   /* seconds tp.ini's time is moved after setup */
    bool tpIniStays;  /* tp.ini is expected after the uninstall */
};

/* Whether a settings file is expected after the uninstall: the two the
 * cases change (mytp.ini's text, tp.ini's time) as the case says; every
 * other one is as setup left it, and goes. */
bool SettingsFileStays(const UninstallCase &c, const std::string &name)
{
    if (name == "mytp.ini")
        return c.savedStays;
    if (name == "tp.ini")
        return c.tpIniStays;
    return false;
}

/* Moves a file's last-write time by seconds. */
bool ShiftWriteTime(const std::string &path, int seconds)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME written;
    bool ok = GetFileTime(file, nullptr, nullptr, &written);
    if (ok) {
        ULARGE_INTEGER t;
        t.LowPart = written.dwLowDateTime;
        t.HighPart = written.dwHighDateTime;
        t.QuadPart += (LONGLONG)seconds * 10000000;
        written.dwLowDateTime = t.LowPart;
        written.dwHighDateTime = t.HighPart;
        ok = SetFileTime(file, nullptr, nullptr, &written);
    }
    CloseHandle(file);
    return ok;
}

TEST_F(UninstallTest, SilentUninstallWhileABrowserIsAttached)
{
    const UninstallCase cases[] = {
        {"/S", true, true, true, true, 0, false},
        {"/S /REMOVESETTINGS", true, true, false, true, 0, false},
        {"/S", false, false, false, false, 1, false},
        {"/S", false, false, false, true, 60, true},
    };
    const std::string savedText =
        "[TPSavedSearches]\r\nx=SAVED_SEARCH,My own,Web,kept unless asked\r\n";
    const std::string userText = "the user's own notes\r\n";
    for (const UninstallCase &c : cases) {
        SCOPED_TRACE(std::string(c.switches) + (c.editSaved ? ", saved searches edited" : "") +
                     (c.userFile ? ", a file of the user's" : "") + ", tp.ini moved by " +
                     std::to_string(c.tpIniShift) + " s");
        ForgetInstallation(dir);
        SetupRun run;
        ASSERT_TRUE(RunSetup("/S /START", &run));
        ASSERT_EQ(run.exitCode, 0u) << run.output;
        ASSERT_TRUE(WaitForHost()) << "setup /START left no host running";
        tpt::Browser browser;
        ASSERT_TRUE(browser.Start("ie4"));
        tpt::SearchControls controls;
        ASSERT_TRUE(browser.WaitForControls(&controls));
        /* The library writes its own values when a browser opens. */
        std::string value;
        ASSERT_TRUE(tpt::PumpUntil([&] { return ReadProductValue("SaveSetting", &value); },
                                   e2e::kStartTimeoutMs));
        if (c.editSaved)
            tpt::WriteFile(dir + "mytp.ini", savedText);
        if (c.userFile)
            tpt::WriteFile(dir + "notes.txt", userText);
        ASSERT_TRUE(ShiftWriteTime(dir + "tp.ini", c.tpIniShift));

        ASSERT_TRUE(Uninstall(dir, c.switches));

        EXPECT_FALSE(FindWindowA(e2e::kHostClass, nullptr)) << "the host still runs";
        EXPECT_TRUE(tpt::AddOnControlsBelow(browser.Frame()).empty())
            << e2e::DescribeTree(browser.Frame());
        EXPECT_FALSE(GetPropA(controls.host, TP_DEFPROC_PROPERTY));
        EXPECT_FALSE(GetPropA(controls.addressBox, TP_DEFPROC_PROPERTY));

        for (const char *name : kShippedFiles)
            EXPECT_FALSE(FileExists(dir + name)) << name;
        EXPECT_FALSE(FileExists(dir + "uninstall.exe"));
        for (const char *name : kShippedSettings)
            EXPECT_EQ(FileExists(dir + name), SettingsFileStays(c, name)) << name;
        EXPECT_FALSE(FileExists(StartMenuGroup())) << StartMenuGroup();
        EXPECT_FALSE(FileExists(StartupShortcut()));
        EXPECT_FALSE(UninstallEntryExists());
        for (const char *name : {"InstallDir", "SaveSetting", "Collection"})
            EXPECT_FALSE(ReadProductValue(name, &value)) << name;

        if (c.savedStays) {
            EXPECT_EQ(tpt::ReadFile(dir + "mytp.ini"), savedText);
        }
        if (c.userFile) {
            EXPECT_EQ(tpt::ReadFile(dir + "notes.txt"), userText);
        }
        EXPECT_EQ(FileExists(dir), c.folderStays);
    }
}

} // namespace
} // namespace setup

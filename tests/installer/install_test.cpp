/*
 * Installing: a silent setup on a machine where Tarnpoint was never set up
 * leaves the programs, the settings files, the registry value, the Start
 * menu group, the start-at-logon shortcut and the Add/Remove Programs entry,
 * and starts the host when asked; an upgrade keeps the user's settings and
 * replaces the programs, the library in use once Windows restarts.
 */
#include "installer_tests.h"

namespace setup {
namespace {

std::string WithoutSlash(const std::string &dir)
{
    return dir.substr(0, dir.size() - 1);
}

using InstallTest = SetupTest;

struct FreshCase {
    const char *switches;
    bool logon;   /* a start-at-logon shortcut is expected */
    bool started; /* a running host is expected */
};

TEST_F(InstallTest, SilentInstallLeavesEverythingInPlace)
{
    const FreshCase cases[] = {
        {"/S /START", true, true},
        {"/S /NOLOGON", false, false},
    };
    for (const FreshCase &c : cases) {
        SCOPED_TRACE(c.switches);
        ForgetInstallation(dir);
        SetupRun run;
        ASSERT_TRUE(RunSetup(c.switches, &run));
        ASSERT_EQ(run.exitCode, 0u) << run.output;

        for (const char *name : kShippedFiles)
            EXPECT_TRUE(SameContents(dir + name, tpt::BinDir() + name)) << name;
        for (const char *name : kShippedSettings)
            EXPECT_TRUE(SameContents(dir + name, TP_SAMPLE_DIR + std::string(name))) << name;
        EXPECT_TRUE(FileExists(dir + "uninstall.exe"));

        std::string value;
        EXPECT_TRUE(ReadProductValue("InstallDir", &value));
        EXPECT_EQ(value, WithoutSlash(dir));

        EXPECT_TRUE(FileExists(StartMenuGroup() + "Tarnpoint.lnk"));
        EXPECT_TRUE(FileExists(StartMenuGroup() + "Tarnpoint Settings.lnk"));
        EXPECT_TRUE(FileExists(StartMenuGroup() + "Uninstall Tarnpoint.lnk"));
        EXPECT_EQ(FileExists(StartupShortcut()), c.logon);

        struct Entry {
            const char *name;
            std::string value;
        } entries[] = {
            {"DisplayName", "Tarnpoint"},
            {"DisplayVersion", TP_VERSION_STRING},
            {"Publisher", "KestrAva Software"},
            {"InstallLocation", WithoutSlash(dir)},
            {"UninstallString", "\"" + dir + "uninstall.exe\""},
            {"QuietUninstallString", "\"" + dir + "uninstall.exe\" /S"},
        };
        for (const Entry &e : entries) {
            ASSERT_TRUE(ReadUninstallEntry(e.name, &value)) << e.name;
            EXPECT_EQ(value, e.value) << e.name;
        }
        ASSERT_TRUE(ReadUninstallEntry("EstimatedSize", &value));
        EXPECT_GT(atoi(value.c_str()), 0);

        if (c.started) {
            ASSERT_TRUE(WaitForHost()) << "setup /START left no host running";
            tpt::Browser browser;
            ASSERT_TRUE(browser.Start("ie4"));
            tpt::SearchControls controls;
            EXPECT_TRUE(browser.WaitForControls(&controls))
                << e2e::DescribeTree(browser.Frame());
        } else {
            EXPECT_FALSE(FindWindowA(e2e::kHostClass, nullptr));
        }
    }
}

TEST_F(InstallTest, UpgradeKeepsTheUsersSettingsAndReplacesTheProgramsInUseAtRestart)
{
    SetupRun run;
    ASSERT_TRUE(RunSetup("/S /NOLOGON", &run));
    ASSERT_EQ(run.exitCode, 0u) << run.output;

    /* The user's own settings, added links and saved searches: every
     * settings file differs from the one setup ships. */
    struct UserFile {
        std::string name;
        std::string text;
    };
    std::vector<UserFile> userFiles;
    for (const char *name : kShippedSettings)
        userFiles.push_back({name, tpt::ReadFile(dir + name) + "\r\n; edited by the user\r\n"});
    for (const UserFile &f : userFiles) {
        tpt::WriteFile(dir + f.name, f.text);
        ASSERT_FALSE(SameContents(dir + f.name, TP_SAMPLE_DIR + f.name)) << f.name;
    }
    /* The programs of an earlier release. The host runs below as that
     * release, and its library is the one a browser holds: both stay real
     * programs with lower version records. Every other program is a
     * stand-in that only has to differ from this build's. */
    ASSERT_TRUE(StampEarlierVersion(dir + "Tarnpoint.exe"));
    ASSERT_TRUE(StampEarlierVersion(dir + "tp32hook.dll"));
    for (const char *name : kShippedPrograms) {
        if (std::string(name) != "Tarnpoint.exe")
            tpt::WriteFile(dir + name, std::string("an earlier ") + name);
        ASSERT_FALSE(SameContents(dir + name, tpt::BinDir() + name)) << name;
    }

    /* That release runs, and a browser holds its library. */
    tpt::Process host;
    ASSERT_TRUE(host.Start(dir + "Tarnpoint.exe"));
    ASSERT_TRUE(WaitForHost());
    tpt::Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    tpt::SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));

    ASSERT_TRUE(RunSetup("/S /NOLOGON", &run));
    EXPECT_EQ(run.exitCode, kExitRestartNeeded) << run.output;
    EXPECT_NE(run.output.find("restarts"), std::string::npos) << run.output;

    /* The running copy was closed, and the browser has its toolbar back. */
    DWORD exitCode = 1;
    EXPECT_TRUE(host.WaitForExit(e2e::kActionTimeoutMs, &exitCode));
    EXPECT_TRUE(tpt::AddOnControlsBelow(browser.Frame()).empty())
        << e2e::DescribeTree(browser.Frame());

    for (const char *name : kShippedPrograms)
        EXPECT_TRUE(SameContents(dir + name, tpt::BinDir() + name)) << name << " was not replaced";
    for (const UserFile &f : userFiles)
        EXPECT_EQ(tpt::ReadFile(dir + f.name), f.text) << f.name << " was replaced";
    std::string version;
    EXPECT_TRUE(ReadUninstallEntry("DisplayVersion", &version));
    EXPECT_EQ(version, TP_VERSION_STRING);

    /* The library in use stays until Windows restarts; the new one waits. */
    DWORD ms = 0, ls = 0;
    ASSERT_TRUE(FileVersionOf(dir + "tp32hook.dll", &ms, &ls));
    EXPECT_EQ(ms, 9u) << "the library in use was overwritten";
    std::vector<std::pair<std::string, std::string>> pending = PendingReplacementsIn(dir);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(lstrcmpiA(pending[0].second.c_str(), (dir + "tp32hook.dll").c_str()), 0)
        << pending[0].second;
    EXPECT_TRUE(SameContents(pending[0].first, tpt::BinDir() + "tp32hook.dll"))
        << pending[0].first;

    /* With the browser closed, the next setup replaces it at once. */
    browser.End();
    ASSERT_TRUE(RunSetup("/S /NOLOGON", &run));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(SameContents(dir + "tp32hook.dll", tpt::BinDir() + "tp32hook.dll"));
    for (const UserFile &f : userFiles)
        EXPECT_EQ(tpt::ReadFile(dir + f.name), f.text) << f.name << " was replaced";
}

} // namespace
} // namespace setup

/*
 * The INF of the 32-bit setup, run by the system's own engine on this
 * build's programs (the 32-bit ones in the 32-bit build, where it ships; the
 * 64-bit build runs it on its own programs as well): the install
 * closes a running copy with the new Tarnpoint.exe's switch and leaves the
 * programs, settings files and entries; the removal that its Add/Remove
 * Programs entry runs removes the programs and entries, and keeps the user's
 * saved searches.
 */
#include "installer_tests.h"

namespace setup {
namespace {

const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

/* The setup folder as the 32-bit build makes it, with this build's programs. */
std::string MakeSetupFolder()
{
    std::string folder = tpt::ScratchDir() + "inf-setup\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char *name : kShippedFiles)
        CopyFileA((tpt::BinDir() + name).c_str(), (folder + name).c_str(), FALSE);
    for (const char *name : kShippedSettings)
        CopyFileA((TP_SAMPLE_DIR + std::string(name)).c_str(), (folder + name).c_str(), FALSE);
    CopyFileA(SetupInf().c_str(), (folder + "tarnpoint.inf").c_str(), FALSE);
    return folder;
}

bool RunCommand(const std::string &commandLine, DWORD *exitCode)
{
    std::string output;
    return tpt::RunAndCapture(commandLine, exitCode, &output, kSetupTimeoutMs);
}

using InfSetupTest = SetupTest;

TEST_F(InfSetupTest, InstallAndRemovalThroughTheSystemsEngine)
{
    std::string folder = MakeSetupFolder();
    /* A copy runs, and a browser is attached. */
    e2e::Host running;
    ASSERT_TRUE(running.Start());
    tpt::Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    tpt::SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));

    DWORD exitCode = 99;
    ASSERT_TRUE(RunCommand("rundll32.exe advpack.dll,LaunchINFSection " + folder +
                               "tarnpoint.inf,DefaultInstall,1",
                           &exitCode));
    EXPECT_FALSE(running.Window()) << "the running copy was not closed";
    EXPECT_TRUE(tpt::AddOnControlsBelow(browser.Frame()).empty())
        << e2e::DescribeTree(browser.Frame());
    for (const char *name : kShippedFiles)
        EXPECT_TRUE(SameContents(dir + name, folder + name)) << name;
    for (const char *name : kShippedSettings)
        EXPECT_TRUE(SameContents(dir + name, folder + name)) << name;
    std::string value;
    EXPECT_TRUE(ReadProductValue("InstallDir", &value));
    EXPECT_EQ(value, dir.substr(0, dir.size() - 1));
    EXPECT_TRUE(ReadUninstallEntry("DisplayVersion", &value));
    EXPECT_EQ(value, TP_VERSION_STRING);
    HKEY run;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &run), ERROR_SUCCESS);
    char command[MAX_PATH] = "";
    DWORD size = sizeof command;
    EXPECT_EQ(RegQueryValueExA(run, "Tarnpoint", nullptr, nullptr, (BYTE *)command, &size),
              ERROR_SUCCESS);
    RegCloseKey(run);
    EXPECT_EQ(std::string(command), "\"" + dir + "Tarnpoint.exe\"");

    /* The user saved a search of their own. Wine's advpack runs the
     * pre-setup commands after the file operations (Windows runs them
     * first), so a host running here would still hold its files when they
     * are deleted: the removal is run with none, and closing a running copy
     * on removal is the 64-bit setup's test. */
    const std::string savedText = "[TPSavedSearches]\r\nx=SAVED_SEARCH,Mine,Web,kept\r\n";
    tpt::WriteFile(dir + "mytp.ini", savedText);
    browser.End();

    std::string uninstall;
    ASSERT_TRUE(ReadUninstallEntry("QuietUninstallString", &uninstall));
    ASSERT_TRUE(RunCommand(uninstall, &exitCode));
    for (const char *name : kShippedFiles)
        EXPECT_FALSE(FileExists(dir + name)) << name;
    EXPECT_EQ(tpt::ReadFile(dir + "mytp.ini"), savedText);
    EXPECT_FALSE(UninstallEntryExists());
    for (const char *name : {"InstallDir", "SaveSetting", "Collection"})
        EXPECT_FALSE(ReadProductValue(name, &value)) << name;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &run), ERROR_SUCCESS);
    EXPECT_NE(RegQueryValueExA(run, "Tarnpoint", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(run);
}

} // namespace
} // namespace setup

/*
 * What setup refuses, before it changes anything: a folder name too long for
 * the programs' paths, a folder that cannot be created or written, a second
 * setup while one runs; and an uninstall of what is already gone. Each says
 * why and ends with a non-zero exit code.
 */
#include "installer_tests.h"

namespace setup {
namespace {

using RefusalTest = SetupTest;

/* Nothing of an installation anywhere, and target not even made. */
void ExpectNothingInstalled(const std::string &target)
{
    EXPECT_FALSE(FileExists(target)) << target;
    std::string value;
    EXPECT_FALSE(ReadProductValue("InstallDir", &value));
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_FALSE(FileExists(StartMenuGroup()));
    EXPECT_FALSE(FileExists(StartupShortcut()));
    EXPECT_FALSE(FindWindowA(e2e::kHostClass, nullptr));
}

TEST_F(RefusalTest, BadFoldersAndASecondSetupChangeNothing)
{
    std::string blocker = tpt::ScratchDir() + "a file, not a folder.txt";
    tpt::WriteFile(blocker, "in the way");
    std::string longDir = tpt::ScratchDir() + std::string(TP_INSTALL_DIR_MAX, 'x');
    struct Case {
        const char *what;
        std::string target;
        bool holdSetupLock;
        const char *message;
    } cases[] = {
        {"an over-long folder", longDir, false, "too long"},
        {"a folder that cannot be made", blocker + "\\Tarnpoint", false,
         "cannot be created or written"},
        {"a second setup", dir.substr(0, dir.size() - 1), true, "Another Tarnpoint setup"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ForgetInstallation(dir);
        HANDLE lock = c.holdSetupLock
                          ? CreateMutexA(nullptr, FALSE, "KestrAva Tarnpoint Setup")
                          : nullptr;
        SetupRun run;
        ASSERT_TRUE(RunSetup("/S /START /D=" + c.target, &run));
        if (lock)
            CloseHandle(lock);
        EXPECT_EQ(run.exitCode, kExitRefused) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        ExpectNothingInstalled(c.target);
    }
}

TEST_F(RefusalTest, UninstallingWhatIsGoneSaysSo)
{
    SetupRun run;
    ASSERT_TRUE(RunSetup("/S /NOLOGON", &run));
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    std::string copy = tpt::ScratchDir() + "uninstall-copy.exe";
    ASSERT_TRUE(CopyFileA((dir + "uninstall.exe").c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(Uninstall(dir, "/S"));

    /* "_?=" runs it in place, for the folder named, and waits. */
    SetupRun again;
    ASSERT_TRUE(tpt::RunAndCapture("\"" + copy + "\" /S _?=" + dir.substr(0, dir.size() - 1),
                                   &again.exitCode, &again.output, kSetupTimeoutMs));
    EXPECT_EQ(again.exitCode, kExitRefused) << again.output;
    EXPECT_NE(again.output.find("already been removed"), std::string::npos) << again.output;
    ExpectNothingInstalled(dir);
}

} // namespace
} // namespace setup

/*
 * What the setup programs' tests share: running the setup program and its
 * uninstaller as a user's script would, the places an installation leaves
 * its marks (folder, registry values, shortcuts, the Add/Remove Programs
 * entry, files waiting for a restart), a clean slate before each test,
 * and the lists of shipped files, generated from cmake/shipped.cmake.
 */
#ifndef TP_INSTALLER_TESTS_H
#define TP_INSTALLER_TESTS_H

#include "e2e.h"
#include "shipped_files.h" /* generated: kShippedFiles, kShippedPrograms, kShippedSettings */

namespace setup {

/* Setup closes a running host (up to 10 s) and copies a few files. */
const DWORD kSetupTimeoutMs = 90000;

/* Exit codes of the setup program and the uninstaller. */
const DWORD kExitRefused = 2;
const DWORD kExitRestartNeeded = 3010;

/* The built 64-bit setup program and the 32-bit setup's INF. */
std::string SetupProgram();
std::string SetupInf();
/* Where setup installs without /D=; ends in "\". */
std::string DefaultInstallDir();

struct SetupRun {
    DWORD exitCode = 0;
    std::string output; /* what it wrote on its standard output and error */
};
/* Runs the setup program with the arguments to its end. */
bool RunSetup(const std::string &arguments, SetupRun *run);
/* Runs the uninstaller of dir as its Add/Remove entry does (it hands over to
 * a copy of itself and returns), then waits until the entry is gone. */
::testing::AssertionResult Uninstall(const std::string &dir, const std::string &arguments);

/* ---- Marks of an installation ---- */
std::string StartMenuGroup();   /* ends in "\" */
std::string StartupShortcut();
bool FileExists(const std::string &path);
bool SameContents(const std::string &a, const std::string &b);
bool ReadUninstallEntry(const char *name, std::string *text);
bool UninstallEntryExists();
bool ReadProductValue(const char *name, std::string *text);
/* Replacements that wait for a restart and name a file in dir: pairs of
 * the waiting file and the file it replaces. */
std::vector<std::pair<std::string, std::string>> PendingReplacementsIn(const std::string &dir);

/* Lowers the version records of an installed program or library, the way
 * an earlier release would carry them. */
::testing::AssertionResult StampEarlierVersion(const std::string &path);
/* The fixed version of a file: most significant, then least significant. */
bool FileVersionOf(const std::string &path, DWORD *ms, DWORD *ls);

/* The running host's window, waited for; null when none came. */
HWND WaitForHost();

/* Ends a running host, and removes every mark of an earlier installation in
 * dir, so each test starts from a machine where Tarnpoint was never set up. */
void ForgetInstallation(const std::string &dir);

/* ---- The base of the scenarios ---- */
class SetupTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir; /* the default install folder, clean at the start */
};

} // namespace setup

#endif

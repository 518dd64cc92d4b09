/*
 * Running the setup program and its uninstaller, and reading back what an
 * installation leaves on the machine: files, registry values, shortcuts,
 * the Add/Remove Programs entry and files replaced at the next restart.
 */
#include "installer_tests.h"
#include <shlobj.h>

namespace setup {

// The existence of this key alone, not any value in it, is what UninstallEntryExists reports, and
// the tests take its absence as the sign that an uninstall finished.
static const char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnpoint";
// Holds PendingFileRenameOperations, the list of files Windows moves or deletes at the next
// restart.
static const char kSessionManagerKey[] = "System\\CurrentControlSet\\Control\\Session Manager";

std::string SetupProgram()
{
    return tpt::BinDir() + TP_SETUP_PROGRAM;
}

std::string SetupInf()
{
    return tpt::BinDir() + TP_SETUP_INF;
}

std::string DefaultInstallDir()
{
    char programFiles[MAX_PATH] = "";
    GetEnvironmentVariableA("ProgramFiles", programFiles, sizeof programFiles);
    // The result ends in a backslash, so callers append file names directly and take substr(0,
    // size - 1) for the bare folder.
    return std::string(programFiles) + "\\Kestrava\\Tarnpoint\\";
}

bool RunSetup(const std::string &arguments, SetupRun *run)
{
    // The program path is quoted so a path with spaces stays one argument; the exit code and
    // output land in run.
    return tpt::RunAndCapture("\"" + SetupProgram() + "\" " + arguments, &run->exitCode,
                              &run->output, kSetupTimeoutMs);
}

::testing::AssertionResult Uninstall(const std::string &dir, const std::string &arguments)
{
    SetupRun run;
    // Failures are reported in order: no end within kSetupTimeoutMs, then a non-zero exit code
    // with the captured output, then an entry that outlives the wait.
    if (!tpt::RunAndCapture("\"" + dir + "uninstall.exe\" " + arguments, &run.exitCode,
                            &run.output, kSetupTimeoutMs))
        return ::testing::AssertionFailure() << "the uninstaller did not end";
    if (run.exitCode != 0)
        return ::testing::AssertionFailure()
               << "the uninstaller ended with " << run.exitCode << ":\n" << run.output;
    /* The copy it handed over to removes the entry last. */
    bool done = tpt::PumpUntil([] { return !UninstallEntryExists(); }, kSetupTimeoutMs);
    if (!done)
        return ::testing::AssertionFailure() << "the Add/Remove Programs entry stayed";
    return ::testing::AssertionSuccess();
}

/* ---- Marks ---- */

static std::string SpecialFolder(int id)
{
    char path[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, path, id, FALSE);
    return path;
}

std::string StartMenuGroup()
{
    // CSIDL_PROGRAMS is the current user's Start menu programs folder; the group path keeps a
    // trailing backslash like the install folder.
    return SpecialFolder(CSIDL_PROGRAMS) + "\\Tarnpoint\\";
}

std::string StartupShortcut()
{
    return SpecialFolder(CSIDL_STARTUP) + "\\Tarnpoint.lnk";
}

bool FileExists(const std::string &path)
{
    // Any attributes at all count, so this is true for folders as well as files.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameContents(const std::string &a, const std::string &b)
{
    std::string first = tpt::ReadFile(a);
    // An empty or unreadable first file never counts as the same, so two missing files do not
    // pass.
    return !first.empty() && first == tpt::ReadFile(b);
}

static bool ReadString(HKEY root, const char *keyName, const char *name, std::string *text)
{
    HKEY key;
    if (RegOpenKeyExA(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char value[1024] = "";
    // One byte is held back so value[size] below always has room for a terminator, even for a
    // 1023-byte string.
    DWORD type = 0, size = sizeof value - 1;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)value, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    // A DWORD comes back as decimal text, e.g. 1 gives "1", so callers compare strings whatever
    // the stored type.
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number;
        memcpy(&number, value, sizeof number);
        *text = std::to_string(number);
        return true;
    }
    // Any other type, REG_EXPAND_SZ included, is treated as absent.
    if (type != REG_SZ)
        return false;
    // Terminates data stored without its own NUL; for data that has one this writes a second.
    value[size] = '\0';
    *text = value;
    return true;
}

bool ReadUninstallEntry(const char *name, std::string *text)
{
    return ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, name, text);
}

bool UninstallEntryExists()
{
    HKEY key;
    // Only the key is checked; an empty key still counts as an entry.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool ReadProductValue(const char *name, std::string *text)
{
    return ReadString(HKEY_CURRENT_USER, TP_REGISTRY_KEY, name, text);
}

/* The list is REG_MULTI_SZ: source, destination, source, destination...;
 * paths carry "\??\" in front, and a destination to be replaced a "!". */
static std::vector<std::string> PendingList()
{
    std::vector<std::string> items;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return items;
    DWORD type = 0, size = 0;
    // The first query passes no buffer and learns the size and type.
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_MULTI_SZ && size > 0) {
        // Two spare NULs guarantee find('\0') below always stops inside the buffer.
        std::string data(size + 2, '\0');
        if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type,
                             (BYTE *)&data[0], &size) == ERROR_SUCCESS) {
            /* Every string is kept, the empty destination of a deletion too. */
            for (size_t start = 0; start < size;) {
                size_t end = data.find('\0', start);
                items.push_back(data.substr(start, end - start));
                start = end + 1;
                // Stops at the list's final empty string, and only after a complete pair. For
                // "A\0\0\0", "A" and the empty destination "" are kept, and then the NUL at index
                // 3 ends the loop.
                if (items.size() % 2 == 0 && start < size && data[start] == '\0')
                    break;
            }
        }
    }
    RegCloseKey(key);
    return items;
}

static std::string PlainPath(std::string path)
{
    if (!path.empty() && path[0] == '!')
        path.erase(0, 1);
    if (path.compare(0, 4, "\\??\\") == 0)
        path.erase(0, 4);
    return path;
}

static bool StartsWithNoCase(const std::string &text, const std::string &start)
{
    // The length guard comes first so CompareStringA never reads past the end of text; only the
    // first start.size() characters are compared, ignoring case.
    return text.size() >= start.size() &&
           CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, text.c_str(),
                          (int)start.size(), start.c_str(), (int)start.size()) == CSTR_EQUAL;
}

std::vector<std::pair<std::string, std::string>> PendingReplacementsIn(const std::string &dir)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> items = PendingList();
    // Only whole pairs are read; a trailing odd item is ignored.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        std::string target = PlainPath(items[i + 1]);
        // Matches on the destination; because dir ends in a backslash, a sibling folder such as
        // "...\Tarnpoint2" does not match.
        if (StartsWithNoCase(target, dir))
            pairs.push_back({PlainPath(items[i]), target});
    }
    return pairs;
}

/* Drops the replacements that name dir, and their waiting files: the
 * prefix is never restarted, and a later test must not see them. */
static void DropPendingReplacementsIn(const std::string &dir)
{
    std::vector<std::string> items = PendingList();
    std::string kept;
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        // A pair is dropped when either side lies in dir, and its source file, the waiting copy,
        // is deleted.
        if (StartsWithNoCase(PlainPath(items[i + 1]), dir) ||
            StartsWithNoCase(PlainPath(items[i]), dir)) {
            DeleteFileA(PlainPath(items[i]).c_str());
            continue;
        }
        kept += items[i] + '\0' + items[i + 1] + '\0';
    }
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return;
    // With nothing left the value is deleted rather than written empty.
    if (kept.empty()) {
        RegDeleteValueA(key, "PendingFileRenameOperations");
    } else {
        // The extra NUL closes the REG_MULTI_SZ list.
        kept += '\0';
        RegSetValueExA(key, "PendingFileRenameOperations", 0, REG_MULTI_SZ,
                       (const BYTE *)kept.data(), (DWORD)kept.size());
    }
    RegCloseKey(key);
}

/* ---- Version records ---- */

bool FileVersionOf(const std::string &path, DWORD *ms, DWORD *ls)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return false;
    std::string data(size, '\0');
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    // "\\" asks for the root VS_FIXEDFILEINFO; a block shorter than that struct counts as no
    // version.
    if (!GetFileVersionInfoA(path.c_str(), 0, size, &data[0]) ||
        !VerQueryValueA(&data[0], "\\", (void **)&fixed, &length) || length < sizeof *fixed)
        return false;
    *ms = fixed->dwFileVersionMS;
    *ls = fixed->dwFileVersionLS;
    return true;
}

static BOOL CALLBACK TakeLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param)
{
    *(WORD *)param = language;
    // Returning FALSE stops at the first language found; with none, language stays 0.
    return FALSE;
}

::testing::AssertionResult StampEarlierVersion(const std::string &path)
{
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image)
        return ::testing::AssertionFailure() << "cannot read " << path;
    WORD language = 0;
    // The record is rewritten under the same language it was found in, so the update replaces it
    // instead of adding a second one.
    EnumResourceLanguagesA(image, (LPCSTR)RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                           TakeLanguage, (LONG_PTR)&language);
    HRSRC found = FindResourceExA(image, (LPCSTR)RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                                  language);
    std::string record;
    if (found) {
        const char *bytes = (const char *)LockResource(LoadResource(image, found));
        record.assign(bytes, SizeofResource(image, found));
    }
    FreeLibrary(image);
    const DWORD signature = 0xFEEF04BD;
    // Looks for the fixed-info block in the raw resource bytes by the signature that starts it.
    size_t at = record.find(std::string((const char *)&signature, 4));
    // A block that is cut short at the end of the record is refused, so memcpy stays in bounds.
    if (at == std::string::npos || at + sizeof(VS_FIXEDFILEINFO) > record.size())
        return ::testing::AssertionFailure() << "no version record in " << path;
    VS_FIXEDFILEINFO fixed;
    memcpy(&fixed, &record[at], sizeof fixed);
    /* Version 0.9 of everything: older than any release of this one. */
    fixed.dwFileVersionMS = fixed.dwProductVersionMS = 0x00000009;
    // The low words are zeroed as well, so both the file and the product version read exactly
    // 0.9.0.0.
    fixed.dwFileVersionLS = fixed.dwProductVersionLS = 0;
    memcpy(&record[at], &fixed, sizeof fixed);

    // FALSE keeps the image's other resources.
    HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    if (!update)
        return ::testing::AssertionFailure() << "cannot update " << path;
    BOOL written = UpdateResourceA(update, (LPCSTR)RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                                   language, &record[0], (DWORD)record.size());
    // EndUpdateResourceA is always called so the handle is released; when the update failed it
    // discards the changes and leaves the file as it was.
    if (!EndUpdateResourceA(update, !written) || !written)
        return ::testing::AssertionFailure() << "cannot write the version of " << path;
    return ::testing::AssertionSuccess();
}

HWND WaitForHost()
{
    HWND host = nullptr;
    tpt::PumpUntil(
        [&] { return (host = FindWindowA(e2e::kHostClass, e2e::kHostTitle)) != nullptr; },
        e2e::kStartTimeoutMs);
    return host;
}

/* ---- A clean slate ---- */

static void CloseRunningHost()
{
    // The /close command is run only when a host window exists; its exit code and output are
    // ignored.
    if (!FindWindowA(e2e::kHostClass, nullptr))
        return;
    DWORD exitCode = 0;
    std::string output;
    tpt::RunAndCapture("\"" + tpt::BinDir() + "Tarnpoint.exe\" /close", &exitCode, &output);
}

/* A library that a process still holds cannot be deleted, but it can be
 * moved aside, as on Windows. */
static void MoveAsideWhatStays(const std::string &dir)
{
    // The counter persists across calls, giving each file moved aside a new name in the scratch
    // folder.
    static int serial;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // Subfolders are skipped, so a folder left inside dir keeps RemoveDirectoryA below from
        // succeeding.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::string aside = tpt::ScratchDir() + "in-use-" + std::to_string(++serial);
        MoveFileA((dir + found.cFileName).c_str(), aside.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void ForgetInstallation(const std::string &dir)
{
    // Order matters here: the host is closed first to free its files; pending replacements go next
    // so their waiting copies go too; then the folder is emptied, anything still held is moved
    // aside, and only then can the folder itself be removed.
    CloseRunningHost();
    DropPendingReplacementsIn(dir);
    tpt::EmptyFolder(dir);
    MoveAsideWhatStays(dir);
    RemoveDirectoryA(dir.c_str());
    std::string group = StartMenuGroup();
    tpt::EmptyFolder(group);
    RemoveDirectoryA(group.c_str());
    DeleteFileA(StartupShortcut().c_str());
    /* The INF's start-at-logon entry and its copy for the removal. */
    HKEY run;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                      KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        RegDeleteValueA(run, "Tarnpoint");
        RegCloseKey(run);
    }
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    DeleteFileA((std::string(windows) + "\\inf\\tarnpoint.inf").c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    tpt::DeleteRegistryTree(HKEY_CURRENT_USER, TP_REGISTRY_KEY);
    RegDeleteKeyA(HKEY_CURRENT_USER, TP_MAKER_KEY);
}

void SetupTest::SetUp()
{
    dir = DefaultInstallDir();
    ForgetInstallation(dir);
    // A folder still present means the machine is not clean, and the test stops before it runs
    // setup.
    ASSERT_FALSE(FileExists(dir)) << "an earlier installation could not be removed: " << dir;
}

void SetupTest::TearDown()
{
    // The same cleanup runs after each test, so no installation outlives it.
    ForgetInstallation(dir);
}

} // namespace setup

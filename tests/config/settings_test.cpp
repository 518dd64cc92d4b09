/*
 * Settings loading on real INI files and a private registry: the check
 * value, the install directory, every preference with its default, the
 * append string, and paths too long for their buffers.
 */
#include <gtest/gtest.h>
#include "config_tests.h"

namespace {

// Fixture for the loading tests. Each test gets folders of its own, named after the test.
// LoadWithLine runs one load per preference line. NothingLoaded tells whether a load changed
// anything from the defaults a fresh process would have.
class Settings : public cfgt::LoadingTest {
  protected:
    // Joins the running test's name with the suffix and passes it to cfgt::TestDir, so rows of one
    // test write to separate folders and never read one another's files. The callers below append
    // a path or a file name directly to the result, and take it to end in a backslash and to start
    // with a drive letter.
    std::string Dir(const std::string &suffix = "")
    {
        return cfgt::TestDir(
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix);
    }
    /* A fresh process loads a main settings file holding the product name
     * and line (none for nullptr), from a folder of its own. */
    void LoadWithLine(const char *line)
    {
        // Without the reset, a value loaded by an earlier row would still stand if this row's line
        // is refused, and the test could not tell a kept default from a leftover.
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        // With loads_ counting calls, the first call uses the suffix "-1", the second "-2", and so
        // on, so each line is read from a fresh file.
        std::string dir = Dir("-" + std::to_string(++loads_));
        std::vector<std::string> prefs = {"ProductName=Line Test"};
        if (line)
            prefs.push_back(line);
        cfgt::WriteMainSettings(dir, prefs);
        registry.SetString("InstallDir", dir.c_str());
        LoadSettings();
        EXPECT_STREQ(configState.productName, "Line Test") << "the preferences were loaded";
        // Frees the menu trees the load built and clears both pointers, so the next reset and load
        // start with no lists left over from this one.
        cfgt::FreeTree(configState.mainMenuList);
        cfgt::FreeTree(configState.collectionsList);
        configState.mainMenuList = configState.collectionsList = nullptr;
    }
    // Counts LoadWithLine calls within one test, starting from 0 for each test's fixture.
    int loads_ = 0;
    /* True when every field that loading sets still holds what a process
     * holds before any file is read: the load-time values with the
     * settings' defaults. */
    static bool NothingLoaded()
    {
        // Builds the state a fresh process would have by running ApplyDefaultSettings on
        // kInitialConfigState. It saves and restores configState and the browser kind around that
        // run, so the check leaves the values the test inspects afterwards unchanged.
        static ConfigState initial;
        ConfigState saved = configState;
        int kind = foundationState.browserKind;
        configState = kInitialConfigState;
        ApplyDefaultSettings();
        initial = configState;
        configState = saved;
        foundationState.browserKind = kind;
        // Compares every string field through a member pointer, so each listed member must be a
        // text that strcmp can read.
        for (auto field : {&ConfigState::productName, &ConfigState::appendString,
                           &ConfigState::logoResourceName, &ConfigState::DefaultURL,
                           &ConfigState::addAppendPath, &ConfigState::addMenuItemsSection,
                           &ConfigState::appendServiceSection, &ConfigState::httpsReader}) {
            if (strcmp(configState.*field, initial.*field) != 0)
                return false;
        }
        if (strcmp(configState.savedSearches.path, initial.savedSearches.path) != 0 ||
            strcmp(configState.savedSearches.section, initial.savedSearches.section) != 0)
            return false;
        // The menus must also be absent and the command counter still 0, so a load that built even
        // one menu item counts as loaded.
        return configState.ButtonWidth == initial.ButtonWidth &&
               configState.defaultType == initial.defaultType && !configState.mainMenuList &&
               !configState.collectionsList && configState.commandIdCounter == 0;
    }
};

// The sum uses signed bytes. For "a=b\0" that is 97 + 61 + 98 + 0 = 256, and 256 * 5 + 24 = 1304.
// An empty text gives 24. The byte 0xE9 counts as -23, giving -91; read unsigned (233) it would
// give 1189, which fails. The count limits the sum, so "c=d" after the first four bytes adds
// nothing.
TEST_F(Settings, CheckSumCountsSignedBytesTimesFivePlus24)
{
    struct Row {
        std::string text;
        int count;
        int check;
        bool passes;
    } rows[] = {
        {std::string("a=b\0", 4), 4, 1304, true}, /* 97 + 61 + 98 = 256 */
        {std::string("a=b\0", 4), 4, 1305, false},
        {"", 0, 24, true},
        {"", 0, 0, false},
        {"\xE9", 1, 5 * -23 + 24, true},
        {"\xE9", 1, 5 * 233 + 24, false},
        /* Only the counted bytes are summed. */
        {std::string("a=b\0c=d\0", 8), 4, 1304, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.check);
        // CheckPrefsSum returns a BOOL, so its result is compared with FALSE rather than with
        // TRUE.
        EXPECT_EQ(CheckPrefsSum(row.check, row.text.c_str(), row.count) != FALSE, row.passes);
    }
}

// The check value must match the sum over the preferences section's text. With no section at all
// the sum is 24, and blanks and a "+" around the number are accepted. For "a=\xE9" the signed sum
// 97 + 61 - 23 = 135 gives 699, while the unsigned sum 391 would give 1979. A file without the
// check section, or no file at all, is not read.
TEST_F(Settings, LoadsOnlyWhenTheCheckValueMatches)
{
    struct Row {
        const char *what;
        const char *file; /* nullptr: no main settings file */
        bool loads;
    } rows[] = {
        {"a=b, 1304", "[TPCheck]\r\nver=1304\r\n[TarnpointPrefs]\r\na=b\r\n", true},
        {"a=b, 1305", "[TPCheck]\r\nver=1305\r\n[TarnpointPrefs]\r\na=b\r\n", false},
        {"empty section, 24", "[TPCheck]\r\nver=24\r\n[TarnpointPrefs]\r\n", true},
        {"no section, 24", "[TPCheck]\r\nver= +24 \r\n", true},
        {"no section, no check", "[Other]\r\nx=y\r\n", false},
        /* 97 + 61 - 23 = 135 */
        {"a=\xE9, 699", "[TPCheck]\r\nver=699\r\n[TarnpointPrefs]\r\na=\xE9\r\n", true},
        {"a=\xE9 unsigned", "[TPCheck]\r\nver=1979\r\n[TarnpointPrefs]\r\na=\xE9\r\n", false},
        {"no file", nullptr, false},
    };
    int i = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        std::string dir = Dir("-" + std::to_string(i++));
        if (row.file)
            cfgt::WriteIni(dir, "tpmain.ini", row.file);
        registry.SetString("InstallDir", dir.c_str());
        LoadSettings();
        // These files set no named preference. A load still shows in defaultType: a read sets it
        // to KIND_KV_GOTO, while the defaults alone leave it at 0.
        EXPECT_EQ(!NothingLoaded(), row.loads);
        EXPECT_EQ(configState.defaultType, row.loads ? KIND_KV_GOTO : 0);
    }
}

/* A process's first load gives the settings their defaults before it reads
 * anything, so a file that fails its check, or none, leaves the defaults,
 * not the empty fields the process starts with. */
TEST_F(Settings, FirstLoadOfAProcessGivesTheDefaults)
{
    // Runs two cases: a file whose check value fails and an install folder with no file at all. In
    // both, only the defaults applied before reading can give these values.
    for (bool file : {true, false}) {
        SCOPED_TRACE(file ? "preferences failing their check" : "no file");
        tpt::RegistrySandbox registry;
        std::string dir = Dir(file ? "-bad" : "-none");
        if (file)
            cfgt::WriteIni(dir, "tpmain.ini",
                           "[TPCheck]\r\nver=1\r\n[TarnpointPrefs]\r\nButtonWidth=5\r\n");
        registry.SetString("InstallDir", dir.c_str());
        // Zeroing the state after the registry is set up mimics a process that has loaded nothing
        // yet. This differs from ResetLibraryState in the other tests.
        tpt::ZeroLibraryState();
        LoadSettings();
        EXPECT_STREQ(configState.productName, "Kestrava Tarnpoint");
        // With no file read, the append string is only the default "sv" part. The "svx" suffix
        // seen in later tests is added only while reading a file.
        EXPECT_STREQ(configState.appendString, "&sv=I2");
        EXPECT_STREQ(configState.logoResourceName, "TP_LOGO");
        EXPECT_EQ(configState.ButtonWidth, 70);
        EXPECT_EQ(configState.searchKey, 'K');
        EXPECT_EQ(configState.searchKeyModifiers, TP_KEY_CTRL);
        EXPECT_EQ(foundationState.browserKind, TP_BROWSER_BY_CLASS);
        EXPECT_STREQ(configState.httpsReader, "http://frogfind.com/read.php?a=");
        EXPECT_EQ(configState.mainMenuList, nullptr);
    }
}

// A main file with no preferences at all, plus one menu section and one collections section, so
// every value below is a default and the menu numbering can be checked.
TEST_F(Settings, EveryPreferenceHasItsDefault)
{
    tpt::RegistrySandbox registry;
    std::string dir = Dir();
    cfgt::WriteMainSettings(dir, {},
                            "[TPMainMenu]\r\n1=KV_SEARCH_URL,Web,P,S\r\n2=TP_SEPARATOR\r\n"
                            "[TPCollections]\r\n1=OT_SEARCH_URL,Other,P,S\r\n");
    registry.SetString("InstallDir", dir.c_str());
    LoadSettings();
    EXPECT_STREQ(configState.productName, "Kestrava Tarnpoint");
    // No tp.ini exists in this folder, so no add-append path is recorded.
    EXPECT_STREQ(configState.addAppendPath, ""); /* no tp.ini */
    EXPECT_STREQ(configState.savedSearches.section, "TPSavedSearches");
    // The saved searches file defaults to "mytp.ini" joined directly to the install folder.
    EXPECT_EQ(configState.savedSearches.path, dir + "mytp.ini");
    EXPECT_STREQ(configState.addMenuItemsSection, "TPAddMenuItems");
    EXPECT_STREQ(configState.appendServiceSection, "TPAppendService");
    // The browser kind is left at by-class, so the default suffix for that kind follows the
    // default "sv" part.
    EXPECT_STREQ(configState.appendString, "&sv=I2&svx=IETarnpoint");
    EXPECT_STREQ(configState.logoResourceName, "TP_LOGO");
    EXPECT_EQ(configState.ButtonWidth, 70);
    std::string home = configState.DefaultURL;
    // Only the scheme and the last 18 characters are checked. The host part of the default address
    // is not.
    EXPECT_EQ(home.rfind("http://", 0), 0u) << home;
    EXPECT_EQ(home.substr(home.size() - 18), "/Home?pg=Home.html");
    EXPECT_EQ(configState.defaultType, KIND_KV_GOTO);
    /* The main menu is numbered first, the collections after it. */
    ASSERT_NE(configState.mainMenuList, nullptr);
    // Numbering runs across both lists in order. The main menu's two entries start at 7551, so the
    // collections' first item is 7553.
    EXPECT_EQ(configState.mainMenuList->commandId, 7551);
    ASSERT_NE(configState.mainMenuList->next, nullptr);
    EXPECT_EQ(configState.mainMenuList->next->kind, KIND_SEPARATOR);
    ASSERT_NE(configState.collectionsList, nullptr);
    EXPECT_STREQ(configState.collectionsList->label, "Other");
    EXPECT_EQ(configState.collectionsList->commandId, 7553);
}

TEST_F(Settings, ReadsEveryPreference)
{
    tpt::RegistrySandbox registry;
    std::string dir = Dir();
    // The append file holds the chosen section "Tail" and also a section with the default name.
    // Reading "&sv=X9" shows that AppendServiceSection picks the section.
    cfgt::WriteIni(dir, "append.ini", "[Tail]\r\nsv=&sv=X9\r\n[TPAppendService]\r\nsv=&sv=NO\r\n");
    cfgt::WriteMainSettings(dir,
                            {"ProductName=Other Product", "MainMenuSection=Main",
                             "CollectionsSection=Services", "AddAppendIniFile=append.ini",
                             "SavedSearchesSection=Mine", "SavedSearchesIniFile=saved.ini",
                             "AddMenuItemsSection=Extra", "AppendServiceSection=Tail",
                             "IE_SVX=&ie=1", "NS_SVX=&ns=1", "CustomLogoID=GREEN",
                             "ButtonWidth=85px", "DefaultURL=http://home.example/",
                             "DefaultType=OT_GOTO_URL"},
                            "[Main]\r\n1=ABOUT_TARNPOINT,About\r\n"
                            "[Services]\r\n1=KV_SEARCH_URL,Web,P,S\r\n"
                            "[TPMainMenu]\r\n1=TP_SEPARATOR\r\n");
    registry.SetString("InstallDir", dir.c_str());
    LoadSettings();
    EXPECT_STREQ(configState.productName, "Other Product");
    EXPECT_EQ(configState.addAppendPath, dir + "append.ini");
    EXPECT_STREQ(configState.savedSearches.section, "Mine");
    EXPECT_EQ(configState.savedSearches.path, dir + "saved.ini");
    EXPECT_STREQ(configState.addMenuItemsSection, "Extra");
    EXPECT_STREQ(configState.appendServiceSection, "Tail");
    EXPECT_STREQ(configState.appendString, "&sv=X9&ie=1");
    EXPECT_STREQ(configState.logoResourceName, "GREEN");
    EXPECT_EQ(configState.ButtonWidth, 85);
    EXPECT_STREQ(configState.DefaultURL, "http://home.example/");
    EXPECT_EQ(configState.defaultType, KIND_OT_GOTO);
    ASSERT_NE(configState.mainMenuList, nullptr);
    EXPECT_EQ(configState.mainMenuList->kind, KIND_ABOUT);
    ASSERT_NE(configState.collectionsList, nullptr);
    EXPECT_EQ(configState.collectionsList->kind, KIND_KV_SEARCH);
}

// Both spellings of the install folder must find the same file and give a saved-searches path with
// a single backslash.
TEST_F(Settings, InstallDirectoryWithOrWithoutBackslash)
{
    std::string dir = Dir();
    cfgt::WriteMainSettings(dir, {"ProductName=Found"});
    const std::string withSlash = dir;
    const std::string withoutSlash = dir.substr(0, dir.size() - 1);
    for (const std::string &installDir : {withSlash, withoutSlash}) {
        SCOPED_TRACE(installDir);
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        registry.SetString("InstallDir", installDir.c_str());
        LoadSettings();
        EXPECT_STREQ(configState.productName, "Found");
        EXPECT_EQ(configState.savedSearches.path, dir + "mytp.ini");
    }
}

/* An empty install directory gives "\" + the file name: the root of the
 * current drive. */
TEST_F(Settings, EmptyInstallDirectoryMeansTheDriveRoot)
{
    std::string dir = Dir();
    // The drive-root case needs the test folder to start with a drive letter, colon and backslash,
    // so that the root can be made current.
    ASSERT_EQ(dir.substr(1, 2), ":\\");
    cfgt::WriteMainSettings(dir, {"ProductName=At the root"});
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    // With the current directory at the drive root, a path starting with "\" names a file on this
    // same drive.
    ASSERT_TRUE(SetCurrentDirectoryA(dir.substr(0, 3).c_str()));
    {
        tpt::RegistrySandbox registry;
        registry.SetString("InstallDir", "");
        // The main file's name is its path below the drive root. For a folder "C:\t\x\" the name
        // is "t\x\tpmain.ini", and the empty install folder turns it into "\t\x\tpmain.ini".
        registry.SetString("MainIniFile", (dir.substr(3) + "tpmain.ini").c_str());
        LoadSettings();
    }
    // Restores the directory before checking, so the tests that run after this one use the
    // previous current directory.
    SetCurrentDirectoryA(previous);
    EXPECT_STREQ(configState.productName, "At the root");
    EXPECT_STREQ(configState.savedSearches.path, "\\mytp.ini");
}

// The browser kind picks IE_SVX or NS_SVX. When the chosen key is missing, that kind's built-in
// suffix is used, even if the other key is present.
TEST_F(Settings, AppendStringFollowsTheBrowserKind)
{
    struct Row {
        int browserKind;
        std::vector<std::string> prefs;
        const char *expected;
    } rows[] = {
        {TP_BROWSER_BY_CLASS, {"IE_SVX=&svx=ie", "NS_SVX=&svx=ns"}, "&sv=M&svx=ie"},
        {TP_BROWSER_BY_TITLE, {"IE_SVX=&svx=ie", "NS_SVX=&svx=ns"}, "&sv=M&svx=ns"},
        {TP_BROWSER_BY_TITLE, {"IE_SVX=&svx=ie"}, "&sv=M&svx=NSTarnpoint"},
        {TP_BROWSER_BY_CLASS, {"NS_SVX=&svx=ns"}, "&sv=M&svx=IETarnpoint"},
    };
    int i = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        std::string dir = Dir("-" + std::to_string(i++));
        cfgt::WriteMainSettings(dir, row.prefs, "[TPAppendService]\r\nsv=&sv=M\r\n");
        registry.SetString("InstallDir", dir.c_str());
        // Set after the reset and before the load, because the load reads the browser kind when it
        // builds the append string.
        foundationState.browserKind = row.browserKind;
        LoadSettings();
        EXPECT_STREQ(configState.appendString, row.expected);
    }
}

// When tp.ini exists in the install folder, its "sv" value replaces the one in the main file, and
// its path is recorded.
TEST_F(Settings, SvComesFromTheAddAppendFileWhenItExists)
{
    for (bool withAddAppend : {true, false}) {
        SCOPED_TRACE(withAddAppend);
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        std::string dir = Dir(withAddAppend ? "-with" : "-without");
        cfgt::WriteMainSettings(dir, {}, "[TPAppendService]\r\nsv=&sv=MAIN\r\n");
        if (withAddAppend)
            cfgt::WriteIni(dir, "tp.ini", "[TPAppendService]\r\nsv=&sv=ADD\r\n");
        registry.SetString("InstallDir", dir.c_str());
        LoadSettings();
        EXPECT_EQ(configState.addAppendPath, withAddAppend ? dir + "tp.ini" : "");
        EXPECT_STREQ(configState.appendString,
                     withAddAppend ? "&sv=ADD&svx=IETarnpoint" : "&sv=MAIN&svx=IETarnpoint");
    }
}

/* The reader of typed https addresses: a web address, or nothing to turn
 * it off; any other value leaves the default. */
TEST_F(Settings, HttpsReaderIsAWebAddressOrNothing)
{
    const char kDefault[] = "http://frogfind.com/read.php?a=";
    struct Row {
        const char *line; /* nullptr: key missing */
        const char *reader;
    } rows[] = {
        {"HttpsReader=http://192.168.1.20/read.php?a=", "http://192.168.1.20/read.php?a="},
        {"HttpsReader=HTTPS://reader.example/?u=", "HTTPS://reader.example/?u="},
        {"HttpsReader=", ""},
        {"HttpsReader=ftp://reader.example/", kDefault},
        {"HttpsReader=frogfind.com/read.php?a=", kDefault},
        {"HttpsReader=javascript:alert(1)//", kDefault},
        {nullptr, kDefault},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line ? row.line : "(missing)");
        LoadWithLine(row.line);
        EXPECT_STREQ(configState.httpsReader, row.reader);
    }
}

/* How many recent searches are kept: a number from 0 to 50; any other
 * value leaves the default, 20. */
TEST_F(Settings, RecentSearchesIsANumberInBounds)
{
    // The bounds include both 0 and 50. Out-of-range, empty, non-numeric and negative values all
    // fall back to 20, as does a missing key.
    struct Row {
        const char *line; /* nullptr: key missing */
        int limit;
    } rows[] = {
        {"RecentSearches=7", 7},    {"RecentSearches=0", 0},   {"RecentSearches=50", 50},
        {"RecentSearches=51", 20},  {"RecentSearches=", 20},   {"RecentSearches=ten", 20},
        {"RecentSearches=-1", 20},  {nullptr, 20},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line ? row.line : "(missing)");
        LoadWithLine(row.line);
        EXPECT_EQ(configState.recentLimit, row.limit);
    }
}

// Only the first character decides: an upper-case "O" alone selects KIND_OT_GOTO. Lower case, an
// empty value or any other text gives KIND_KV_GOTO.
TEST_F(Settings, DefaultTypeIsOnlyAnUpperCaseO)
{
    struct Row {
        const char *line; /* nullptr: key missing */
        int type;
    } rows[] = {
        {"DefaultType=OT_GOTO_URL", KIND_OT_GOTO},
        {"DefaultType=ot_goto_url", KIND_KV_GOTO},
        {"DefaultType=", KIND_KV_GOTO},
        {"DefaultType=O", KIND_OT_GOTO},
        {"DefaultType=KV_GOTO_URL", KIND_KV_GOTO},
        {nullptr, KIND_KV_GOTO},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line ? row.line : "(missing)");
        LoadWithLine(row.line);
        EXPECT_EQ(configState.defaultType, row.type);
    }
}

TEST_F(Settings, TheAppendStringIsCutToItsBuffer)
{
    tpt::RegistrySandbox registry;
    std::string dir = Dir();
    // Together the parts are 300 characters, so the string is cut to its first 255.
    const std::string sv(200, 's'), svx(100, 'x');
    cfgt::WriteMainSettings(dir, {"IE_SVX=" + svx}, "[TPAppendService]\r\nsv=" + sv + "\r\n");
    registry.SetString("InstallDir", dir.c_str());
    LoadSettings();
    EXPECT_EQ(std::string(configState.appendString), (sv + svx).substr(0, 255));
    /* The field after it is untouched. */
    EXPECT_STREQ(configState.logoResourceName, "TP_LOGO");
}

/* A folder whose path (with its "\") is exactly length characters long. */
static std::string FolderOfLength(const std::string &base, size_t length)
{
    // Appends folders named with 'd', each at most 60 characters plus "\". For example, from a
    // base of 100 characters to a length of 245, it adds 61 (161), then 61 (222), then 23 (245).
    std::string dir = base;
    while (dir.size() < length) {
        size_t remaining = length - dir.size();
        size_t segment = std::min<size_t>(60, remaining - 1);
        /* Never leave a single character: a folder needs a name and "\". */
        if (remaining - (segment + 1) == 1)
            segment--;
        // A segment of 0 happens only when a single character is left to add, which no folder can
        // fill.
        if (segment == 0) {
            ADD_FAILURE() << "cannot make a folder of length " << length;
            break;
        }
        dir += std::string(segment, 'd') + "\\";
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    EXPECT_EQ(dir.size(), length);
    return dir;
}

/* Cut short, a joined path would name another file: a main settings file
 * at the cut name must not be read. */
TEST_F(Settings, AMainSettingsPathTooLongIsNotCut)
{
    struct Row {
        size_t dirLength;
        bool loads;
    } rows[] = {{245, true}, {246, false}}; /* + "tpmain.ini": 255 fits, 256 does not */
    for (const Row &row : rows) {
        SCOPED_TRACE(row.dirLength);
        tpt::ResetLibraryState();
        tpt::RegistrySandbox registry;
        std::string dir = FolderOfLength(Dir("-" + std::to_string(row.dirLength)), row.dirLength);
        std::string full = dir + "tpmain.ini";
        // For the 246 row, the first 255 characters end in "tpmain.in". A file is written under
        // that shorter name, so a load that cut the path would find it and show "Cut".
        std::string cut = full.substr(0, 255);
        if (row.loads)
            cfgt::WriteMainSettings(dir, {"ProductName=Whole"});
        else
            cfgt::WriteMainSettings(dir, {"ProductName=Cut"}, "", cut.substr(dir.size()));
        registry.SetString("InstallDir", dir.c_str());
        LoadSettings();
        EXPECT_STREQ(configState.productName, row.loads ? "Whole" : "Kestrava Tarnpoint");
        // Besides the product name, nothing else may be loaded from the cut file either.
        EXPECT_EQ(NothingLoaded(), !row.loads);
    }
}

TEST_F(Settings, OtherPathsTooLongAreLeftEmpty)
{
    tpt::RegistrySandbox registry;
    // 240 characters leave room for 15 more. The main file "m.ini" fits, "saved-1234.inix" fits
    // exactly (255), and "append-12345.ini" is one too many (256).
    std::string dir = FolderOfLength(Dir(), 240);
    /* 240 + 15 = 255 fits; 240 + 16 does not. */
    const std::string fits = "saved-1234.ini", tooLong = "append-12345.ini";
    ASSERT_EQ(fits.size(), 14u);
    ASSERT_EQ(tooLong.size(), 16u);
    // Files exist under both the 15-character cut name and the full name. The default append
    // string shows neither was read.
    cfgt::WriteIni(dir, tooLong.substr(0, 15), "[TPAppendService]\r\nsv=&sv=CUT\r\n");
    cfgt::WriteIni(dir, tooLong, "[TPAppendService]\r\nsv=&sv=CUT\r\n");
    cfgt::WriteMainSettings(dir,
                            {"AddAppendIniFile=" + tooLong, "SavedSearchesIniFile=" + tooLong},
                            "", "m.ini");
    registry.SetString("InstallDir", dir.c_str());
    registry.SetString("MainIniFile", "m.ini");
    LoadSettings();
    // A path too long for its buffer is left empty rather than cut.
    EXPECT_STREQ(configState.addAppendPath, "");
    EXPECT_STREQ(configState.savedSearches.path, "");
    EXPECT_STREQ(configState.appendString, "&sv=I2&svx=IETarnpoint");

    tpt::ResetLibraryState();
    cfgt::WriteMainSettings(dir, {"SavedSearchesIniFile=" + fits + "x"}, "", "m.ini");
    LoadSettings();
    // A joined path of exactly 255 characters is kept whole.
    EXPECT_EQ(configState.savedSearches.path, dir + fits + "x");
}

TEST_F(Settings, RegistryTextsOfEveryType)
{
    struct Row {
        const char *what;
        DWORD type;
        std::string data; /* bytes as stored */
        std::string expected;
    } rows[] = {
        {"text", REG_SZ, std::string("C:\\Apps\\Search\0", 15), "C:\\Apps\\Search"},
        {"no terminator", REG_SZ, "C:\\Apps", "C:\\Apps"},
        {"254 characters", REG_SZ, std::string(254, 'a') + '\0', std::string(254, 'a')},
        {"255 characters", REG_SZ, std::string(255, 'a') + '\0', "DEFAULT"},
        {"a number", REG_DWORD, std::string("\x01\0\0\0", 4), "DEFAULT"},
        {"bytes", REG_BINARY, std::string("C:\\x\0", 5), "DEFAULT"},
        {"several texts", REG_MULTI_SZ, std::string("C:\\x\0\0", 6), "DEFAULT"},
        {"missing", REG_NONE, "", "DEFAULT"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        tpt::RegistrySandbox registry;
        // Writing another value first makes the key exist, so the "missing" row tests a missing
        // value, not a missing key.
        registry.SetString("Other", "x");
        if (row.type != REG_NONE) {
            HKEY key;
            ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_SET_VALUE, &key),
                      ERROR_SUCCESS);
            RegSetValueExA(key, "InstallDir", 0, row.type, (const BYTE *)row.data.data(),
                           (DWORD)row.data.size());
            RegCloseKey(key);
        }
        // The buffer has 8 spare bytes filled with 'Z' past TP_TEXT_SIZE. Finding the byte at
        // TP_TEXT_SIZE unchanged shows the read stays within TP_TEXT_SIZE bytes. The rows show
        // that 254 characters are accepted, while 255 give the default, as do numbers, bytes and
        // multi-texts.
        char dest[TP_TEXT_SIZE + 8];
        memset(dest, 'Z', sizeof dest);
        dest[0] = '\0';
        ReadRegistrySetting(dest, "InstallDir", "DEFAULT");
        EXPECT_EQ(std::string(dest), row.expected);
        EXPECT_EQ(dest[TP_TEXT_SIZE], 'Z');
    }
}

TEST_F(Settings, ExpandableTextsAreExpanded)
{
    tpt::RegistrySandbox registry;
    registry.SetString("Other", "x");
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    const char text[] = "%SystemRoot%\\Tarnpoint";
    // The size includes the terminator. Only the expanded text, using this process's SystemRoot,
    // may come back.
    RegSetValueExA(key, "InstallDir", 0, REG_EXPAND_SZ, (const BYTE *)text, sizeof text);
    RegCloseKey(key);
    char systemRoot[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableA("SystemRoot", systemRoot, sizeof systemRoot), 0u);
    char dest[TP_TEXT_SIZE] = "";
    ReadRegistrySetting(dest, "InstallDir", "DEFAULT");
    EXPECT_EQ(std::string(dest), std::string(systemRoot) + "\\Tarnpoint");
}

TEST_F(Settings, AMissingKeyIsCreatedEmptyAndGivesTheDefault)
{
    tpt::RegistrySandbox registry;
    // Starts with no key at all, unlike the rows of RegistryTextsOfEveryType.
    ASSERT_FALSE(registry.KeyExists());
    char dest[TP_TEXT_SIZE] = "";
    ReadRegistrySetting(dest, "InstallDir", "C:\\Program Files\\Kestrava\\Tarnpoint");
    EXPECT_STREQ(dest, "C:\\Program Files\\Kestrava\\Tarnpoint");
    EXPECT_TRUE(registry.KeyExists());
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_READ, &key), ERROR_SUCCESS);
    // Starts at 99, so a query that failed could not pass as an empty key.
    DWORD values = 99;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    EXPECT_EQ(values, 0u);
}

/* A key the user may read but not change still tells where the files are. */
TEST_F(Settings, AReadOnlyKeyIsStillRead)
{
    tpt::RegistrySandbox registry;
    std::string dir = Dir();
    cfgt::WriteMainSettings(dir, {"ProductName=Locked"});
    registry.SetString("InstallDir", dir.c_str());
    tpt::ReadOnlyProductKey locked;
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    LoadSettings();
    EXPECT_STREQ(configState.productName, "Locked");
}

} // namespace

/* The add-on takes its preferences from the section's text, read once, and
 * must find in it what the system's profile reader finds in the file for
 * each key: the same trimming, quotes, first-line rule, default and cut.
 * Each line is the preferences section of a file of its own; the value is
 * the ButtonWidth (default "70") or, where named, the ProductName. */
TEST_F(Settings, APreferenceFromTheSectionTextIsWhatTheProfileReaderGives)
{
    const std::string longValue(300, 'w');
    struct Case {
        const char *what;
        std::string lines;
        int pref;
        std::string expected;
    } cases[] = {
        {"plain", "ButtonWidth=80", PREF_BUTTON_WIDTH, "80"},
        {"blanks around both", "  ButtonWidth  =   80  ", PREF_BUTTON_WIDTH, "80"},
        {"tabs around both", "ButtonWidth\t=\t80\t", PREF_BUTTON_WIDTH, "80"},
        {"another letter case", "BUTTONwidth=80", PREF_BUTTON_WIDTH, "80"},
        {"double quotes", "ButtonWidth=\"80\"", PREF_BUTTON_WIDTH, "80"},
        {"single quotes", "ButtonWidth='80'", PREF_BUTTON_WIDTH, "80"},
        {"quotes around blanks", "ButtonWidth=\" 80 \"", PREF_BUTTON_WIDTH, " 80 "},
        {"an opening quote alone", "ButtonWidth=\"80", PREF_BUTTON_WIDTH, "\"80"},
        {"quotes that differ", "ButtonWidth=\"80'", PREF_BUTTON_WIDTH, "\"80'"},
        {"one quote", "ButtonWidth=\"", PREF_BUTTON_WIDTH, "\""},
        {"two quotes", "ButtonWidth=\"\"", PREF_BUTTON_WIDTH, ""},
        {"empty value", "ButtonWidth=", PREF_BUTTON_WIDTH, ""},
        {"no equals sign", "ButtonWidth", PREF_BUTTON_WIDTH, "70"},
        {"the first of two lines", "ButtonWidth=1\r\nButtonWidth=2", PREF_BUTTON_WIDTH, "1"},
        {"a line without value first", "ButtonWidth\r\nButtonWidth=2", PREF_BUTTON_WIDTH, "70"},
        {"a comment", ";ButtonWidth=5", PREF_BUTTON_WIDTH, "70"},
        {"a longer key", "ButtonWidthX=5", PREF_BUTTON_WIDTH, "70"},
        {"a key with a blank inside", "Button Width=5", PREF_BUTTON_WIDTH, "70"},
        {"missing", "CustomLogoID=X", PREF_BUTTON_WIDTH, "70"},
        {"an equals sign in the value", "ButtonWidth=a=b", PREF_BUTTON_WIDTH, "a=b"},
        {"blanks inside the value", "ProductName= A  B ", PREF_PRODUCT, "A  B"},
        {"code page bytes", "ProductName=Caf\xe9 \x93N\x94", PREF_PRODUCT, "Caf\xe9 \x93N\x94"},
        {"longer than the buffer", "ProductName=" + longValue, PREF_PRODUCT,
         longValue.substr(0, TP_TEXT_LIMIT)},
    };
    std::string dir = Dir();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, with a "[Next]" section after it, so the section text ends
        // where the profile reader's section ends.
        std::string path =
            cfgt::WriteIni(dir, "prefs" + std::to_string(++n) + ".ini",
                           "[TarnpointPrefs]\r\n" + c.lines + "\r\n[Next]\r\nx=1\r\n");
        // ReadPrefsSection reads the section once and gives its text's length. TakePreference
        // looks the key up in that text, while ReadPreference asks the profile reader for the same
        // key in the file.
        char text[TP_SECTION_SIZE];
        int count = ReadPrefsSection(path.c_str(), text);
        char taken[TP_TEXT_SIZE], read[TP_TEXT_SIZE];
        // Filled with '#' so a result left unterminated would show in the comparison. Quotes are
        // removed only when both ends match, a missing key or a line without "=" gives the
        // default, and a long value is cut to TP_TEXT_LIMIT characters.
        memset(taken, '#', sizeof taken);
        TakePreference(c.pref, text, count, taken);
        ReadPreference(c.pref, read, path.c_str());
        EXPECT_EQ(std::string(taken), c.expected);
        EXPECT_EQ(std::string(read), c.expected) << "the profile reader";
    }
}

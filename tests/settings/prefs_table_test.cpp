/*
 * The preference table, row by row: each default is what the add-on and the
 * settings program read from a file without the key, each bound is where
 * the settings window starts refusing, the check value covers exactly the
 * rows kept in the preferences section, and every preference the window
 * edits goes through a save and back into the add-on unchanged.
 */
#include <algorithm>
#include <iterator>
#include <set>
#include "settings_tests.h"

namespace {

const char kSections[] = "[TPMainMenu]\r\n"
                         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
                         "\r\n"
                         "[TPCollections]\r\n"
                         "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

/* The fields of the Preferences page and the row each edits, with a good
 * value that differs from the default. */
struct EditedPref {
    int pref;
    int id;
    const char *value;
};
const EditedPref kEdited[] = {
    {PREF_PRODUCT, IDC_PRODUCT, "Round Trip Edition"},
    {PREF_DEFAULT_URL, IDC_DEFAULT_URL, "http://round.example/home"},
    {PREF_BUTTON_WIDTH, IDC_BUTTON_WIDTH, "123"},
    {PREF_IE_SVX, IDC_IE_SVX, "&svx=IERound"},
    {PREF_NS_SVX, IDC_NS_SVX, "&svx=NSRound"},
    {PREF_LOGO, IDC_LOGO, "TP_LOGO_GREEN"},
    {PREF_HTTPS_READER, IDC_HTTPS_READER, "http://192.168.1.20/read.php?a="},
    {PREF_RECENT_LIMIT, IDC_RECENT_LIMIT, "7"},
};

/* What the add-on made of a preference, as text. */
std::string AddOnValue(int pref)
{
    switch (pref) {
    case PREF_PRODUCT:
        return configState.productName;
    case PREF_SAVED_SECTION:
        return configState.savedSearches.section;
    case PREF_ADD_ITEMS_SECTION:
        return configState.addMenuItemsSection;
    case PREF_APPEND_SECTION:
        return configState.appendServiceSection;
    case PREF_LOGO:
        return configState.logoResourceName;
    case PREF_DEFAULT_URL:
        return configState.DefaultURL;
    case PREF_HTTPS_READER:
        return configState.httpsReader;
    case PREF_RECENT_LIMIT:
        return std::to_string(configState.recentLimit);
    case PREF_BUTTON_WIDTH:
        return std::to_string(configState.ButtonWidth);
    case PREF_DEFAULT_TYPE:
        return configState.defaultType == KIND_KV_GOTO ? "KV_GOTO_URL" : "OT_GOTO_URL";
    case PREF_SAVED_FILE: {
        std::string path = configState.savedSearches.path;
        return path.substr(path.rfind('\\') + 1);
    }
    case PREF_IE_SVX:
    case PREF_NS_SVX: {
        /* The tail of the family the library state stands for ends the
         * append string; the other family's tail is not read. */
        std::string append = configState.appendString;
        if (FamilyOfKind(foundationState.browserKind)->tailPref != pref)
            return "";
        return append.substr(append.find("&svx="));
    }
    default:
        return "(no case in AddOnValue)";
    }
}

/* Keys are unique, and each default lies within its own bounds. */
TEST(PreferenceTable, KeysAreUniqueAndDefaultsWithinBounds)
{
    for (int i = 0; i < PREF_COUNT; i++) {
        const Preference &row = kPreferences[i];
        SCOPED_TRACE(row.key);
        for (int j = 0; j < i; j++)
            EXPECT_NE(lstrcmpiA(row.key, kPreferences[j].key), 0) << "twice";
        int length = (int)strlen(row.defaultText);
        switch (row.type) {
        case PREF_TYPE_NUMBER:
            EXPECT_GE(atoi(row.defaultText), row.low);
            EXPECT_LE(atoi(row.defaultText), row.high);
            break;
        case PREF_TYPE_TEXT:
        case PREF_TYPE_URL:
            EXPECT_GE(length, row.low);
            EXPECT_LE(length, row.high);
            EXPECT_LE(row.high, TP_TEXT_SIZE - 1);
            break;
        case PREF_TYPE_GOTO:
            EXPECT_EQ(MenuKeywordKind(row.defaultText), KIND_KV_GOTO);
            break;
        case PREF_TYPE_KEY: {
            int key = 0, modifiers = 0;
            EXPECT_EQ(ParseSearchKey(row.defaultText, &key, &modifiers), 1);
            break;
        }
        default:
            ADD_FAILURE() << "type " << row.type;
        }
    }
}

/* A file whose preferences section holds nothing gives every default, to
 * the settings program and to the add-on alike. */
TEST_F(SettingsWindow, EachDefaultIsWhatBothProgramsRead)
{
    ASSERT_NO_FATAL_FAILURE(Open({}, kSections));
    for (int i = 0; i < PREF_COUNT; i++) {
        SCOPED_TRACE(kPreferences[i].key);
        if (kPreferences[i].counted) {
            EXPECT_STREQ(doc.prefs[i], kPreferences[i].defaultText);
        }
    }
    EXPECT_EQ(AddOnMenu(), "Web search");
    /* Every row but these, which the add-on reads without keeping their
     * text: the menu's two sections (the menu built from them shows
     * above), the add/append file (kept only where it exists), the append
     * string (below), the other family's tail, and the search key (kept as
     * a key code; tests/config/settings_test.cpp). A new row needs a case
     * in AddOnValue or a place here. */
    const int notKeptAsText[] = {PREF_MAIN_MENU_SECTION, PREF_COLLECTIONS_SECTION,
                                 PREF_ADD_APPEND_FILE,   PREF_APPEND_STRING,
                                 PREF_NS_SVX,            PREF_SEARCH_KEY};
    for (int pref = 0; pref < PREF_COUNT; pref++) {
        if (std::find(std::begin(notKeptAsText), std::end(notKeptAsText), pref) !=
            std::end(notKeptAsText))
            continue;
        SCOPED_TRACE(kPreferences[pref].key);
        EXPECT_EQ(AddOnValue(pref), kPreferences[pref].defaultText);
    }
    /* The append string starts with the append service's default. */
    EXPECT_EQ(
        std::string(configState.appendString).find(kPreferences[PREF_APPEND_STRING].defaultText),
        0u);
}

/* The table above covers the page: every edit field of the Preferences page
 * has its row there (so its bounds and its round trip are tested below),
 * and every row names a field the page has. A field added to the page
 * without a row fails here. */
TEST_F(SettingsWindow, EveryFieldOfThePreferencesPageIsInTheEditedTable)
{
    ASSERT_NO_FATAL_FAILURE(Open({}, kSections));
    HWND page = Page(IDC_PRODUCT);
    ASSERT_NE(page, nullptr);
    std::set<int> onPage;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (tpt::ClassOf(child) == "Edit")
            onPage.insert(GetDlgCtrlID(child));
    std::set<int> edited;
    for (const EditedPref &row : kEdited)
        edited.insert(row.id);
    EXPECT_EQ(onPage, edited);
}

/* Each field of the Preferences page takes values up to its row's bounds
 * and refuses the first value past them. */
TEST_F(SettingsWindow, EachBoundIsWhereTheWindowRefuses)
{
    ASSERT_NO_FATAL_FAILURE(Open({"ProductName=Bounds"}, kSections));
    HWND page = Page(IDC_PRODUCT);
    for (const EditedPref &edited : kEdited) {
        const Preference &row = kPreferences[edited.pref];
        SCOPED_TRACE(row.key);
        struct Try {
            std::string value;
            bool taken;
        };
        std::vector<Try> tries;
        if (row.type == PREF_TYPE_NUMBER) {
            tries = {{std::to_string(row.low), true},
                     {std::to_string(row.high), true},
                     {std::to_string(row.high + 1), false}};
        } else {
            std::string head = row.type == PREF_TYPE_URL ? "http://" : "";
            tries = {{head + std::string(row.high - head.size(), 'a'), true},
                     {head + std::string(row.high + 1 - head.size(), 'a'), false}};
            if (row.low == 0)
                tries.push_back({"", true});
            else
                tries.push_back({"", false});
        }
        for (const Try &t : tries) {
            SCOPED_TRACE(t.value.size());
            SetDlgItemTextA(page, edited.id, t.value.c_str());
            Save();
            if (t.taken) {
                EXPECT_NE(Status().compare(0, 10, "Not saved:"), 0) << Status();
                EXPECT_STREQ(doc.prefs[edited.pref], t.value.c_str());
            } else {
                EXPECT_EQ(Status(), "Not saved: see the message beside the field.");
            }
        }
        SetDlgItemTextA(page, edited.id, row.defaultText);
    }
}

/* The check value is the add-on's sum over the preferences section: the
 * test's own sum of the lines agrees, a counted preference changes it, and
 * a preference kept in its own section does not. */
TEST_F(SettingsWindow, TheCheckValueCoversTheCountedRows)
{
    const std::vector<std::string> prefs = {"ProductName=Checked", "ButtonWidth=80"};
    ASSERT_NO_FATAL_FAILURE(Open(prefs, kSections));
    std::string path = dir_ + "tpmain.ini";
    char section[TP_SECTION_SIZE] = "";
    int count = ReadPrefsSection(path.c_str(), section);
    EXPECT_EQ(PrefsCheckNeeded(section, count), tpt::PrefsCheckValue(prefs));
    EXPECT_EQ(StoredPrefsCheck(path.c_str()), tpt::PrefsCheckValue(prefs));
    EXPECT_TRUE(doc.checkMatched);

    for (int i = 0; i < PREF_COUNT; i++) {
        if (!kPreferences[i].counted)
            continue;
        SCOPED_TRACE(kPreferences[i].key);
        std::vector<std::string> more = prefs;
        more.push_back(std::string(kPreferences[i].key) + "=" + kPreferences[i].defaultText);
        EXPECT_NE(tpt::PrefsCheckValue(more), tpt::PrefsCheckValue(prefs));
        ASSERT_TRUE(WritePreference(i, kPreferences[i].defaultText, path.c_str()));
        count = ReadPrefsSection(path.c_str(), section);
        EXPECT_NE(PrefsCheckNeeded(section, count), tpt::PrefsCheckValue(prefs));
        EXPECT_FALSE(CheckPrefsSum(StoredPrefsCheck(path.c_str()), section, count));
        tpt::WriteMainSettings(dir_, prefs, kSections);
    }

    /* The append service's "sv" sits in a section of its own. */
    tpt::WriteMainSettings(dir_, prefs,
                           std::string(kSections) + "\r\n[TPAppendService]\r\n" +
                               kPreferences[PREF_APPEND_STRING].key + "=&sv=Own\r\n");
    count = ReadPrefsSection(path.c_str(), section);
    EXPECT_EQ(PrefsCheckNeeded(section, count), tpt::PrefsCheckValue(prefs));
    EXPECT_EQ(AddOnMenu(), "Web search");
    EXPECT_EQ(std::string(configState.appendString).find("&sv=Own&svx="), 0u)
        << configState.appendString;
}

/* Every preference the window edits is saved, accepted by the add-on under
 * the new check value, and loaded again by the program as it was typed. */
TEST_F(SettingsWindow, EachEditedPreferenceMakesTheRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(Open({"ProductName=Before"}, kSections));
    HWND page = Page(IDC_PRODUCT);
    for (const EditedPref &edited : kEdited)
        SetDlgItemTextA(page, edited.id, edited.value);
    Save();
    ASSERT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

    EXPECT_EQ(AddOnMenu(), "Web search");
    for (const EditedPref &edited : kEdited) {
        SCOPED_TRACE(kPreferences[edited.pref].key);
        if (edited.pref == PREF_NS_SVX)
            continue; /* not the tail of the family the state stands for */
        EXPECT_EQ(AddOnValue(edited.pref), edited.value);
    }
    FreeSearchMenu();
    tpt::ResetLibraryState();
    LoadDocument();
    EXPECT_TRUE(doc.checkMatched);
    for (const EditedPref &edited : kEdited) {
        SCOPED_TRACE(kPreferences[edited.pref].key);
        EXPECT_STREQ(doc.prefs[edited.pref], edited.value);
    }
}

} // namespace

/*
 * The search key preference: the texts that name a key, the ones refused,
 * and what a main settings file with, without or with a bad "SearchKey"
 * leaves in the library state.
 */
#include <gtest/gtest.h>
#include "config_tests.h"

namespace {

using SearchKeySetting = cfgt::LoadingTest;

} // namespace

TEST_F(SearchKeySetting, TextsThatNameAKey)
{
    struct Row {
        const char *text;
        int key;
        int modifiers;
    } rows[] = {
        {"Ctrl+K", 'K', TP_KEY_CTRL},
        {"ctrl+k", 'K', TP_KEY_CTRL},
        {"Control+K", 'K', TP_KEY_CTRL},
        {" Ctrl + K ", 'K', TP_KEY_CTRL},
        {"Alt+Shift+F9", VK_F9, TP_KEY_ALT | TP_KEY_SHIFT},
        {"Shift+Alt+S", 'S', TP_KEY_ALT | TP_KEY_SHIFT},
        {"Ctrl+Alt+7", '7', TP_KEY_CTRL | TP_KEY_ALT},
        {"F8", VK_F8, 0},
        {"f12", VK_F12, 0},
        {"Shift+F24", VK_F24, TP_KEY_SHIFT},
        {"None", 0, 0},
        {"none", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        int key = -1, modifiers = -1;
        EXPECT_EQ(ParseSearchKey(row.text, &key, &modifiers), 1);
        EXPECT_EQ(key, row.key);
        EXPECT_EQ(modifiers, row.modifiers);
    }
}

TEST_F(SearchKeySetting, TextsThatNameNoUsableKey)
{
    /* A bare letter or digit, or one with Shift alone, would take typing
     * away from the page. */
    for (const char *text : {"K", "Shift+K", "7", "Ctrl+", "+K", "Ctrl++K", "Ctrl+Ctrl+K",
                             "Ctrl+KK", "Ctrl+Enter", "Win+K", "F0", "F25", "F100", "F01",
                             "Ctrl+F1x", "Ctrl K", "Off"}) {
        SCOPED_TRACE(text);
        int key = 12345, modifiers = 6789;
        EXPECT_EQ(ParseSearchKey(text, &key, &modifiers), 0);
        EXPECT_EQ(key, 12345) << "nothing is written for a refused text";
        EXPECT_EQ(modifiers, 6789);
    }
}

TEST_F(SearchKeySetting, MainSettingsFileSetsOrTurnsOffTheKey)
{
    struct Row {
        const char *what;
        std::vector<std::string> prefs;
        bool checkMatches;
        int key;
        int modifiers;
    } rows[] = {
        {"without the preference", {"ProductName=Tarnpoint"}, true, 'K', TP_KEY_CTRL},
        {"another key", {"SearchKey=Alt+Shift+F9"}, true, VK_F9, TP_KEY_ALT | TP_KEY_SHIFT},
        {"turned off", {"SearchKey=None"}, true, 0, 0},
        {"turned off by an empty value", {"SearchKey="}, true, 0, 0},
        {"a bad value gives the default", {"SearchKey=Q"}, true, 'K', TP_KEY_CTRL},
        {"preferences not matching their check value", {"SearchKey=None"}, false, 'K',
         TP_KEY_CTRL},
    };
    int i = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        tpt::ResetLibraryState();
        /* A value left from an earlier load does not survive a bad one. */
        configState.searchKey = VK_F5;
        configState.searchKeyModifiers = TP_KEY_SHIFT;
        tpt::RegistrySandbox registry;
        std::string dir = cfgt::TestDir("searchkey-" + std::to_string(i++));
        std::string path = cfgt::WriteMainSettings(dir, row.prefs);
        if (!row.checkMatches)
            WritePrivateProfileStringA("TPCheck", "ver", "1", path.c_str());
        registry.SetString("InstallDir", dir.c_str());
        LoadSettings();
        if (!row.checkMatches) {
            EXPECT_EQ(configState.searchKey, VK_F5) << "nothing is loaded";
            EXPECT_EQ(configState.searchKeyModifiers, TP_KEY_SHIFT);
            continue;
        }
        EXPECT_EQ(configState.searchKey, row.key);
        EXPECT_EQ(configState.searchKeyModifiers, row.modifiers);
    }
}

TEST_F(SearchKeySetting, TheLibraryStartsWithTheDefault)
{
    int key = 0, modifiers = 0;
    ASSERT_EQ(ParseSearchKey(TP_DEFAULT_SEARCH_KEY, &key, &modifiers), 1);
    /* Given by the first settings load, whatever the files hold. */
    tpt::ZeroLibraryState();
    ApplyDefaultSettings();
    EXPECT_EQ(configState.searchKey, key);
    EXPECT_EQ(configState.searchKeyModifiers, modifiers);
    EXPECT_EQ(key, 'K');
    EXPECT_EQ(modifiers, TP_KEY_CTRL);
}

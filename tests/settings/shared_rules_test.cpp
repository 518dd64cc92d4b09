/*
 * The settings program and the add-on read and write the same values by the
 * same rules: the two registry settings in either form the add-on accepts,
 * and a preference written without touching the file's other lines.
 */
#include "settings_tests.h"

namespace {

const std::vector<std::string> kPrefs = {"ProductName=Shared Rules", "ButtonWidth=70"};

const char kSections[] = "[TPMainMenu]\r\n"
                         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
                         "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1\r\n"
                         "\r\n"
                         "; the user's own note\r\n"
                         "\r\n"
                         "[Other]\r\n"
                         "a=1\r\n"
                         "\r\n"
                         "\r\n"
                         "[TPCollections]\r\n"
                         "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

/* How "SaveSetting" may be stored, and what both programs make of it. */
struct StoredSetting {
    const char *name;
    bool asText;
    const char *text;
    DWORD number;
    int remembered;
};

/* The settings program shows "remember my choice" as the add-on reads it:
 * a REG_DWORD, or a REG_SZ of decimal digits as `reg add` writes it. */
TEST_F(SettingsWindow, SaveSettingIsReadByTheAddOnsRule)
{
    const StoredSetting cases[] = {
        {"number 1", false, nullptr, 1, 1},
        {"number 0", false, nullptr, 0, 0},
        {"text 1", true, "1", 0, 1},
        {"text 0", true, "0", 0, 0},
        {"text 12", true, "12", 0, 1},
        {"text with a blank", true, " 1", 0, 0},
        {"text not a number", true, "yes", 0, 0},
    };
    for (const StoredSetting &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asText)
            registry_->SetString("SaveSetting", c.text);
        else
            registry_->SetDword("SaveSetting", c.number);
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
        EXPECT_EQ(doc.saveSetting, c.remembered);
        EXPECT_EQ(IsDlgButtonChecked(Page(IDC_SAVE_SETTING), IDC_SAVE_SETTING) == BST_CHECKED,
                  c.remembered == 1);
        DestroyWindow(window_);
        window_ = nullptr;
        FreeDocument();
        /* The add-on itself agrees. */
        int saveSetting = -1, collection = -1;
        tpt::DialogDriver warnings([](HWND box) { tpt::ClickButton(box, IDOK); });
        ReadUserState(&saveSetting, &collection);
        EXPECT_EQ(saveSetting, c.remembered);
    }
}

/* A remembered choice stored as text moves with its service when the
 * entries are numbered anew, and the add-on then finds the same service. */
TEST_F(SettingsWindow, RememberedChoiceStoredAsTextFollowsItsService)
{
    registry_->SetString("SaveSetting", "1");
    registry_->SetString("Collection", "7552"); /* News search */
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    PressOnEntry("Web search", IDC_ADD, {0, "Books", "http://books.example/?q=", "", false});
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    int saveSetting = 0, collection = 0;
    ReadUserState(&saveSetting, &collection);
    EXPECT_EQ(saveSetting, 1);
    EXPECT_EQ(collection, 7553);
    AddOnMenu();
    MenuItem *item = FindMenuItem(collection, configState.mainMenuList);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->label, "News search");
}

/* A saved-searches file whose path does not fit a text is read by neither
 * program: cut short, the path would name another file, here one that
 * holds a saved search of its own. */
TEST_F(SettingsWindow, SavedSearchesPathTooLongIsReadByNeither)
{
    std::string name(TP_TEXT_SIZE + 8 - dir_.size(), 'm');
    name.replace(name.size() - 4, 4, ".ini");
    ASSERT_LT(dir_.size() + TextLength("tpmain.ini"), (size_t)TP_TEXT_LIMIT);
    const std::string cut = (dir_ + name).substr(0, TP_TEXT_LIMIT);
    tpt::WriteFile(cut, "[TPSavedSearches]\r\nx=SAVED_SEARCH,Wrong file,Web,q\r\n");
    std::vector<std::string> prefs = kPrefs;
    prefs.push_back("SavedSearchesIniFile=" + name);
    const char sections[] = "[TPMainMenu]\r\n"
                            "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
                            "2=TP_SAVED_SEARCHES_HERE\r\n"
                            "[TPCollections]\r\n"
                            "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";
    ASSERT_NO_FATAL_FAILURE(Open(prefs, sections));
    EXPECT_STREQ(doc.savedSearches.path, "");
    ASSERT_NE(doc.savedSearchAnchor, nullptr);
    EXPECT_EQ(doc.savedSearchAnchor->next, nullptr) << doc.savedSearchAnchor->next->label;
    EXPECT_EQ(SendDlgItemMessageA(Page(IDC_SAVED_LIST), IDC_SAVED_LIST, LB_GETCOUNT, 0, 0), 0);
    /* The add-on reads no saved search either. */
    std::string menu = AddOnMenu();
    EXPECT_STREQ(configState.savedSearches.path, "");
    EXPECT_EQ(menu.find("Wrong file"), std::string::npos) << menu;
    DeleteFileA(cut.c_str());
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

/* A changed preference rewrites its own line and the check value's, and
 * nothing else: blank lines, comments and other sections stay byte for
 * byte, and the add-on takes the new value. */
TEST_F(SettingsWindow, PreferenceWriteKeepsEveryOtherLine)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    std::vector<std::string> before = Lines(MainFile());
    HWND page = Page(IDC_BUTTON_WIDTH);
    SetDlgItemTextA(page, IDC_BUTTON_WIDTH, "95");
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::vector<std::string> after = Lines(MainFile());
    ASSERT_EQ(after.size(), before.size()) << MainFile();
    int changed = 0;
    for (size_t i = 0; i < before.size(); i++) {
        if (before[i] == after[i])
            continue;
        changed++;
        bool check = before[i].compare(0, 4, "ver=") == 0 && after[i].compare(0, 4, "ver=") == 0;
        bool width = before[i] == "ButtonWidth=70" && after[i] == "ButtonWidth=95";
        EXPECT_TRUE(check || width) << before[i] << " became " << after[i];
    }
    EXPECT_EQ(changed, 2);
    AddOnMenu();
    EXPECT_EQ(configState.ButtonWidth, 95);
}

/* A preference the file did not hold is added to its section, after the
 * section's last entry, and the rest of the file stays. */
TEST_F(SettingsWindow, NewPreferenceGoesIntoItsSection)
{
    ASSERT_NO_FATAL_FAILURE(Open({"ProductName=Shared Rules"}, kSections));
    std::string before = MainFile();
    HWND page = Page(IDC_BUTTON_WIDTH);
    SetDlgItemTextA(page, IDC_BUTTON_WIDTH, "88");
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string after = MainFile();
    size_t prefsAt = before.find("ProductName=Shared Rules\r\n");
    ASSERT_NE(prefsAt, std::string::npos);
    size_t tail = prefsAt + strlen("ProductName=Shared Rules\r\n");
    EXPECT_EQ(after.substr(after.find("ProductName=Shared Rules\r\n")),
              "ProductName=Shared Rules\r\nButtonWidth=88\r\n" + before.substr(tail));
    AddOnMenu();
    EXPECT_EQ(configState.ButtonWidth, 88);
}

} // namespace

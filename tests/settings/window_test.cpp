/*
 * The settings window driven as a user drives it: entries added, edited,
 * removed and moved in the search menu's tree, services added, preferences
 * and saved searches changed; then what the files hold, which sections were
 * left alone, the backup, and the menu the add-on itself reads back.
 */
#include "settings_tests.h"

namespace {

const std::vector<std::string> kPrefs = {"ProductName=Settings Test"};

const char kSections[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
    "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1\r\n"
    "3=TP_SEPARATOR\r\n"
    "4=TP_PULLRIGHT,Links,LinksMenu\r\n"
    "5=ABOUT_TARNPOINT,About...\r\n"
    "6=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "7=TP_SAVED_SEARCHES_HERE\r\n"
    "\r\n"
    "[LinksMenu]\r\n"
    "; links the user keeps\r\n"
    "1=KV_GOTO_URL,Home,http://home.example/\r\n"
    "\r\n"
    "[Unknown]\r\n"
    "; not the settings program's\r\n"
    "keep=this\r\n"
    "\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n"
    "2=OT_SEARCH_URL,News,http://news.example/?q=,&n=1\r\n";

const char kMenuAsLoaded[] =
    "Web search | News search | - | Links > [Home] | About... | Create Search...";

const char kLinksKept[] = "[LinksMenu]\r\n; links the user keeps\r\n"
                          "1=KV_GOTO_URL,Home,http://home.example/\r\n";
const char kUnknownKept[] = "[Unknown]\r\n; not the settings program's\r\nkeep=this\r\n";

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

/* A new service after the selected entry: only the main-menu section is
 * written; comments, the untouched submenu and the unknown section stay,
 * the previous file is the backup, and the add-on reads the new menu. */
TEST_F(SettingsWindow, AddedServiceIsWrittenAndReadBackByTheAddOn)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    std::string before = MainFile();
    SelectEntry("News search");
    std::string caption;
    tpt::DialogDriver driver([&](HWND dialog) {
        caption = tpt::WindowText(dialog);
        FillEntry(dialog, {0, "Books", "http://books.example/?q=", "&b=2", false});
        tpt::ClickButton(dialog, IDOK);
    });
    Press(Page(IDC_TREE), IDC_ADD);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(caption, "Menu Entry");
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

    std::string after = MainFile();
    EXPECT_TRUE(Contains(after, "3=OT_SEARCH_URL,Books,http://books.example/?q=,&b=2\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, kLinksKept)) << after;
    EXPECT_TRUE(Contains(after, kUnknownKept)) << after;
    EXPECT_TRUE(Contains(after, "2=OT_SEARCH_URL,News,http://news.example/?q=,&n=1")) << after;
    EXPECT_EQ(tpt::ReadFile(dir_ + "tpmain.ini.bak"), before);
    EXPECT_EQ(AddOnMenu(),
              "Web search | News search | Books | - | Links > [Home] | About... | "
              "Create Search...");
}

/* A remembered choice is stored by command id: when an entry before it
 * comes, the id moves on with the service. */
TEST_F(SettingsWindow, RememberedChoiceFollowsItsService)
{
    registry_->SetDword("SaveSetting", 1);
    registry_->SetDword("Collection", 7552); /* News search */
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    PressOnEntry("Web search", IDC_ADD, {0, "Books", "http://books.example/?q=", "", false});
    Save();
    DWORD stored = 0;
    EXPECT_TRUE(registry_->GetDword("Collection", &stored));
    EXPECT_EQ(stored, 7553u);
    /* The add-on's own numbering agrees. */
    AddOnMenu();
    MenuItem *item = FindMenuItem((int)stored, configState.mainMenuList);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->label, "News search");
}

struct Operation {
    const char *name;
    const char *select;
    int button;
    EntryFields fields; /* for a button that opens the entry dialog */
    const char *menu;   /* as the add-on then reads it */
};

TEST_F(SettingsWindow, EditRemoveMoveAndFirstServiceReadBack)
{
    const Operation operations[] = {
        {"remove", "News search", IDC_REMOVE, {},
         "Web search | - | Links > [Home] | About... | Create Search..."},
        {"move up", "News search", IDC_UP, {},
         "News search | Web search | - | Links > [Home] | About... | Create Search..."},
        {"move down", "About...", IDC_DOWN, {},
         "Web search | News search | - | Links > [Home] | Create Search... | About..."},
        {"first service", "News search", IDC_FIRST, {},
         "News search | Web search | - | Links > [Home] | About... | Create Search..."},
        {"edit label", "Links", IDC_EDIT, {-1, "Go to", nullptr, nullptr, false},
         "Web search | News search | - | Go to > [Home] | About... | Create Search..."},
        {"add into a submenu", "Links", IDC_ADD,
         {1, "Weather", "http://weather.example/", nullptr, false},
         "Web search | News search | - | Links > [Home | Weather] | About... | "
         "Create Search..."},
        {"add a submenu", "About...", IDC_ADD, {2, "More", nullptr, nullptr, false},
         "Web search | News search | - | Links > [Home] | About... | More > [] | "
         "Create Search..."},
        {"add a settings entry", "Create Search...", IDC_ADD,
         {10, "Search Settings...", nullptr, nullptr, false},
         "Web search | News search | - | Links > [Home] | About... | Create Search... | "
         "Search Settings..."},
    };
    for (const Operation &op : operations) {
        SCOPED_TRACE(op.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
        PressOnEntry(op.select, op.button, op.fields);
        Save();
        EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
        std::string after = MainFile();
        EXPECT_TRUE(Contains(after, kUnknownKept)) << after;
        EXPECT_EQ(AddOnMenu(), op.menu);
    }
}

/* The search menu's first service is what the query box uses: a link
 * cannot take that place, and nothing is then written. */
TEST_F(SettingsWindow, OnlyAServiceCanBeFirst)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    std::string before = MainFile();
    SelectEntry("Home");
    Press(Page(IDC_TREE), IDC_FIRST);
    EXPECT_EQ(Status(), "Only a search service can be the first search service.");
    Save();
    EXPECT_EQ(Status(), "Nothing to save.");
    EXPECT_EQ(MainFile(), before);
    EXPECT_EQ(GetFileAttributesA((dir_ + "tpmain.ini.bak").c_str()), INVALID_FILE_ATTRIBUTES);
}

/* The services for saved searches are their own section. */
TEST_F(SettingsWindow, AddedCollectionGoesToItsSectionOnly)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    HWND page = Page(IDC_LIST);
    SendDlgItemMessageA(page, IDC_LIST, LB_SETCURSEL, 0, 0);
    tpt::DialogDriver driver([](HWND dialog) {
        FillEntry(dialog, {-1, "Books", "http://books.example/?q=", "", true});
        tpt::ClickButton(dialog, IDOK);
    });
    Press(page, IDC_ADD);
    Save();
    std::string after = MainFile();
    EXPECT_TRUE(Contains(after, "[TPCollections]\r\n"
                                "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n"
                                "2=KV_SEARCH_URL,Books,http://books.example/?q=,\r\n"
                                "3=OT_SEARCH_URL,News,http://news.example/?q=,&n=1\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
                                "2=OT_SEARCH_URL,News search,"))
        << after;
    EXPECT_EQ(AddOnMenu(), kMenuAsLoaded);
    ASSERT_NE(configState.collectionsList, nullptr);
    ASSERT_NE(configState.collectionsList->next, nullptr);
    EXPECT_STREQ(configState.collectionsList->next->label, "Books");
}

/* Preferences changed on their page are stored with the check value that
 * makes the add-on take them; "remember my choice" goes to the registry. */
TEST_F(SettingsWindow, PreferencesAreStoredWithTheirCheckValue)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    HWND page = Page(IDC_BUTTON_WIDTH);
    SetDlgItemTextA(page, IDC_BUTTON_WIDTH, "95");
    SetDlgItemTextA(page, IDC_PRODUCT, "Renamed Edition");
    CheckDlgButton(page, IDC_DEFAULT_APPEND, BST_UNCHECKED);
    CheckDlgButton(page, IDC_SAVE_SETTING, BST_CHECKED);
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    DWORD saveSetting = 0;
    EXPECT_TRUE(registry_->GetDword("SaveSetting", &saveSetting));
    EXPECT_EQ(saveSetting, 1u);
    EXPECT_EQ(AddOnMenu(), kMenuAsLoaded);
    EXPECT_EQ(configState.ButtonWidth, 95);
    EXPECT_STREQ(configState.productName, "Renamed Edition");
    EXPECT_EQ(configState.defaultType, KIND_OT_GOTO);
    EXPECT_TRUE(Contains(MainFile(), kUnknownKept));
}

const char kSaved[] = "[TPSavedSearches]\r\n"
                      "x=SAVED_SEARCH,Rain,Web,rain today\r\n"
                      "x=SAVED_SEARCH,Old news,News,yesterday\\, again\r\n";

/* Saved searches are changed under the Edit Search dialog's rules and the
 * file is rewritten whole through the add-on's own writer. */
TEST_F(SettingsWindow, SavedSearchesAreEditedAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections, kSaved));
    HWND page = Page(IDC_SAVED_LIST);
    ASSERT_EQ(SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_GETCOUNT, 0, 0), 2);
    SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_SETCURSEL, 0, 0);
    std::string shownService;
    tpt::DialogDriver driver([&](HWND dialog) {
        shownService = tpt::DialogItemText(dialog, IDC_COLLECTION);
        SetDlgItemTextA(dialog, IDC_LABEL, "Rain, later");
        SendDlgItemMessageA(dialog, IDC_COLLECTION, CB_SELECTSTRING, (WPARAM)-1,
                            (LPARAM) "News");
        tpt::ClickButton(dialog, IDOK);
    });
    Press(page, IDC_EDIT);
    EXPECT_EQ(shownService, "Web");
    SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_SETCURSEL, 1, 0);
    Press(page, IDC_REMOVE);
    Save();
    EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini"),
              "[TPSavedSearches]\r\nx=SAVED_SEARCH,Rain\\, later,News,rain today\r\n");
    EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini.bak"), kSaved);
    EXPECT_EQ(AddOnMenu(), std::string(kMenuAsLoaded) + " | Rain, later");
}

/* A submenu whose last entry is removed is written empty, so the entry
 * does not come back at the next load; a pull-right that names a section
 * the parser is already in gets no records from it, and that section is
 * not written empty from there. */
TEST_F(SettingsWindow, EmptiedSubmenuIsWrittenButALoopIsNot)
{
    const struct {
        const char *name;
        const char *links;  /* the submenu section */
        Operation op;
        const char *linksAfter; /* the submenu section as then written */
    } cases[] = {
        {"last entry removed",
         "[LinksMenu]\r\n"
         "1=KV_GOTO_URL,Home,http://home.example/\r\n",
         {"", "Home", IDC_REMOVE, {},
          "Web search | Links > [] | About..."},
         "[LinksMenu]\r\n"},
        {"a pull-right back to the main menu",
         "[LinksMenu]\r\n"
         "1=KV_GOTO_URL,Home,http://home.example/\r\n"
         "2=TP_PULLRIGHT,Back,TPMainMenu\r\n",
         {"", "Home", IDC_EDIT, {-1, "Start", nullptr, nullptr, true},
          "Web search | Links > [Start | Back > []] | About..."},
         "[LinksMenu]\r\n"
         "1=KV_GOTO_URL,Start,http://home.example/\r\n"
         "2=TP_PULLRIGHT,Back,TPMainMenu\r\n"},
    };
    const std::string mainMenu = "[TPMainMenu]\r\n"
                                 "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
                                 "2=TP_PULLRIGHT,Links,LinksMenu\r\n"
                                 "3=ABOUT_TARNPOINT,About...\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, mainMenu + c.links));
        std::string before = MainFile();
        PressOnEntry(c.op.select, c.op.button, c.op.fields);
        Save();
        EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
        EXPECT_EQ(MainFile(), before.substr(0, before.find("[LinksMenu]")) + c.linksAfter);
        EXPECT_EQ(AddOnMenu(), c.op.menu);
    }
}

/* A settings file the system will not let the program write (here, one
 * another program holds open without sharing) is named in the status and
 * in a box, the file is left as it was, the edit stays, and the next save,
 * once the file can be written, writes what is still to write. */
TEST_F(SettingsWindow, ARefusedWriteIsReportedAndTriedAgain)
{
    const struct {
        const char *name;
        bool preference; /* else an entry of the search menu */
    } cases[] = {
        {"a menu entry", false},
        {"a preference", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
        std::string path = dir_ + "tpmain.ini";
        std::string before = MainFile();
        if (c.preference) {
            SetDlgItemTextA(Page(IDC_PRODUCT), IDC_PRODUCT, "Renamed Edition");
        } else {
            PressOnEntry("News search", IDC_EDIT, {-1, "Headlines", nullptr, nullptr, false});
        }
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const std::string told =
            "Not saved: " + path + " cannot be written (in use, read-only, or the disk full?).";
        std::vector<std::string> boxes;
        {
            tpt::DialogDriver driver([&](HWND box) {
                boxes.push_back(tpt::WindowText(box) + "|" + tpt::BoxText(box));
                tpt::ClickButton(box, IDOK);
            });
            Save();
        }
        CloseHandle(held);
        EXPECT_EQ(boxes, std::vector<std::string>{"Tarnpoint Settings|" + told});
        EXPECT_EQ(Status(), told);
        EXPECT_EQ(MainFile(), before);

        Save();
        EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
        std::string after = MainFile();
        EXPECT_TRUE(Contains(after, c.preference ? "ProductName=Renamed Edition\r\n"
                                                 : "2=OT_SEARCH_URL,Headlines,"))
            << after;
    }
}

} // namespace

/* The Menu Entry dialog shows and sets how a search service reads the
 * query: a service of the system code page is written with the word
 * "ANSI" after its suffix, one of UTF-8 (the default) without a word unless
 * its line named one, and the add-on reads each back with its encoding. A
 * link has no encoding. */
TEST_F(SettingsWindow, QueryEncodingIsShownSetAndReadBack)
{
    std::string sections = kSections;
    const std::string plainNews = "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1\r\n";
    sections.replace(sections.find(plainNews), plainNews.size(),
                     "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1,ANSI\r\n");
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, sections));

    struct Step {
        const char *select;
        int button;
        int kindIndex;    /* for an added entry; -1 for an edit */
        LRESULT shown;    /* the encoding the dialog shows */
        BOOL enabled;     /* whether it can be chosen */
        LRESULT chosen;   /* the encoding chosen */
    } steps[] = {
        {"News search", IDC_EDIT, -1, TP_QUERY_ANSI, TRUE, TP_QUERY_UTF8},
        {"Web search", IDC_EDIT, -1, TP_QUERY_UTF8, TRUE, TP_QUERY_ANSI},
        {"About...", IDC_ADD, 0, TP_QUERY_UTF8, TRUE, TP_QUERY_ANSI},
        {"Home", IDC_EDIT, -1, TP_QUERY_UTF8, FALSE, TP_QUERY_UTF8},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.select);
        SelectEntry(step.select);
        LRESULT shown = -1;
        BOOL enabled = -1;
        tpt::DialogDriver driver([&](HWND dialog) {
            shown = SendDlgItemMessageA(dialog, IDC_ENCODING, CB_GETCURSEL, 0, 0);
            if (step.kindIndex >= 0)
                FillEntry(dialog, {step.kindIndex, "Old engine", "http://old.example/?q=", "",
                                   false});
            enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_ENCODING));
            SendDlgItemMessageA(dialog, IDC_ENCODING, CB_SETCURSEL, step.chosen, 0);
            tpt::ClickButton(dialog, IDOK);
        });
        Press(Page(IDC_TREE), step.button);
        ASSERT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(shown, step.shown);
        EXPECT_EQ(enabled, step.enabled);
    }
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string after = MainFile();
    EXPECT_TRUE(Contains(after, "1=KV_SEARCH_URL,Web search,http://web.example/?q=,,ANSI\r\n"))
        << after;
    EXPECT_TRUE(
        Contains(after, "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1,UTF-8\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, "OT_SEARCH_URL,Old engine,http://old.example/?q=,,ANSI\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, kLinksKept)) << after;

    AddOnMenu();
    std::vector<std::pair<std::string, int>> read;
    for (MenuItem *item = configState.mainMenuList; item; item = item->next)
        if (item->kind == KIND_KV_SEARCH || item->kind == KIND_OT_SEARCH)
            read.push_back({item->label, item->queryEncoding});
    std::vector<std::pair<std::string, int>> expected = {{"Web search", TP_QUERY_ANSI},
                                                         {"News search", TP_QUERY_UTF8},
                                                         {"Old engine", TP_QUERY_ANSI}};
    EXPECT_EQ(read, expected);
}

/* A page service is added with its reader's address and encoding,
 * written in the menu format, and read back by the add-on; it is no search
 * service, so the current search stays where it was. */
TEST_F(SettingsWindow, PageServiceIsAddedWrittenAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    SelectEntry("News search");
    std::string kindName;
    BOOL suffixOn = TRUE, encodingOn = FALSE, appendOn = TRUE;
    tpt::DialogDriver driver([&](HWND dialog) {
        FillEntry(dialog, {kPageServiceKind, "This page", "http://reader.example/read?a=",
                           nullptr, false});
        kindName = tpt::DialogItemText(dialog, IDC_KIND);
        suffixOn = IsWindowEnabled(GetDlgItem(dialog, IDC_SUFFIX));
        encodingOn = IsWindowEnabled(GetDlgItem(dialog, IDC_ENCODING));
        appendOn = IsWindowEnabled(GetDlgItem(dialog, IDC_APPEND));
        SendDlgItemMessageA(dialog, IDC_ENCODING, CB_SETCURSEL, TP_QUERY_ANSI, 0);
        tpt::ClickButton(dialog, IDOK);
    });
    Press(Page(IDC_TREE), IDC_ADD);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(kindName, "This page, through a reader");
    EXPECT_FALSE(suffixOn);
    EXPECT_TRUE(encodingOn);
    EXPECT_FALSE(appendOn);
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string after = MainFile();
    EXPECT_TRUE(
        Contains(after, "3=OT_PAGE_URL,This page,http://reader.example/read?a=,ANSI\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, kLinksKept)) << after;

    EXPECT_EQ(AddOnMenu(), "Web search | News search | This page | - | Links > [Home] | "
                           "About... | Create Search...");
    MenuItem *page = configState.mainMenuList->next->next;
    ASSERT_EQ(page->kind, KIND_PAGE_SERVICE);
    EXPECT_STREQ(page->url, "http://reader.example/read?a=");
    EXPECT_STREQ(page->suffix, "");
    EXPECT_EQ(page->queryEncoding, TP_QUERY_ANSI);
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_STREQ(menuState.currentSearch->label, "Web search");
}

/* A keyword is shown, set and written after the encoding word; one that
 * another service carries already is kept only when the user says so. */
TEST_F(SettingsWindow, KeywordsAreSetWarnedOfAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    struct Step {
        const char *select;
        int button;
        EntryFields fields;
        std::vector<int> answers; /* to each warning, in turn */
        const char *fallback;     /* the keyword typed after a No */
    } steps[] = {
        {"Web search", IDC_EDIT, {-1, nullptr, nullptr, nullptr, true, "web"}, {}, nullptr},
        {"News search", IDC_EDIT, {-1, nullptr, nullptr, nullptr, false, "WEB"}, {IDNO}, "news"},
        {"News search", IDC_ADD, {0, "Old news", "http://old.example/?q=", "", false, "NEWS"},
         {IDYES}, nullptr},
    };
    std::vector<std::string> boxes;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.select);
        SelectEntry(step.select);
        size_t answered = 0;
        tpt::DialogDriver driver([&](HWND window) {
            if (GetDlgItem(window, IDC_KIND)) {
                FillEntry(window, step.fields);
                tpt::ClickButton(window, IDOK);
                return;
            }
            HWND owner = GetWindow(window, GW_OWNER);
            /* A message box's text is its static of id 0xFFFF. */
            boxes.push_back(tpt::DialogItemText(window, 0xFFFF));
            ASSERT_LT(answered, step.answers.size());
            int answer = step.answers[answered++];
            tpt::ClickButton(window, answer);
            if (answer == IDNO) {
                SetDlgItemTextA(owner, IDC_KEYWORD, step.fallback);
                tpt::ClickButton(owner, IDOK);
            }
        });
        Press(Page(IDC_TREE), step.button);
        EXPECT_EQ(answered, step.answers.size());
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "The keyword \"WEB\" is taken by \"Web search\" already. Where two "
                        "services share a keyword, the first in the menu wins.\n\nKeep it for "
                        "this one too?");
    EXPECT_EQ(boxes[1], "The keyword \"NEWS\" is taken by \"News search\" already. Where two "
                        "services share a keyword, the first in the menu wins.\n\nKeep it for "
                        "this one too?");
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string after = MainFile();
    EXPECT_TRUE(Contains(after, "1=KV_SEARCH_URL,Web search,http://web.example/?q=,,UTF-8,web\r\n"))
        << after;
    EXPECT_TRUE(
        Contains(after, "2=OT_SEARCH_URL,News search,http://news.example/?q=,&n=1,UTF-8,news\r\n"))
        << after;
    EXPECT_TRUE(Contains(after, "3=OT_SEARCH_URL,Old news,http://old.example/?q=,,UTF-8,NEWS\r\n"))
        << after;

    AddOnMenu();
    char text[TP_TEXT_SIZE] = "";
    GetMenuStringA(menuState.searchMenu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Web search\tweb");
    MenuItem *news =
        FindKeywordService(configState.mainMenuList, configState.collectionsList, "news", nullptr);
    ASSERT_NE(news, nullptr);
    EXPECT_STREQ(news->label, "News search") << "the first of two wins";
}

/* The Preferences page's button empties the recent searches at once, for
 * every browser; nothing needs saving for it. */
TEST_F(SettingsWindow, ClearRecentSearchesEmptiesTheListAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    configState.recentLimit = 20;
    RememberSearch("private matter");
    char list[TP_RECENT_BYTES + 2];
    ASSERT_EQ(ReadRecentSearches(list), 1);
    HWND page = Page(IDC_CLEAR_RECENT);
    Press(page, IDC_CLEAR_RECENT);
    EXPECT_EQ(ReadRecentSearches(list), 0);
    EXPECT_EQ(tpt::DialogItemText(page, IDC_CLEAR_RECENT + IDC_MESSAGE_OFFSET), "Cleared.");
    Save();
    EXPECT_EQ(Status(), "Nothing to save.");
}

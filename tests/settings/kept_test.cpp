/*
 * What a save keeps of a menu section it rewrites: comments, blank lines
 * and entries whose keyword the add-on does not know stay in front of the
 * entry they stood before, move with it, and go with it only when it is
 * removed (a comment) or pass to the entry after it (an unknown entry);
 * those at the end of the section stay at its end. Everything outside the
 * rewritten section stays byte for byte.
 */
#include <algorithm>
#include "settings_tests.h"

namespace {

const std::vector<std::string> kPrefs = {"ProductName=Kept Lines Test"};

/* The main menu as a user keeps it: sources noted above the services, a
 * blank line, an entry of a later release, and a note at the end that
 * speaks of the next section. */
const char kMainMenu[] =
    "[TPMainMenu]\r\n"
    "; Web: the address checked on the service's help page\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
    "\r\n"
    "; News: from the paper's own search form\r\n"
    "2=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
    "3=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
    "4=ABOUT_TARNPOINT,About...\r\n"
    "\r\n"
    "; The services a saved search can use:\r\n";

const char kRest[] =
    "[TPCollections]\r\n"
    "; only one\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

struct KeptCase {
    const char *name;
    const char *select;
    int button;
    EntryFields fields;   /* for a button that opens the entry dialog */
    const char *mainMenu; /* the section as the file then holds it */
    const char *addOn;    /* the menu the add-on then builds */
};

TEST_F(SettingsWindow, CommentsAndUnknownEntriesSurviveARewrite)
{
    const KeptCase cases[] = {
        {"edit a label", "News search", IDC_EDIT, {-1, "Headlines", nullptr, nullptr, false},
         "[TPMainMenu]\r\n"
         "; Web: the address checked on the service's help page\r\n"
         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "\r\n"
         "; News: from the paper's own search form\r\n"
         "2=OT_SEARCH_URL,Headlines,http://news.example/?q=,\r\n"
         "3=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
         "4=ABOUT_TARNPOINT,About...\r\n"
         "\r\n"
         "; The services a saved search can use:\r\n",
         "Web search | Headlines | About..."},
        {"remove an entry with a comment", "News search", IDC_REMOVE, {},
         "[TPMainMenu]\r\n"
         "; Web: the address checked on the service's help page\r\n"
         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "2=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
         "3=ABOUT_TARNPOINT,About...\r\n"
         "\r\n"
         "; The services a saved search can use:\r\n",
         "Web search | About..."},
        {"remove the entry after an unknown one", "About...", IDC_REMOVE, {},
         "[TPMainMenu]\r\n"
         "; Web: the address checked on the service's help page\r\n"
         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "\r\n"
         "; News: from the paper's own search form\r\n"
         "2=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
         "3=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
         "\r\n"
         "; The services a saved search can use:\r\n",
         "Web search | News search"},
        {"move down", "Web search", IDC_DOWN, {},
         "[TPMainMenu]\r\n"
         "\r\n"
         "; News: from the paper's own search form\r\n"
         "1=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
         "; Web: the address checked on the service's help page\r\n"
         "2=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "3=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
         "4=ABOUT_TARNPOINT,About...\r\n"
         "\r\n"
         "; The services a saved search can use:\r\n",
         "News search | Web search | About..."},
        {"add after the last entry", "About...", IDC_ADD,
         {0, "Books", "http://books.example/?q=", nullptr, false},
         "[TPMainMenu]\r\n"
         "; Web: the address checked on the service's help page\r\n"
         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "\r\n"
         "; News: from the paper's own search form\r\n"
         "2=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
         "3=FUTURE_KEYWORD,Something new,http://new.example/\r\n"
         "4=ABOUT_TARNPOINT,About...\r\n"
         "5=OT_SEARCH_URL,Books,http://books.example/?q=,\r\n"
         "\r\n"
         "; The services a saved search can use:\r\n",
         "Web search | News search | About... | Books"},
    };
    for (const KeptCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, std::string(kMainMenu) + kRest));
        std::string before = MainFile();
        size_t menuAt = before.find("[TPMainMenu]");
        ASSERT_NE(menuAt, std::string::npos);

        PressOnEntry(c.select, c.button, c.fields);
        Save();
        EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

        EXPECT_EQ(MainFile(), before.substr(0, menuAt) + c.mainMenu + kRest);
        EXPECT_EQ(AddOnMenu(), c.addOn);
    }
}

/* A file whose menu sections hold comments is written only where the user
 * changed something: a save after a change elsewhere leaves the sections
 * as they were, comments and blank lines included. */
TEST_F(SettingsWindow, UnchangedSectionsWithCommentsAreNotWritten)
{
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, std::string(kMainMenu) + kRest));
    std::string before = MainFile();
    HWND page = Page(IDC_LIST);
    SendDlgItemMessageA(page, IDC_LIST, LB_SETCURSEL, 0, 0);
    tpt::DialogDriver driver([&](HWND dialog) {
        FillEntry(dialog, {-1, "Web (all)", nullptr, nullptr, true});
        tpt::ClickButton(dialog, IDOK);
    });
    Press(page, IDC_EDIT);
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string expected = before;
    size_t at = expected.find("1=KV_SEARCH_URL,Web,");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 20, "1=KV_SEARCH_URL,Web (all),");
    EXPECT_EQ(MainFile(), expected);
}

/* A submenu made in the program gets its section at the end of the file,
 * after a line end of its own when the file's last line had none. */
TEST_F(SettingsWindow, NewSubmenuSectionGoesAtTheEnd)
{
    const struct {
        const char *name;
        std::string rest; /* the file after the main menu */
    } cases[] = {
        {"last line ended", kRest},
        {"last line not ended", std::string(kRest, sizeof kRest - 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kMainMenu + c.rest));
        std::string before = MainFile();
        PressOnEntry("About...", IDC_ADD, {2, "More", nullptr, nullptr, false});
        PressOnEntry("More", IDC_ADD, {1, "Weather", "http://weather.example/", nullptr, false});
        Save();
        EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

        std::string expected = before;
        size_t at = expected.find("4=ABOUT_TARNPOINT,About...\r\n");
        ASSERT_NE(at, std::string::npos);
        expected.insert(at + 28, "5=TP_PULLRIGHT,More,TPSubmenu1\r\n");
        if (c.rest.back() != '\n')
            expected += "\r\n";
        expected += "[TPSubmenu1]\r\n1=OT_GOTO_URL,Weather,http://weather.example/\r\n";
        EXPECT_EQ(MainFile(), expected);
        EXPECT_EQ(AddOnMenu(), "Web search | News search | About... | More > [Weather]");
    }
}

/* More lines than the program can keep: the sections read last keep only
 * some. Rewriting one of those would lose the rest, so that save is refused
 * and the file stays; a section kept whole is written as ever. */
TEST_F(SettingsWindow, ASectionWhoseLinesWereNotAllKeptIsNotRewritten)
{
    const int kSections = 5;
    const int kNotesEach = TPS_MAX_KEPT / (kSections - 1);
    std::string menu = "[TPMainMenu]\r\n"
                       "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n";
    std::string submenus;
    for (int n = 1; n <= kSections; n++) {
        std::string name = "Notes" + std::to_string(n);
        menu += std::to_string(n + 1) + "=TP_PULLRIGHT," + name + "," + name + "\r\n";
        submenus += "[" + name + "]\r\n";
        for (int i = 0; i < kNotesEach; i++)
            submenus += "; " + std::to_string(i) + "\r\n";
        submenus += "1=KV_GOTO_URL,Link " + std::to_string(n) + ",http://link.example/\r\n";
    }
    const struct {
        const char *select;
        bool saved;
    } cases[] = {
        {"Web search", true},
        {"Link 5", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.select);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, menu + submenus + kRest));
        std::string before = MainFile();
        PressOnEntry(c.select, IDC_EDIT, {-1, "Renamed", nullptr, nullptr, true});
        Save();
        if (c.saved) {
            EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
            EXPECT_NE(MainFile(), before);
        } else {
            EXPECT_EQ(Status(), "Not saved: [Notes5] holds more comment lines than the "
                                "program can keep; edit it in a text editor.");
            EXPECT_EQ(MainFile(), before);
        }
    }
}

/* Comments do not count against what the add-on reads of a section: a
 * section whose notes alone are longer than the add-on's buffer is edited
 * and written whole. */
TEST_F(SettingsWindow, ALongCommentedSectionIsWrittenWhole)
{
    std::string notes;
    for (int i = 0; notes.size() <= 2 * TP_SECTION_SIZE; i++)
        notes += "; a long note about the services, number " + std::to_string(i) + "\r\n";
    const std::string menu = "[TPMainMenu]\r\n" + notes +
                             "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n";
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, menu + kRest));
    std::string before = MainFile();
    PressOnEntry("Web search", IDC_EDIT, {-1, "Everything", nullptr, nullptr, true});
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string expected = before;
    size_t at = expected.find("1=KV_SEARCH_URL,Web search,");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 27, "1=KV_SEARCH_URL,Everything,");
    EXPECT_EQ(MainFile(), expected);
}

/* What the add-on reads of a section is its entries, within its buffer:
 * an entry added past that is refused, whatever the comments beside them,
 * and nothing is written. */
TEST_F(SettingsWindow, AnEntryPastTheAddOnsBufferIsRefused)
{
    std::string menu = "[TPMainMenu]\r\n";
    for (int i = 0; i < 100; i++)
        menu += "; a note that does not count, number " + std::to_string(i) + "\r\n";
    int entryBytes = 0; /* as the add-on receives them: each line ends in a zero byte */
    for (int n = 1;; n++) {
        std::string line = std::to_string(n) + "=OT_GOTO_URL,Link " + std::to_string(n) +
                           ",http://example.com/" + std::string(60, 'p');
        if (entryBytes + (int)line.size() + 1 > TP_SECTION_TEXT_LIMIT - 120)
            break;
        menu += line + "\r\n";
        entryBytes += (int)line.size() + 1;
    }
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, menu + kRest));
    std::string before = MainFile();
    const std::string longUrl = "http://example.com/" + std::string(150, 'q');
    PressOnEntry("Link 1", IDC_ADD, {1, "One too many", longUrl.c_str(), nullptr, false});
    Save();
    EXPECT_EQ(Status(), "Not saved: the add-on cannot read this many entries in [TPMainMenu].");
    EXPECT_EQ(MainFile(), before);
}

} // namespace

namespace {

std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

/* One entry added to a submenu of the shipped file: every other line comes
 * back as it was, the explicit "UTF-8" words and keywords of the services
 * and the comments among them. */
TEST_F(SettingsWindow, AnAddedEntryLeavesTheShippedLinesAsTheyWere)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string bin(path);
    bin.erase(bin.find_last_of("\\/") + 1);
    std::string before = tpt::ReadFile(bin + "..\\shipped\\tpmain.ini");
    ASSERT_NE(before.find("[TPAnyBrowser]"), std::string::npos);
    tpt::WriteFile(dir_ + "tpmain.ini", before);
    LoadDocument();
    window_ = CreateSettingsWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(window_, nullptr);

    SelectEntry("FrogFind home page");
    tpt::DialogDriver driver([](HWND dialog) {
        FillEntry(dialog, {1, "Old news", "http://old.example/", nullptr, false});
        tpt::ClickButton(dialog, IDOK);
    });
    Press(Page(IDC_TREE), IDC_ADD);
    ASSERT_EQ(driver.Seen().size(), 1u);
    Save();
    ASSERT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

    std::vector<std::string> expected = LinesOf(before);
    const std::string last = "5=OT_GOTO_URL,FrogFind &home page,http://frogfind.com/";
    auto at = std::find(expected.begin(), expected.end(), last);
    ASSERT_NE(at, expected.end());
    expected.insert(at + 1, "6=OT_GOTO_URL,Old news,http://old.example/");
    EXPECT_EQ(LinesOf(MainFile()), expected);
}

namespace {

/* The shipped settings file of that name, as the build copied it. */
std::string ShippedFile(const std::string &name)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string bin(path);
    bin.erase(bin.find_last_of("\\/") + 1);
    return tpt::ReadFile(bin + "..\\shipped\\" + name);
}

/* text with the whole line `from` (and its line end) replaced by `to`. */
std::string ReplaceLine(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from + "\r\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

/* One change saved to each section of the shipped files that Tarnpoint
 * Settings writes: the changed line is all that differs, and every other
 * byte of both files (comments, blank lines, line ends, the explicit
 * "UTF-8" words and keywords of the services) is as shipped. */
TEST_F(SettingsWindow, OneChangeToEachShippedSectionLeavesEveryOtherByte)
{
    const std::string shippedMain = ShippedFile("tpmain.ini");
    const std::string shippedSaved = ShippedFile("mytp.ini");
    ASSERT_NE(shippedMain.find("[TPCollections]\r\n"), std::string::npos)
        << "the shipped file has DOS line ends";
    ASSERT_NE(shippedSaved.find("[TPSavedSearches]\r\n"), std::string::npos);
    struct Change {
        const char *section;
        const char *select; /* the entry edited (nullptr: a preference or a saved search) */
        const char *label;  /* its new label */
        const char *from, *to; /* the line as shipped and as it must be after */
    } changes[] = {
        {"TPMainMenu", "About Tarnpoint", "A&bout this add-on...",
         "7=ABOUT_TARNPOINT,A&bout Tarnpoint...", "7=ABOUT_TARNPOINT,A&bout this add-on..."},
        {"TPAnyBrowser", "Wiby classic web search", "Wiby search",
         "2=OT_SEARCH_URL,&Wiby classic web search,http://wiby.me/?q=,,UTF-8,wiby",
         "2=OT_SEARCH_URL,Wiby search,http://wiby.me/?q=,,UTF-8,wiby"},
        {"TPNewerBrowsers", "Wikipedia main page", "Wikipedia home",
         "4=OT_GOTO_URL,Wikipedia &main page,https://en.wikipedia.org/",
         "4=OT_GOTO_URL,Wikipedia home,https://en.wikipedia.org/"},
        {"TPCollections", nullptr, "DuckDuckGo (HTTPS)",
         "3=OT_SEARCH_URL,DuckDuckGo (newer browsers),https://duckduckgo.com/?q=,,UTF-8",
         "3=OT_SEARCH_URL,DuckDuckGo (HTTPS),https://duckduckgo.com/?q=,,UTF-8"},
        {"TarnpointPrefs", nullptr, "Renamed Edition", "ProductName=Kestrava Tarnpoint",
         "ProductName=Renamed Edition"},
        {"TPSavedSearches", nullptr, "Windows 95 hints",
         "x=SAVED_SEARCH,Windows 95 tips,FrogFind (any browser),Windows 95 tips",
         "x=SAVED_SEARCH,Windows 95 hints,FrogFind (any browser),Windows 95 tips"},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.section);
        TearDown();
        SetUp();
        tpt::WriteFile(dir_ + "tpmain.ini", shippedMain);
        tpt::WriteFile(dir_ + "mytp.ini", shippedSaved);
        LoadDocument();
        window_ = CreateSettingsWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(window_, nullptr);

        bool saved = std::string(c.section) == "TPSavedSearches";
        bool preference = std::string(c.section) == "TarnpointPrefs";
        if (c.select) {
            PressOnEntry(c.select, IDC_EDIT, {-1, c.label, nullptr, nullptr, false});
        } else if (preference) {
            SetDlgItemTextA(Page(IDC_PRODUCT), IDC_PRODUCT, c.label);
        } else {
            /* A collection or a saved search: the third and the first of
             * their lists. */
            int list = saved ? IDC_SAVED_LIST : IDC_LIST;
            HWND page = Page(list);
            SendDlgItemMessageA(page, list, LB_SETCURSEL, saved ? 0 : 2, 0);
            tpt::DialogDriver driver([&](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_LABEL, c.label);
                tpt::ClickButton(dialog, IDOK);
            });
            Press(page, IDC_EDIT);
            ASSERT_EQ(driver.Seen().size(), 1u);
        }
        Save();
        ASSERT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

        std::string main = saved ? shippedMain : ReplaceLine(shippedMain, c.from, c.to);
        if (preference) {
            /* The check value follows the preferences it covers. */
            std::vector<std::string> prefs;
            size_t at = main.find("[TarnpointPrefs]\r\n") + 18;
            for (size_t end; (end = main.find("\r\n", at)) != at; at = end + 2)
                prefs.push_back(main.substr(at, end - at));
            /* The shipped line, whose value tests/menu/shipped_test.cpp
             * holds to the shipped preferences. */
            size_t ver = shippedMain.find("\r\nver=") + 2;
            std::string shippedCheck = shippedMain.substr(ver, shippedMain.find("\r\n", ver) - ver);
            main = ReplaceLine(main, shippedCheck,
                               "ver=" + std::to_string(tpt::PrefsCheckValue(prefs)));
        }
        EXPECT_EQ(MainFile(), main);
        EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini"),
                  saved ? ReplaceLine(shippedSaved, c.from, c.to) : shippedSaved);
    }
}

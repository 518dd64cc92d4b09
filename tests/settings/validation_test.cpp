/*
 * What the settings window refuses, each with its message beside the field
 * that caused it, the dialog or window staying as the user left it, and
 * nothing written meanwhile.
 */
#include "settings_tests.h"

namespace {

const std::vector<std::string> kPrefs = {"ProductName=Settings Test"};

const char kSections[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
    "2=TP_PULLRIGHT,Links,LinksMenu\r\n"
    "[LinksMenu]\r\n"
    "1=KV_GOTO_URL,Home,http://home.example/\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

const char kNotAWord[] =
    "One word of at most 15 characters, without blanks, commas, \"=\" or \"\\\".";

struct Refusal {
    const char *name;
    const char *select;
    EntryFields fields;
    int messageId;
    const char *message;
};

// Each case fills one entry dialog with a single value the add-on's file could not hold and checks
// which message field names it. A label of 256 characters and a reader address of 28 + 228 = 256
// characters are each one past the 255 that fit.
TEST_F(SettingsWindow, EntryDialogRefusesWhatTheFormatCannotKeep)
{
    std::string longLabel(256, 'x');
    std::string longReader = "http://r.example/read.php?a=" + std::string(228, 'x');
    const Refusal refusals[] = {
        {"empty label", "Web search", {0, "", "http://a.example/?q=", "", false}, IDC_LABEL_MSG,
         "Please fill this in."},
        {"label too long", "Web search", {0, longLabel.c_str(), "http://a.example/", "", false},
         IDC_LABEL_MSG, "At most 255 characters fit here."},
        {"control character", "Web search", {0, "Two\tparts", "http://a.example/", "", false},
         IDC_LABEL_MSG, "Line breaks and control characters cannot be stored."},
        {"not a web address", "Web search", {0, "Files", "ftp://a.example/", "", false},
         IDC_URL_MSG, "The address must begin with http:// or https://."},
        {"link to mail", "Home", {1, "Mail", "mailto:a@example.com", nullptr, false},
         IDC_URL_MSG, "The address must begin with http://, https:// or file://."},
        {"empty address", "Web search", {0, "Nothing", "", "", false}, IDC_URL_MSG,
         "Please fill this in."},
        {"a reader that is no web address", "Web search",
         {kPageServiceKind, "This page", "gopher://r.example/?a=", "", false}, IDC_URL_MSG,
         "The address must begin with http:// or https://."},
        {"a reader without an address", "Web search",
         {kPageServiceKind, "This page", "", "", false}, IDC_URL_MSG, "Please fill this in."},
        {"a keyword of two words", "Web search",
         {0, "Books", "http://b.example/?q=", "", false, "b k"}, IDC_KEYWORD_MSG, kNotAWord},
        {"a keyword with an equals sign", "Web search",
         {0, "Books", "http://b.example/?q=", "", false, "b=k"}, IDC_KEYWORD_MSG, kNotAWord},
        {"a keyword too long", "Web search",
         {0, "Books", "http://b.example/?q=", "", false, "sixteen_bytes_xx"}, IDC_KEYWORD_MSG,
         kNotAWord},
        {"a reader's address too long", "Web search",
         {kPageServiceKind, "This page", longReader.c_str(), nullptr, false}, IDC_URL_MSG,
         "At most 255 characters fit here."},
    };
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    std::string before = MainFile();
    // The same window serves every case. Each refusal is cancelled, so no case leaves a change
    // behind for the next one.
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        SelectEntry(r.select);
        std::string shown;
        bool stayed = false;
        tpt::DialogDriver driver([&](HWND dialog) {
            FillEntry(dialog, r.fields);
            // OK is sent as a command rather than clicked, so the refusal can be read while the
            // dialog is still open. Cancel then closes it, which lets Press return.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDOK));
            stayed = IsWindowVisible(dialog) != FALSE;
            shown = tpt::DialogItemText(dialog, r.messageId);
            tpt::ClickButton(dialog, IDCANCEL);
        });
        Press(Page(IDC_TREE), IDC_ADD);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(shown, r.message);
    }
    /* A file link is a link like any other. */
    SelectEntry("Home");
    tpt::DialogDriver driver([](HWND dialog) {
        FillEntry(dialog, {1, "Notes", "file://C:/notes.html", nullptr, false});
        tpt::ClickButton(dialog, IDOK);
    });
    Press(Page(IDC_TREE), IDC_ADD);
    Save();
    // Notes ends up in the Links submenu after Home, and the add-on reads the saved file with the
    // new entry in it.
    EXPECT_EQ(AddOnMenu(), "Web search | Links > [Home | Notes]");
    (void)before;
}

/* A pull-right whose submenu would lie deeper than the add-on reads, and an
 * entry past the 256 command ids, are refused at the kind. */
TEST_F(SettingsWindow, EntryDialogRefusesTooDeepAndTooMany)
{
    // The main menu holds a pull-right to S2, each S2 to S7 holds one to the next, and S8 ends the
    // chain. That gives eight levels, so a pull-right added beside "Deepest" would open a ninth.
    std::string deep = "[TPMainMenu]\r\n1=TP_PULLRIGHT,L2,S2\r\n";
    for (int level = 2; level < 8; level++)
        deep += "[S" + std::to_string(level) + "]\r\n1=TP_PULLRIGHT,L" +
                std::to_string(level + 1) + ",S" + std::to_string(level + 1) + "\r\n";
    deep += "[S8]\r\n1=KV_GOTO_URL,Deepest,http://deep.example/\r\n";
    std::string many = "[TPMainMenu]\r\n";
    // The main menu fills all 256 command ids with separators and there is no collections section,
    // so one more entry of any kind would be the 257th.
    for (int i = 1; i <= 256; i++)
        many += std::to_string(i) + "=TP_SEPARATOR\r\n";
    struct Case {
        const char *name;
        std::string sections;
        const char *select;
        int kindIndex;
        const char *message;
    } cases[] = {
        {"nesting", deep, "Deepest", 2,
         "Submenus nest at most 8 deep; the add-on would not read this one."},
        {"command ids", many, "-- Separator", 3,
         "The menu and the search services hold 256 entries, all the add-on can number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own file, so the folder, registry sandbox and window are made again
        // before the case opens it.
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(kPrefs, c.sections));
        SelectEntry(c.select);
        std::string shown;
        bool stayed = false;
        tpt::DialogDriver driver([&](HWND dialog) {
            // Only the kind is chosen: the refusal comes from the kind field, before the label or
            // address would matter.
            FillEntry(dialog, {c.kindIndex, "New", nullptr, nullptr, false});
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDOK));
            stayed = IsWindowVisible(dialog) != FALSE;
            shown = tpt::DialogItemText(dialog, IDC_KIND_MSG);
            tpt::ClickButton(dialog, IDCANCEL);
        });
        Press(Page(IDC_TREE), IDC_ADD);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(shown, c.message);
        std::string before = MainFile();
        // "Nothing to save." shows that the cancelled dialog left no pending change, and the
        // unchanged file shows that nothing was written.
        Save();
        EXPECT_EQ(Status(), "Nothing to save.");
        EXPECT_EQ(MainFile(), before);
    }
}

/* A preference that cannot be kept stops the whole save: the message shows
 * beside the field and the file stays as it was. */
TEST_F(SettingsWindow, PreferenceMessagesStopTheSave)
{
    struct Case {
        int id;
        const char *value;
        const char *message;
    } cases[] = {
        {IDC_DEFAULT_URL, "nowhere", "The address must begin with http:// or https://."},
        {IDC_BUTTON_WIDTH, "wide", "Give a width in pixels, from 0 to 999."},
        {IDC_PRODUCT, "", "Please fill this in."},
        {IDC_HTTPS_READER, "ftp://r.example/?a=", "The address must begin with http:// or https://."},
        {IDC_RECENT_LIMIT, "51", "Give the number of searches to keep, from 0 to 50."},
    };
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections));
    std::string before = MainFile();
    HWND page = Page(IDC_BUTTON_WIDTH);
    // Each case puts one bad value in one field and restores that field afterwards, so the save
    // that ends the test carries only the logo change.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        char original[256] = "";
        GetDlgItemTextA(page, c.id, original, sizeof original);
        // Setting the logo gives the page a valid pending change. Without it a save could report
        // nothing to save instead of refusing because of the bad field.
        SetDlgItemTextA(page, IDC_LOGO, "TP_LOGO_GREEN");
        SetDlgItemTextA(page, c.id, c.value);
        Save();
        EXPECT_EQ(Status(), "Not saved: see the message beside the field.");
        // Each field's message sits at its own control id plus IDC_MESSAGE_OFFSET.
        EXPECT_EQ(tpt::DialogItemText(page, c.id + IDC_MESSAGE_OFFSET), c.message);
        /* The preferences page is the one shown. */
        EXPECT_TRUE(GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE);
        // A refused save switches to the preferences page, even though nothing here leaves the
        // tree page shown.
        EXPECT_FALSE(GetWindowLongA(Page(IDC_TREE), GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(MainFile(), before);
        SetDlgItemTextA(page, c.id, original);
    }
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    // A successful save clears the message left by the first refused case.
    EXPECT_EQ(tpt::DialogItemText(page, IDC_DEFAULT_URL + IDC_MESSAGE_OFFSET), "");
    AddOnMenu();
    EXPECT_STREQ(configState.logoResourceName, "TP_LOGO_GREEN");
}

/* A saved search that the add-on could not search with is refused beside
 * the service, and the file is not touched. */
TEST_F(SettingsWindow, SavedSearchRefusals)
{
    // The Long service's prefix is 20 + 220 + 3 = 243 characters, so a short query is enough to
    // push the search address past 255.
    std::string longPrefix = "http://long.example/" + std::string(220, 'p') + "?q=";
    std::string sections = std::string(kSections) + "2=OT_SEARCH_URL,Long," + longPrefix + ",\r\n";
    const char saved[] = "[TPSavedSearches]\r\nx=SAVED_SEARCH,Rain,Web,rain\r\n";
    struct Case {
        const char *name;
        const char *label;
        const char *service;
        const char *query;
        int messageId;
        const char *message;
    } cases[] = {
        {"empty query", "Rain", "Web", "", IDC_QUERY_MSG, "Please fill this in."},
        {"address too long", "Rain", "Long", "%%%%%%%%%%%%", IDC_COLLECTION_MSG,
         "The search address would be longer than 255 characters."},
    };
    // The third argument writes mytp.ini with a single saved search, "Rain", which is entry 0 in
    // the list.
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, sections, saved));
    HWND page = Page(IDC_SAVED_LIST);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reselected on every pass, because the edit dialog works on the list's current entry.
        SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_SETCURSEL, 0, 0);
        std::string shown;
        bool stayed = false;
        tpt::DialogDriver driver([&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_LABEL, c.label);
            SendDlgItemMessageA(dialog, IDC_COLLECTION, CB_SELECTSTRING, (WPARAM)-1,
                                (LPARAM)c.service);
            SetDlgItemTextA(dialog, IDC_QUERY, c.query);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, IDOK));
            stayed = IsWindowVisible(dialog) != FALSE;
            shown = tpt::DialogItemText(dialog, c.messageId);
            tpt::ClickButton(dialog, IDCANCEL);
        });
        Press(page, IDC_EDIT);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(shown, c.message);
    }
    Save();
    EXPECT_EQ(Status(), "Nothing to save.");
    // The saved-searches file is compared byte for byte, since neither refusal may touch it.
    EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini"), saved);
}

} // namespace

/* Ten saved searches that nearly fill the section: one of them made longer
 * (a label of commas, which the file doubles) would no longer fit. */
TEST_F(SettingsWindow, SavedSearchThatOverflowsTheSectionIsRefused)
{
    // Each saved line is 15 + 255 + 5 + 230 + 2 = 507 characters, so ten of them plus the
    // 19-character header make 5089. The labels use a different letter per line, so no two are
    // alike.
    std::string query(230, 'q');
    std::string saved = "[TPSavedSearches]\r\n";
    for (int i = 0; i < 10; i++)
        saved += "x=SAVED_SEARCH," + std::string(255, (char)('a' + i)) + ",Web," + query + "\r\n";
    ASSERT_NO_FATAL_FAILURE(Open(kPrefs, kSections, saved.c_str()));
    HWND page = Page(IDC_SAVED_LIST);
    ASSERT_EQ(SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_GETCOUNT, 0, 0), 10);
    SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_SETCURSEL, 0, 0);
    // The 255 commas are written doubled, 510 characters in place of the 255-letter label. That
    // adds 255 to the section, which then no longer fits.
    std::string commas(255, ','), shown;
    tpt::DialogDriver driver([&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_LABEL, commas.c_str());
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     (LPARAM)GetDlgItem(dialog, IDOK));
        // Unlike the other cases, the overflow is reported beside the service field, not the
        // label.
        shown = tpt::DialogItemText(dialog, IDC_COLLECTION_MSG);
        tpt::ClickButton(dialog, IDCANCEL);
    });
    Press(page, IDC_EDIT);
    EXPECT_EQ(shown, "The saved searches would no longer fit the file's section.");
    Save();
    EXPECT_EQ(Status(), "Nothing to save.");
    // The refused edit is cancelled, so the next save finds nothing to write and the file keeps
    // its ten lines unchanged.
    EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini"), saved);
}

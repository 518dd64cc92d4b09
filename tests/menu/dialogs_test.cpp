/*
 * The About, Create Search, Select Search and Edit Search dialogs, driven
 * as a user drives them from the test's own thread: fields filled, buttons
 * pressed, and the menu, the saved-search chain and the file checked after.
 */
#include "menufixture.h"
#include "resources/resource.h"

static const char kMenu[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,&x=1\r\n"
    "2=ABOUT_TARNPOINT,About\r\n"
    "3=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "4=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
    "5=TP_SAVED_SEARCHES_HERE\r\n";

static const char kCollections[] =
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,&c=1\r\n"
    "2=OT_SEARCH_URL,Web pages,http://pages.example/?q=,&p=2\r\n"
    "3=OT_SEARCH_URL,News,http://news.example/?q=,\r\n";

static const char kSaved[] =
    "[TPSavedSearches]\r\n"
    "x=SAVED_SEARCH,Weather today,News,weather\r\n"
    "x=SAVED_SEARCH,Weather,Web pages,rain\r\n";

static const int kCreate = 2, kEdit = 3; /* main menu positions of the two */

class MenuDialogs : public MenuTest {
  protected:
    void Prepare(const std::string &collections, const char *saved)
    {
        WriteMain("ProductName=Tarn Test Edition", kMenu + collections);
        if (saved)
            WriteSaved(saved);
        menu_ = Build();
        ASSERT_NE(menuState.savedSearchAnchor, nullptr);
    }
    /* Chooses a menu entry the way the popup does. */
    int Choose(int position)
    {
        int id = (int)GetMenuItemID(menu_, position);
        return CarryOutMenuCommand(bar_.host, id);
    }
    /* The texts of a combo box or list box, in their order. */
    static std::vector<std::string> Entries(HWND dialog, int id, UINT countMsg, UINT textMsg)
    {
        std::vector<std::string> out;
        int count = (int)SendDlgItemMessageA(dialog, id, countMsg, 0, 0);
        for (int i = 0; i < count; i++) {
            char text[256] = "";
            SendDlgItemMessageA(dialog, id, textMsg, i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }
    static std::vector<std::string> ComboEntries(HWND dialog)
    {
        return Entries(dialog, TP_ID_COLLECTION, CB_GETCOUNT, CB_GETLBTEXT);
    }
    static std::vector<std::string> ListEntries(HWND dialog)
    {
        return Entries(dialog, TP_ID_SAVED_LIST, LB_GETCOUNT, LB_GETTEXT);
    }
    static void Fill(HWND dialog, const char *label, const char *collection, const char *query)
    {
        SetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, label);
        SendDlgItemMessageA(dialog, TP_ID_COLLECTION, CB_SETCURSEL,
                            SendDlgItemMessageA(dialog, TP_ID_COLLECTION, CB_FINDSTRINGEXACT,
                                                (WPARAM)-1, (LPARAM)collection),
                            0);
        SetDlgItemTextA(dialog, TP_ID_QUERY, query);
    }
    /* Presses OK at once and says whether the dialog is still up. */
    static bool OkKeepsItOpen(HWND dialog)
    {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     (LPARAM)GetDlgItem(dialog, IDOK));
        return IsWindowVisible(dialog) != FALSE;
    }
    /* What a refusal box showed, and the dialog behind it at that time. */
    struct Refusal {
        std::string caption;
        std::string text;
        bool ownedByTheDialog;
        std::string labelBehind;
    };
    /* Drives Create Search, or Edit Search on the first saved search of
     * Select Search, when OK is refused with a box: fill sets the fields
     * and OK is pressed; each box is read and closed, and OK is pressed
     * again, until the tries-th box, after which last acts on the dialog.
     * Returns the driver, which records into refusals_. */
    std::unique_ptr<tpt::DialogDriver> DriveRefusals(const std::string &caption,
                                                     std::function<void(HWND)> fill, int tries,
                                                     std::function<void(HWND)> last)
    {
        refusals_.clear();
        dialog_ = nullptr;
        return std::unique_ptr<tpt::DialogDriver>(new tpt::DialogDriver([=](HWND window) {
            std::string title = tpt::WindowText(window);
            if (title == "Select Search") {
                SendDlgItemMessageA(window, TP_ID_SAVED_LIST, LB_SETCURSEL, 0, 0);
                tpt::ClickButton(window, IDOK);
            } else if (title == caption) {
                dialog_ = window;
                fill(window);
                tpt::ClickButton(window, IDOK);
            } else {
                HWND owner = GetWindow(window, GW_OWNER);
                refusals_.push_back({title, tpt::BoxText(window), owner && owner == dialog_,
                                     tpt::DialogItemText(owner, TP_ID_SEARCH_LABEL)});
                tpt::ClickButton(window, IDOK);
                /* Posted after the box's OK, so the dialog sees it once the
                 * box is gone. */
                if ((int)refusals_.size() < tries)
                    tpt::ClickButton(owner, IDOK);
                else
                    last(owner);
            }
        }));
    }
    /* Every refusal seen was this text in a box of the product's owned by
     * the dialog, with the label still there behind it. */
    void ExpectRefusals(size_t count, const char *text, const std::string &label)
    {
        ASSERT_EQ(refusals_.size(), count);
        for (const Refusal &r : refusals_) {
            EXPECT_EQ(r.caption, "Tarn Test Edition");
            EXPECT_EQ(r.text, text);
            EXPECT_TRUE(r.ownedByTheDialog);
            EXPECT_EQ(r.labelBehind, label);
        }
    }
    static void Cancel(HWND dialog) { tpt::ClickButton(dialog, IDCANCEL); }
    HMENU menu_ = nullptr;
    AddressBar bar_;
    std::vector<Refusal> refusals_;
    HWND dialog_ = nullptr;
};

/* What the refusals say: why, and what the user can do. */
static const char kUrlTooLong[] =
    "The search address of this question would be too long to save. "
    "Shorten the question, or choose another search service.";
static const char kNewSearchTooLarge[] =
    "This saved search does not fit into the saved-searches file. "
    "Remove a saved search with Edit Search, or shorten the label or the question of this one.";
static const char kChangeTooLarge[] =
    "This change does not fit into the saved-searches file. "
    "Remove another saved search, or shorten the label or the question.";
static const char kNotWritten[] =
    "The saved searches could not be written: the disk may be full, or the file read-only "
    "or in use. Nothing was changed; make room and press OK again.";
static const char kNoRoom[] =
    "The search menu has no room for another entry. Remove a saved search with Edit Search, "
    "then close every browser window before you create this one.";

TEST_F(MenuDialogs, AboutShowsTheProductName)
{
    Prepare(kCollections, nullptr);
    std::string caption, product, version;
    tpt::DialogDriver driver([&](HWND dialog) {
        caption = tpt::WindowText(dialog);
        product = tpt::DialogItemText(dialog, TP_ID_PRODUCT_NAME);
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Choose(1), 1);
    EXPECT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(product, "Tarn Test Edition");
}

struct CreateCase {
    const char *label;
    const char *collection;
    const char *query;
    int kind;
    const char *url;
    const char *line; /* as the file then holds it */
};

/* A new saved search goes to the end of the saved-search menu and of the
 * chain with the next free id, and into the file at once. The query is kept
 * as typed; only the URL carries it encoded. A label that is already taken
 * is accepted. */
TEST_F(MenuDialogs, CreateSearchAddsToTheMenuTheChainAndTheFile)
{
    const CreateCase cases[] = {
        {"Cheap flights", "News", "flights, cheap", KIND_OT_GOTO,
         "http://news.example/?q=flights%2C+cheap",
         "x=SAVED_SEARCH,Cheap flights,News,flights\\, cheap"},
        {"Weather", "Web", "sun & rain", KIND_KV_GOTO, "http://web.example/?q=sun+%26+rain&c=1",
         "x=SAVED_SEARCH,Weather,Web,sun & rain"},
    };
    Prepare(kCollections, kSaved);
    std::string expectedMenu = tpt::DescribeMenu(menu_);
    std::vector<std::string> expectedChain = mt::Chain();
    std::string expectedFile = "[TPSavedSearches]\r\n"
                               "x=SAVED_SEARCH,Weather today,News,weather\r\n"
                               "x=SAVED_SEARCH,Weather,Web pages,rain\r\n";
    int id = configState.commandIdCounter + TP_FIRST_COMMAND_ID;
    for (const CreateCase &c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> entries;
        std::string selected, product;
        tpt::DialogDriver driver([&](HWND dialog) {
            entries = ComboEntries(dialog);
            selected = tpt::DialogItemText(dialog, TP_ID_COLLECTION);
            product = tpt::DialogItemText(dialog, TP_ID_PRODUCT_NAME);
            Fill(dialog, c.label, c.collection, c.query);
            tpt::ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(Choose(kCreate), 1);
        EXPECT_EQ(entries, (std::vector<std::string>{"Web", "Web pages", "News"}));
        /* Selecting the first label from the second entry on finds the later
         * "Web pages" first. */
        EXPECT_EQ(selected, "Web pages");
        EXPECT_EQ(product, "Tarn Test Edition");

        expectedMenu += " | " + std::string(c.label) + " " + std::to_string(id);
        expectedChain.push_back(std::to_string(c.kind) + ":" + c.label);
        expectedFile += std::string(c.line) + "\r\n";
        EXPECT_EQ(tpt::DescribeMenu(menu_), expectedMenu);
        EXPECT_EQ(mt::Chain(), expectedChain);
        EXPECT_EQ(SavedFile(), expectedFile);
        MenuItem *item = configState.commandTable[id - TP_FIRST_COMMAND_ID];
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->url, c.url);
        EXPECT_STREQ(item->query, c.query);
        EXPECT_STREQ(item->collectionLabel, c.collection);
        EXPECT_EQ(item->ownerMenu, menu_);
        id++;
    }
}

/* OK does nothing and says nothing while a field is empty: the dialog stays
 * up with what was typed. */
TEST_F(MenuDialogs, CreateSearchWithAnEmptyFieldStaysOpenSilently)
{
    Prepare(kCollections, kSaved);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    std::string fileBefore = SavedFile();
    struct Case {
        const char *label;
        const char *query;
    } cases[] = {{"", "q"}, {"Label", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.label) + "/" + c.query);
        bool stayed = false;
        std::string label;
        tpt::DialogDriver driver([&](HWND dialog) {
            Fill(dialog, c.label, "News", c.query);
            stayed = OkKeepsItOpen(dialog);
            label = tpt::DialogItemText(dialog, TP_ID_SEARCH_LABEL);
            tpt::ClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(Choose(kCreate), 1);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(driver.Seen().size(), 1u); /* no box */
        EXPECT_EQ(mt::Chain().size(), 2u);
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(SavedFile(), fileBefore);
    }
}

struct RefusalCase {
    const char *name;
    std::string label;
    const char *collection;
    std::string query;
    const char *text;
};

/* A saved search that could not be kept whole (its URL longer than a saved
 * search holds, or the file's section overflowing) is refused with a box
 * owned by the dialog that says why and what to do. The dialog stays up
 * with what was typed, refuses the same again, and takes the search once
 * the user has done what the box said. */
TEST_F(MenuDialogs, CreateSearchSaysWhyItCannotKeepASearch)
{
    std::string longPrefix = "http://long.example/" + std::string(200, 'p') + "?q=";
    std::string fittingQuery(10, '%'), longQuery(11, '%');
    std::string collections = std::string(kCollections) + "4=OT_SEARCH_URL,Long," +
                              longPrefix + ",xy\r\n";
    /* Saved searches that leave the section only a little room. */
    std::string saved = "[TPSavedSearches]\r\n";
    for (int i = 0; i < 22; i++)
        saved += "x=SAVED_SEARCH," + std::string(200, 'a' + i) + ",News,q\r\n";
    Prepare(collections, saved.c_str());
    int savedCount = (int)mt::Chain().size();
    ASSERT_EQ(savedCount, 22);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    std::string fileBefore = SavedFile();
    const RefusalCase cases[] = {
        {"URL too long", "Label", "Long", longQuery, kUrlTooLong},
        {"section full", std::string(200, 'z'), "News", "q", kNewSearchTooLarge},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto driver = DriveRefusals(
            "Create Search",
            [&](HWND dialog) { Fill(dialog, c.label.c_str(), c.collection, c.query.c_str()); },
            2, Cancel);
        EXPECT_EQ(Choose(kCreate), 1);
        ExpectRefusals(2, c.text, c.label);
        EXPECT_EQ((int)mt::Chain().size(), savedCount);
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(SavedFile(), fileBefore);
    }
    /* Told the section is full, the user shortens the label. */
    {
        auto driver = DriveRefusals(
            "Create Search",
            [&](HWND dialog) { Fill(dialog, std::string(200, 'z').c_str(), "News", "q"); }, 1,
            [](HWND dialog) {
                SetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, "Short");
                tpt::ClickButton(dialog, IDOK);
            });
        EXPECT_EQ(Choose(kCreate), 1);
        ExpectRefusals(1, kNewSearchTooLarge, std::string(200, 'z'));
        ASSERT_EQ((int)mt::Chain().size(), savedCount + 1);
        EXPECT_EQ(mt::Chain().back(), "103:Short");
        EXPECT_EQ(SavedFile(), fileBefore + "x=SAVED_SEARCH,Short,News,q\r\n");
    }
    /* The same long service takes a query that just fits. */
    tpt::DialogDriver driver([&](HWND dialog) {
        Fill(dialog, "Fits", "Long", fittingQuery.c_str());
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Choose(kCreate), 1);
    ASSERT_EQ((int)mt::Chain().size(), savedCount + 2);
    EXPECT_EQ(strlen(mt::Item("Fits")->url), 255u);
}

/* With every command id handed out, Create Search refuses with a box that
 * says so: no record outside 7551..7806 is ever made. */
TEST_F(MenuDialogs, CreateSearchWithAFullCommandTableSaysSo)
{
    std::string menu = kMenu;
    for (int i = 0; i < 248; i++)
        menu += "s=TP_SEPARATOR\r\n";
    WriteMain("ProductName=Tarn Test Edition", menu + kCollections);
    menu_ = Build();
    ASSERT_EQ(configState.commandIdCounter, TP_COMMAND_TABLE_SIZE);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    auto driver = DriveRefusals(
        "Create Search", [](HWND dialog) { Fill(dialog, "One more", "News", "q"); }, 2, Cancel);
    EXPECT_EQ(Choose(kCreate), 1);
    ExpectRefusals(2, kNoRoom, "One more");
    EXPECT_TRUE(mt::Chain().empty());
    EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
    EXPECT_EQ(configState.commandIdCounter, TP_COMMAND_TABLE_SIZE);
}

/* No collection to search with: the dialog closes and nothing is made. */
TEST_F(MenuDialogs, CreateSearchWithoutCollectionsClosesWithoutCreating)
{
    Prepare("", nullptr);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    bool stayed = true;
    tpt::DialogDriver driver([&](HWND dialog) {
        Fill(dialog, "Label", "", "q");
        stayed = OkKeepsItOpen(dialog);
    });
    EXPECT_EQ(Choose(kCreate), 1);
    EXPECT_FALSE(stayed);
    EXPECT_TRUE(mt::Chain().empty());
    EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
    EXPECT_EQ(SavedFile(), "");
}

/* Edit Search opens with the picked saved search filled in; OK changes its
 * entry in place, kind and URL following the new service. */
TEST_F(MenuDialogs, EditSearchChangesTheEntryInPlace)
{
    Prepare(kCollections, kSaved);
    MenuItem *item = mt::Item("Weather today");
    int id = item->commandId;
    std::vector<std::string> listed;
    std::string label, query, collection;
    tpt::DialogDriver driver([&](HWND dialog) {
        std::string caption = tpt::WindowText(dialog);
        if (caption == "Select Search") {
            listed = ListEntries(dialog);
            SendDlgItemMessageA(dialog, TP_ID_SAVED_LIST, LB_SETCURSEL, 0, 0);
            tpt::ClickButton(dialog, IDOK);
        } else if (caption == "Edit Search") {
            label = tpt::DialogItemText(dialog, TP_ID_SEARCH_LABEL);
            query = tpt::DialogItemText(dialog, TP_ID_QUERY);
            collection = tpt::DialogItemText(dialog, TP_ID_COLLECTION);
            Fill(dialog, "Forecast", "Web", "weather, tomorrow");
            tpt::ClickButton(dialog, IDOK);
        }
    });
    EXPECT_EQ(Choose(kEdit), 1);
    ASSERT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(listed, (std::vector<std::string>{"Weather today", "Weather"}));
    EXPECT_EQ(label, "Weather today");
    EXPECT_EQ(query, "weather");
    EXPECT_EQ(collection, "News");
    EXPECT_EQ(menuState.editingItem, nullptr);
    EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"102:Forecast", "103:Weather"}));
    EXPECT_EQ(item->commandId, id);
    EXPECT_STREQ(item->url, "http://web.example/?q=weather%2C+tomorrow&c=1");
    EXPECT_STREQ(item->query, "weather, tomorrow");
    EXPECT_EQ(item->collection, configState.collectionsList);
    EXPECT_EQ(tpt::DescribeMenu(menu_), "Web search 7551 | About 7552 | Create Search... 7553 | "
                                   "Edit Search... 7554 | Forecast 7559 | Weather 7560");
    EXPECT_EQ(SavedFile(), "[TPSavedSearches]\r\n"
                           "x=SAVED_SEARCH,Forecast,Web,weather\\, tomorrow\r\n"
                           "x=SAVED_SEARCH,Weather,Web pages,rain\r\n");
}

/* Remove takes the entry out of the menu at once and the line out of the
 * file; the record leaves the chain once Select Search has returned. */
TEST_F(MenuDialogs, EditSearchRemovesTheSavedSearch)
{
    Prepare(kCollections, kSaved);
    std::string menuDuring;
    std::vector<std::string> chainDuring;
    tpt::DialogDriver driver([&](HWND dialog) {
        std::string caption = tpt::WindowText(dialog);
        if (caption == "Select Search") {
            SendDlgItemMessageA(dialog, TP_ID_SAVED_LIST, LB_SETCURSEL, 0, 0);
            tpt::ClickButton(dialog, IDOK);
        } else if (caption == "Edit Search") {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(TP_ID_REMOVE, BN_CLICKED),
                         (LPARAM)GetDlgItem(dialog, TP_ID_REMOVE));
            menuDuring = tpt::DescribeMenu(menu_);
            chainDuring = mt::Chain();
        }
    });
    EXPECT_EQ(Choose(kEdit), 1);
    EXPECT_EQ(menuDuring, "Web search 7551 | About 7552 | Create Search... 7553 | "
                          "Edit Search... 7554 | Weather 7560");
    EXPECT_EQ(chainDuring, (std::vector<std::string>{"113:Weather today", "103:Weather"}));
    EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"103:Weather"}));
    EXPECT_EQ(configState.commandTable[7559 - TP_FIRST_COMMAND_ID], nullptr);
    EXPECT_EQ(SavedFile(), "[TPSavedSearches]\r\nx=SAVED_SEARCH,Weather,Web pages,rain\r\n");
}

/* The picked entry is found again by its label's beginning: choosing
 * "Weather" opens the earlier "Weather today". Closing Edit Search by any
 * button closes Select Search too. */
TEST_F(MenuDialogs, SelectSearchPicksByLabelPrefix)
{
    Prepare(kCollections, kSaved);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    std::string fileBefore = SavedFile();
    std::string label;
    tpt::DialogDriver driver([&](HWND dialog) {
        std::string caption = tpt::WindowText(dialog);
        if (caption == "Select Search") {
            SendDlgItemMessageA(dialog, TP_ID_SAVED_LIST, LB_SETCURSEL, 1, 0);
            tpt::ClickButton(dialog, IDOK);
        } else if (caption == "Edit Search") {
            label = tpt::DialogItemText(dialog, TP_ID_SEARCH_LABEL);
            tpt::ClickButton(dialog, IDCANCEL);
        }
    });
    EXPECT_EQ(Choose(kEdit), 1);
    EXPECT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(label, "Weather today");
    EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
    EXPECT_EQ(SavedFile(), fileBefore);
}

/* OK on an empty list closes Select Search without opening Edit Search. */
TEST_F(MenuDialogs, SelectSearchWithNothingSavedOpensNoEditor)
{
    Prepare(kCollections, nullptr);
    tpt::DialogDriver driver([&](HWND dialog) { tpt::ClickButton(dialog, IDOK); });
    EXPECT_EQ(Choose(kEdit), 1);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_FALSE(IsWindow(driver.Seen()[0]));
}

/* Edit Search closes and changes nothing for an empty field. */
TEST_F(MenuDialogs, EditSearchWithAnEmptyFieldClosesAndKeepsTheSavedSearch)
{
    Prepare(kCollections, kSaved);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    std::string fileBefore = SavedFile();
    struct EditRefusal {
        const char *label;
        const char *query;
    } cases[] = {{"", "q"}, {"Label", ""}};
    for (const EditRefusal &c : cases) {
        SCOPED_TRACE(std::string(c.label) + "/" + c.query);
        int stayed = -1;
        tpt::DialogDriver driver([&](HWND dialog) {
            std::string caption = tpt::WindowText(dialog);
            if (caption == "Select Search") {
                SendDlgItemMessageA(dialog, TP_ID_SAVED_LIST, LB_SETCURSEL, 0, 0);
                tpt::ClickButton(dialog, IDOK);
            } else if (caption == "Edit Search") {
                Fill(dialog, c.label, "Web", c.query);
                stayed = OkKeepsItOpen(dialog);
                if (stayed)
                    tpt::ClickButton(dialog, IDCANCEL);
            }
        });
        EXPECT_EQ(Choose(kEdit), 1);
        EXPECT_EQ(stayed, 0);
        EXPECT_EQ(driver.Seen().size(), 2u); /* no box */
        EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"103:Weather today", "103:Weather"}));
        EXPECT_STREQ(mt::Item("Weather today")->query, "weather");
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(SavedFile(), fileBefore);
    }
}

/* A change that a saved search cannot hold (a URL too long, a file section
 * that would overflow) is refused with a box owned by the dialog that says
 * why; Edit Search stays up with what was typed, and takes the change once
 * the user has done what the box said. */
TEST_F(MenuDialogs, EditSearchSaysWhyItCannotTakeAChange)
{
    std::string collections = std::string(kCollections) + "4=OT_SEARCH_URL,Long,http://" +
                              std::string(240, 'p') + ",\r\n";
    /* After the two saved searches, lines that leave the section only a
     * little room. */
    std::string saved = kSaved;
    for (int i = 0; i < 22; i++)
        saved += "x=SAVED_SEARCH," + std::string(200, 'a' + i) + ",News,q\r\n";
    Prepare(collections, saved.c_str());
    std::vector<std::string> chainBefore = mt::Chain();
    ASSERT_EQ(chainBefore.size(), 24u);
    std::string menuBefore = tpt::DescribeMenu(menu_);
    std::string fileBefore = SavedFile();
    const RefusalCase cases[] = {
        {"URL too long", "Label", "Long", "0123456789abcdef", kUrlTooLong},
        {"section full", std::string(200, 'z'), "News", "weather", kChangeTooLarge},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto driver = DriveRefusals(
            "Edit Search",
            [&](HWND dialog) { Fill(dialog, c.label.c_str(), c.collection, c.query.c_str()); },
            2, Cancel);
        EXPECT_EQ(Choose(kEdit), 1);
        ExpectRefusals(2, c.text, c.label);
        EXPECT_EQ(mt::Chain(), chainBefore);
        EXPECT_STREQ(mt::Item("Weather today")->query, "weather");
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(SavedFile(), fileBefore);
    }
    /* Told the change does not fit, the user shortens the label. */
    auto driver = DriveRefusals(
        "Edit Search",
        [&](HWND dialog) { Fill(dialog, std::string(200, 'z').c_str(), "News", "rain"); }, 1,
        [](HWND dialog) {
            SetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, "Rain");
            tpt::ClickButton(dialog, IDOK);
        });
    EXPECT_EQ(Choose(kEdit), 1);
    ExpectRefusals(1, kChangeTooLarge, std::string(200, 'z'));
    EXPECT_EQ(mt::Chain().front(), "103:Rain");
    EXPECT_STREQ(mt::Item("Rain")->query, "rain");
    std::string fileAfter = fileBefore;
    const std::string oldLine = "x=SAVED_SEARCH,Weather today,News,weather";
    fileAfter.replace(fileAfter.find(oldLine), oldLine.size(), "x=SAVED_SEARCH,Rain,News,rain");
    EXPECT_EQ(SavedFile(), fileAfter);
}

/* A saved-searches file the system will not let the add-on write (another
 * program holds it open, or it is read-only) refuses each change with a box
 * owned by the dialog, which stays up with what was typed: the file, the
 * chain and the menu stay as they were, and nothing is left beside the
 * file. Once the file can be written, the same dialog saves. */
TEST_F(MenuDialogs, AFileThatCannotBeWrittenRefusesEveryChange)
{
    Prepare(kCollections, kSaved);
    const std::string path = configState.savedSearches.path;
    const std::string fileBefore = SavedFile();
    const std::string menuBefore = tpt::DescribeMenu(menu_);
    const std::vector<std::string> chainBefore = mt::Chain();
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held open");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (readOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        {
            SCOPED_TRACE("Create Search");
            auto driver = DriveRefusals(
                "Create Search", [](HWND dialog) { Fill(dialog, "New one", "News", "q"); }, 1,
                Cancel);
            EXPECT_EQ(Choose(kCreate), 1);
            ExpectRefusals(1, kNotWritten, "New one");
        }
        {
            SCOPED_TRACE("Edit Search, a change");
            auto driver = DriveRefusals(
                "Edit Search", [](HWND dialog) { Fill(dialog, "Forecast", "Web", "x"); }, 1,
                Cancel);
            EXPECT_EQ(Choose(kEdit), 1);
            ExpectRefusals(1, kNotWritten, "Forecast");
        }
        {
            SCOPED_TRACE("Edit Search, Remove");
            std::vector<std::string> boxes;
            HWND editor = nullptr;
            tpt::DialogDriver driver([&](HWND window) {
                std::string title = tpt::WindowText(window);
                if (title == "Select Search") {
                    SendDlgItemMessageA(window, TP_ID_SAVED_LIST, LB_SETCURSEL, 0, 0);
                    tpt::ClickButton(window, IDOK);
                } else if (title == "Edit Search") {
                    editor = window;
                    tpt::ClickButton(window, TP_ID_REMOVE);
                } else {
                    boxes.push_back((GetWindow(window, GW_OWNER) == editor ? "owned|" : "|") +
                                    tpt::BoxText(window));
                    tpt::ClickButton(window, IDOK);
                    tpt::ClickButton(editor, IDCANCEL);
                }
            });
            EXPECT_EQ(Choose(kEdit), 1);
            EXPECT_EQ(boxes, std::vector<std::string>{std::string("owned|") + kNotWritten});
        }
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(SavedFile(), fileBefore);
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(mt::Chain(), chainBefore);
        EXPECT_EQ(GetFileAttributesA((path + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesA((path + ".old").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    tpt::DialogDriver driver([](HWND dialog) {
        Fill(dialog, "New one", "News", "q");
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Choose(kCreate), 1);
    EXPECT_EQ(SavedFile(), fileBefore + "x=SAVED_SEARCH,New one,News,q\r\n");
}

/* Create Search on a real full disk (the drive of the full_disk entry):
 * refused with the box, the file byte for byte as it was, and the same
 * search created once there is room again. */
TEST_F(MenuDialogs, FullDiskCreateSearchLeavesTheFileAndSaysSo)
{
    std::string folder = tpt::FullDiskFolder("menu");
    if (folder.empty())
        GTEST_SKIP() << "runs in the full_disk entry, on the drive it mounts";
    dir_ = folder;
    registry_->SetString("InstallDir", dir_.c_str());
    Prepare(kCollections, kSaved);
    const std::string fileBefore = SavedFile();
    const std::string menuBefore = tpt::DescribeMenu(menu_);
    const std::vector<std::string> chainBefore = mt::Chain();
    {
        tpt::FullDisk full(folder);
        auto driver = DriveRefusals(
            "Create Search", [](HWND dialog) { Fill(dialog, "New one", "News", "q"); }, 1, Cancel);
        EXPECT_EQ(Choose(kCreate), 1);
        ExpectRefusals(1, kNotWritten, "New one");
        EXPECT_EQ(SavedFile(), fileBefore);
        EXPECT_EQ(tpt::DescribeMenu(menu_), menuBefore);
        EXPECT_EQ(mt::Chain(), chainBefore);
        EXPECT_EQ(GetFileAttributesA((folder + "mytp.ini.new").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    tpt::DialogDriver driver([](HWND dialog) {
        Fill(dialog, "New one", "News", "q");
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Choose(kCreate), 1);
    EXPECT_EQ(SavedFile(), fileBefore + "x=SAVED_SEARCH,New one,News,q\r\n");
}

/* Create Search under code pages 932 and 950 (the entries menu.cp932 and
 * menu.cp950): a label and a question whose characters end in 0x5C are
 * written with their bytes as they are, and read back whole. */
TEST_F(MenuDialogs, DoubleByteSearchIsWrittenAsTyped)
{
    if (tpt::CodePageStartedFor()) {
        ASSERT_EQ(GetACP(), tpt::CodePageStartedFor()) << "the locale did not give its code page";
    }
    const std::string ch = tpt::CharacterEndingInBackslash();
    if (ch.empty())
        GTEST_SKIP() << "needs a double-byte code page: the menu.cp932 and menu.cp950 entries "
                        "run it";
    const std::string label = "Tokyo " + ch, query = ch + ch + " q";
    Prepare(kCollections, kSaved);
    const std::string fileBefore = SavedFile();
    tpt::DialogDriver driver([&](HWND dialog) {
        Fill(dialog, label.c_str(), "News", query.c_str());
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Choose(kCreate), 1);
    EXPECT_EQ(SavedFile(), fileBefore + "x=SAVED_SEARCH," + label + ",News," + query + "\r\n");
    /* A new process reads it back. */
    Teardown();
    tpt::ResetLibraryState();
    menu_ = Build();
    MenuItem *read = mt::Item(label.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->query), query);
}

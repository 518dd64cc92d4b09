/*
 * The menu-definition reader on real INI files: records, kinds, command ids
 * and links of a whole menu tree, keyword and field reading, entries with
 * too few or too many fields, and the bounds on nesting and numbering.
 */
#include <gtest/gtest.h>
#include <map>
#include "config/config.h"
#include "config_tests.h"

namespace {

class Parser : public ::testing::Test {
  protected:
    void SetUp() override { tpt::ResetLibraryState(); }
    void TearDown() override
    {
        cfgt::FreeTree(head);
        tpt::ResetLibraryState();
    }
    /* Parses section S of a fixture holding text into head. */
    void Parse(const std::string &text, int mode = PARSE_NORMAL, const char *section = "S")
    {
        std::string dir = cfgt::TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = cfgt::WriteIni(dir, "menu.ini", text);
        ParseMenuSection(section, path.c_str(), &head, mode);
    }
    std::vector<MenuItem *> Records()
    {
        std::vector<MenuItem *> all;
        cfgt::Flatten(head, &all);
        return all;
    }
    MenuItem *head = nullptr;
    std::string path;
};

TEST_F(Parser, BuildsTheWholeMenuTreeInParseOrder)
{
    Parse("[TPMainMenu]\r\n"
          "1=KV_SEARCH_URL,Web search,PREFIX1,SUFFIX1\r\n"
          "2=OT_SEARCH_URL,Other engine,PREFIX2,\r\n"
          "3=TP_SEPARATOR\r\n"
          "4=TP_PULLRIGHT,Links,LinksMenu\r\n"
          "5=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
          "6=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
          "7=TP_SAVED_SEARCHES_HERE\r\n"
          "\r\n"
          "[LinksMenu]\r\n"
          "1=KV_GOTO_URL,Home,LINK1\r\n"
          "2=OT_GOTO_URL,News\\, local,LINK2\r\n"
          "\r\n"
          "[TPCollections]\r\n"
          "1=KV_SEARCH_URL,Web search,PREFIX1,SUFFIX1\r\n",
          PARSE_NORMAL, "TPMainMenu");

    struct Row {
        const char *name;
        int kind;
        int id;
        const char *label, *url, *suffix;
        const char *prev, *next, *parent, *children;
    };
    const Row expected[] = {
        {"R1", 104, 7551, "Web search", "PREFIX1", "SUFFIX1", "", "R2", "", ""},
        {"R2", 105, 7552, "Other engine", "PREFIX2", "", "R1", "R3", "", ""},
        {"R3", 100, 7553, "", "", "", "R2", "R4", "", ""},
        {"R4", 101, 7554, "Links", "", "", "R3", "R7", "", "R5"},
        {"R5", 102, 7555, "Home", "LINK1", "", "", "R6", "R4", ""},
        {"R6", 103, 7556, "News, local", "LINK2", "", "R5", "", "", ""},
        {"R7", 109, 7557, "Create Search...", "", "", "R4", "R8", "", ""},
        {"R8", 110, 7558, "Edit Search...", "", "", "R7", "R9", "", ""},
        {"R9", 111, 7559, "", "", "", "R8", "", "", ""},
    };
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), sizeof expected / sizeof expected[0]);
    std::map<const MenuItem *, std::string> names = {{nullptr, ""}};
    for (size_t i = 0; i < records.size(); i++)
        names[records[i]] = expected[i].name;
    EXPECT_EQ(records[0], head);
    for (size_t i = 0; i < records.size(); i++) {
        const Row &row = expected[i];
        const MenuItem *r = records[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(r->kind, row.kind);
        EXPECT_EQ(r->commandId, row.id);
        EXPECT_STREQ(r->label, row.label);
        EXPECT_STREQ(r->url, row.url);
        EXPECT_STREQ(r->suffix, row.suffix);
        EXPECT_STREQ(r->query, "");
        EXPECT_STREQ(r->collectionLabel, "");
        EXPECT_EQ(names[r->prev], row.prev);
        EXPECT_EQ(names[r->next], row.next);
        EXPECT_EQ(names[r->parent], row.parent);
        EXPECT_EQ(names[r->children], row.children);
        EXPECT_EQ(r->ownerMenu, nullptr);
        EXPECT_EQ(r->collection, nullptr);
        EXPECT_EQ(configState.commandTable[row.id - TP_FIRST_COMMAND_ID], r);
    }

    /* The collections section goes on from 7560. */
    MenuItem *collections = nullptr;
    ParseMenuSection("TPCollections", path.c_str(), &collections, PARSE_NORMAL);
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(collections->commandId, 7560);
    cfgt::FreeTree(collections);
}

/* The keyword is the second entry of the line, after a separator entry
 * whose extra text ends at "=": the profile functions trim blanks right
 * after a key's "=", so only there can a keyword field begin with one. */
TEST_F(Parser, MatchesKeywordsOnTheirComparedLengthIgnoringCase)
{
    struct Row {
        const char *keyword;
        int kind; /* 0: not recognised */
    } rows[] = {
        {"tp_separator", 100},           {"Tp_Separator", 100},
        {"TP_SEPARAxyz", 100},           {"TP_PULLRIxyz", 101},
        {"KV_GOTO_URLS", 102},           {" TP_SEPARATOR", 0},
        {"TP_SEP", 0},                   {"TP_ADD_MENU_ITEMS_HERE", 108},
        {"ot_goto_url", 103},            {"KV_SEARCH_URL", 104},
        {"OT_SEARCH_URL", 105},          {"SAVE_SEARCH_SETTING", 106},
        {"about_tarnpoint", 107},        {"TP_CREATE_SEARCH_DLG", 109},
        {"TP_EDIT_SEARCH_DLG", 110},     {"TP_SAVED_SEARCHES_HERE", 111},
        {"SAVED_SEARCH", 112},           {"SAVED_SEARC", 0},
        {"TP_ADD_MENU_ITEMS_HER", 0},    {"", 0},
        {"TP_SEARCH_SETTINGS", 114},     {"tp_search_settingsX", 114},
        {"TP_SEARCH_SETTING", 0},        {"OT_PAGE_URL", 115},
        {"ot_page_urlX", 115},           {"OT_PAGE_UR", 0},
        {"TP_CLEAR_RECENT", 116},        {"TP_CLEAR_RECEN", 0},
    };
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keyword);
        tpt::ResetLibraryState();
        Parse(std::string("[S]\r\n1=TP_SEPARATOR,=") + row.keyword + ",L,U,Q\r\n", PARSE_NORMAL,
              "S");
        std::vector<MenuItem *> records = Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1]->kind, row.kind);
        EXPECT_EQ(records[1]->commandId, row.kind ? 7552 : 0);
        cfgt::FreeTree(head);
        head = nullptr;
        n++;
    }
    EXPECT_EQ(n, (int)(sizeof rows / sizeof rows[0]));
}

TEST_F(Parser, ReadsFieldsWithEscapesAndCutsLongOnes)
{
    struct Row {
        std::string text; /* as delivered: lines ended by zero bytes */
        int start;
        const char *expected;
        int end; /* position afterwards */
    };
    const std::string longField(300, 'x');
    const Row rows[] = {
        {std::string("a\\,b,c\0", 7), 0, "a,b", 5},
        {std::string("a\\\\b\0", 5), 0, "a\\b", 5},
        {std::string("a\\\0next\0", 9), 0, "a\\", 3},
        {std::string(",,x\0", 4), 1, "", 2},
        {std::string("ab\0cd\0", 6), 0, "ab", 3},
        {longField + ",next\0", 0, nullptr, 301},
        /* The count ends the field even without a terminator in reach. */
        {std::string("abcdef"), 0, "abc", 4},
        {std::string("ab\\"), 0, "ab\\", 4},
    };
    const int counts[] = {7, 5, 9, 4, 6, 306, 3, 3};
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        SCOPED_TRACE(i);
        const Row &row = rows[i];
        char dest[TP_TEXT_SIZE + 16];
        memset(dest, 'Z', sizeof dest);
        int pos = row.start;
        ReadMenuField(dest, row.text.c_str(), &pos, counts[i]);
        if (row.expected) {
            EXPECT_STREQ(dest, row.expected);
        } else {
            EXPECT_EQ(std::string(dest), std::string(255, 'x'));
            EXPECT_EQ(dest[256], 'Z'); /* nothing written past the text */
        }
        EXPECT_EQ(pos, row.end);
    }
}

TEST_F(Parser, AnOverLongFieldIsCutAndTheNextFieldStillFound)
{
    const std::string label(400, 'L');
    Parse("[S]\r\n1=KV_SEARCH_URL," + label + ",PREFIX,SUFFIX\r\n2=TP_SEPARATOR\r\n");
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::string(records[0]->label), std::string(255, 'L'));
    EXPECT_STREQ(records[0]->url, "PREFIX");
    EXPECT_STREQ(records[0]->suffix, "SUFFIX");
    EXPECT_EQ(records[1]->kind, KIND_SEPARATOR);
}

TEST_F(Parser, EntriesWithTooFewOrTooManyFields)
{
    struct Row {
        const char *what;
        const char *section;
        std::vector<int> kinds;
        std::vector<std::string> labels, urls, suffixes;
    } rows[] = {
        /* A missing field is taken from the next line, key included. */
        {"fewer", "1=KV_SEARCH_URL,L,U\r\n2=TP_SEPARATOR\r\n3=OT_GOTO_URL,G,H\r\n",
         {104, 103}, {"L", "G"}, {"U", "H"}, {"2=TP_SEPARATOR", ""}},
        /* At the end of the section missing fields stay empty. */
        {"fewer at the end", "1=KV_SEARCH_URL,L\r\n", {104}, {"L"}, {""}, {""}},
        /* Extra text is passed over; an "=" in it starts a new entry. */
        {"more", "1=KV_GOTO_URL,L,U,extra,x=TP_SEPARATOR\r\n2=OT_GOTO_URL,G,H\r\n",
         {102, 100, 103}, {"L", "", "G"}, {"U", "", "H"}, {"", "", ""}},
        /* Keys are ignored; a line without "=" adds nothing. */
        {"keys", "k=TP_SEPARATOR\r\nno entry here\r\nk=TP_SEPARATOR\r\n", {100, 100}, {"", ""},
         {"", ""}, {"", ""}},
        /* A misspelt entry's record is taken by the next entry. */
        {"misspelt", "1=TP_SEPRATOR,x=y,z\r\n2=TP_SEPARATOR\r\n", {100}, {""}, {""}, {""}},
        {"only unknown", "1=NO_SUCH_KEYWORD,a,b\r\n", {0}, {""}, {""}, {""}},
        {"unknown last", "1=TP_SEPARATOR\r\n2=WHAT\r\n", {100, 0}, {"", ""}, {"", ""},
         {"", ""}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        tpt::ResetLibraryState();
        Parse(std::string("[S]\r\n") + row.section);
        std::vector<MenuItem *> records = Records();
        ASSERT_EQ(records.size(), row.kinds.size());
        for (size_t i = 0; i < records.size(); i++) {
            EXPECT_EQ(records[i]->kind, row.kinds[i]) << i;
            EXPECT_EQ(records[i]->commandId != 0, row.kinds[i] != 0) << i;
            EXPECT_EQ(records[i]->label, row.labels[i]) << i;
            EXPECT_EQ(records[i]->url, row.urls[i]) << i;
            EXPECT_EQ(records[i]->suffix, row.suffixes[i]) << i;
        }
        cfgt::FreeTree(head);
        head = nullptr;
    }
}

TEST_F(Parser, GoToModeMakesPlainLinks)
{
    Parse("[S]\r\n1=Home,LINK1\r\n2=KV_GOTO_URL,LINK2\r\n", PARSE_GOTO);
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->kind, KIND_OT_GOTO);
    EXPECT_EQ(records[0]->commandId, 7551);
    EXPECT_STREQ(records[0]->label, "Home");
    EXPECT_STREQ(records[0]->url, "LINK1");
    /* A keyword there is only a label. */
    EXPECT_EQ(records[1]->kind, KIND_OT_GOTO);
    EXPECT_STREQ(records[1]->label, "KV_GOTO_URL");
    EXPECT_STREQ(records[1]->url, "LINK2");
}

TEST_F(Parser, ReadsASavedSearchLine)
{
    Parse("[S]\r\nx=SAVED_SEARCH,Cheap flights,Web search,flights\\, cheap\r\n");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->kind, KIND_SAVED_SEARCH);
    EXPECT_STREQ(head->label, "Cheap flights");
    EXPECT_STREQ(head->collectionLabel, "Web search");
    EXPECT_STREQ(head->query, "flights, cheap");
    EXPECT_EQ(head->next, nullptr);
}

TEST_F(Parser, AMissingOrEmptySectionLeavesTheHeadAlone)
{
    MenuItem sentinel;
    for (const char *section : {"Missing", "Empty"}) {
        SCOPED_TRACE(section);
        head = &sentinel;
        Parse("[Empty]\r\n[Other]\r\n1=TP_SEPARATOR\r\n", PARSE_NORMAL, section);
        EXPECT_EQ(head, &sentinel);
    }
    head = &sentinel;
    ParseMenuSection("S", (cfgt::TestDir("nofile") + "absent.ini").c_str(), &head,
                     PARSE_NORMAL);
    EXPECT_EQ(head, &sentinel);
    head = nullptr;
    EXPECT_EQ(configState.commandIdCounter, 0);
}

TEST_F(Parser, PullRightCyclesGetNoChildren)
{
    /* S names itself (in another case); A and B name each other. */
    Parse("[S]\r\n"
          "1=TP_PULLRIGHT,Self,s\r\n"
          "2=TP_PULLRIGHT,Into A,A\r\n"
          "3=TP_PULLRIGHT,Missing,NoSuchSection\r\n"
          "4=TP_SEPARATOR\r\n"
          "[A]\r\n1=TP_PULLRIGHT,Into B,B\r\n"
          "[B]\r\n1=TP_PULLRIGHT,Back to A,a\r\n2=OT_GOTO_URL,Leaf,L\r\n");
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), 7u);
    MenuItem *self = records[0], *intoA = records[1], *intoB = records[2],
             *backToA = records[3], *leaf = records[4], *missing = records[5];
    EXPECT_STREQ(self->label, "Self");
    EXPECT_EQ(self->kind, KIND_PULLRIGHT);
    EXPECT_EQ(self->children, nullptr);
    EXPECT_EQ(intoA->children, intoB);
    EXPECT_EQ(intoB->parent, intoA);
    EXPECT_EQ(intoB->children, backToA);
    EXPECT_EQ(backToA->kind, KIND_PULLRIGHT);
    EXPECT_EQ(backToA->children, nullptr);
    EXPECT_EQ(backToA->next, leaf);
    EXPECT_STREQ(missing->label, "Missing");
    EXPECT_EQ(missing->kind, KIND_PULLRIGHT);
    EXPECT_NE(missing->commandId, 0);
    EXPECT_EQ(missing->children, nullptr);
    EXPECT_EQ(records[6]->kind, KIND_SEPARATOR);
    EXPECT_EQ(configState.commandIdCounter, 7);
}

TEST_F(Parser, NestingStopsEightSectionsDeep)
{
    /* L1 .. L12, each holding a link and a pull-right to the next. */
    std::string text;
    for (int i = 1; i <= 12; i++)
        text += "[L" + std::to_string(i) + "]\r\n1=OT_GOTO_URL,Link " + std::to_string(i) +
                ",U\r\n2=TP_PULLRIGHT,Deeper,L" + std::to_string(i + 1) + "\r\n";
    Parse(text, PARSE_NORMAL, "L1");
    int levels = 0;
    MenuItem *pullRight = nullptr;
    for (MenuItem *list = head; list; list = pullRight->children) {
        levels++;
        ASSERT_EQ(list->kind, KIND_OT_GOTO);
        EXPECT_EQ(std::string(list->label), "Link " + std::to_string(levels));
        pullRight = list->next;
        ASSERT_NE(pullRight, nullptr);
        EXPECT_EQ(pullRight->kind, KIND_PULLRIGHT);
    }
    EXPECT_EQ(levels, 8);
    EXPECT_EQ(configState.commandIdCounter, 16);
}

TEST_F(Parser, EntriesBeyondTheCommandTableAreNotNumbered)
{
    /* 256 separators fill the table; the pull-right and the links after it
     * get no id, and the pull-right's section is not read. */
    std::string text = "[S]\r\n";
    for (int i = 0; i < 256; i++)
        text += "x=TP_SEPARA\r\n";
    text += "x=TP_PULLRIGHT,Sub,Sub\r\n";
    for (int i = 0; i < 10; i++)
        text += "x=KV_GOTO_URL,Late,L\r\n";
    text += "[Sub]\r\nx=OT_GOTO_URL,Never,N\r\n";
    Parse(text);
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), 257u);
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(records[i]->kind, KIND_SEPARATOR) << i;
        EXPECT_EQ(records[i]->commandId, 7551 + i) << i;
        EXPECT_EQ(configState.commandTable[i], records[i]) << i;
    }
    /* One unnumbered record took every entry after the table was full. */
    MenuItem *last = records[256];
    EXPECT_EQ(last->kind, 0);
    EXPECT_EQ(last->commandId, 0);
    EXPECT_STREQ(last->label, "");
    EXPECT_STREQ(last->url, "");
    EXPECT_EQ(last->children, nullptr);
    EXPECT_EQ(last->prev, records[255]);
    EXPECT_EQ(configState.commandIdCounter, 256);
}

TEST_F(Parser, GoToEntriesBeyondTheCommandTableAreNotNumbered)
{
    /* One slot left, as after a long main menu. */
    configState.commandIdCounter = TP_COMMAND_TABLE_SIZE - 1;
    Parse("[S]\r\n1=Last,L1\r\n2=Over,L2\r\n3=Over again,L3\r\n", PARSE_GOTO);
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->commandId, TP_LAST_COMMAND_ID);
    EXPECT_STREQ(records[0]->label, "Last");
    EXPECT_EQ(records[1]->kind, 0);
    EXPECT_EQ(records[1]->commandId, 0);
    EXPECT_STREQ(records[1]->label, "");
    EXPECT_STREQ(records[1]->url, "");
    EXPECT_EQ(configState.commandIdCounter, TP_COMMAND_TABLE_SIZE);
}

} // namespace

/* A program that writes the sections back asks for each pull-right's
 * section name, which it keeps in the url; the add-on's own reading leaves
 * that url empty. The keyword of each kind is the one the parser reads. */
TEST_F(Parser, KeepsSubmenuSectionNamesOnlyWhenAsked)
{
    const char text[] = "[Top]\r\n1=TP_PULLRIGHT,Links,LinksMenu\r\n"
                        "[LinksMenu]\r\n1=TP_PULLRIGHT,Deeper,Deep\r\n"
                        "[Deep]\r\n1=TP_SEARCH_SETTINGS,Settings\r\n";
    struct Row {
        int mode;
        const char *outer;
        const char *inner;
    } rows[] = {
        {PARSE_NORMAL, "", ""},
        {PARSE_NORMAL | PARSE_SECTIONS, "LinksMenu", "Deep"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        tpt::ResetLibraryState();
        Parse(text, row.mode, "Top");
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->children, nullptr);
        ASSERT_NE(head->children->children, nullptr);
        EXPECT_STREQ(head->url, row.outer);
        EXPECT_STREQ(head->children->url, row.inner);
        EXPECT_EQ(head->children->children->kind, KIND_SEARCH_SETTINGS);
        EXPECT_STREQ(head->children->children->label, "Settings");
        cfgt::FreeTree(head);
        head = nullptr;
    }
    for (int kind = KIND_SEPARATOR; kind < KIND_END; kind++) {
        SCOPED_TRACE(kind);
        const char *keyword = MenuKeyword(kind);
        if (kind == REMOVED_SEARCH) {
            EXPECT_EQ(keyword, nullptr);
            continue;
        }
        ASSERT_NE(keyword, nullptr);
        tpt::ResetLibraryState();
        Parse(std::string("[S]\r\n1=") + keyword + ",L,U,Q\r\n", PARSE_NORMAL, "S");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->kind, kind);
        cfgt::FreeTree(head);
        head = nullptr;
    }
}

/* A search service may say after its suffix how it reads the query; a
 * service that says nothing reads UTF-8. Only a word that names an
 * encoding is taken: other text after the suffix is passed over as ever,
 * and an "=" in it still starts an entry. */
TEST_F(Parser, ReadsTheQueryEncodingAfterASearchServicesSuffix)
{
    Parse("[S]\r\n"
          "1=OT_SEARCH_URL,Plain,P1,S1\r\n"
          "2=OT_SEARCH_URL,Old,P2,S2,ANSI\r\n"
          "3=KV_SEARCH_URL,Lower case,P3,,ansi\r\n"
          "4=OT_SEARCH_URL,Said so,P4,S4,UTF-8\r\n"
          "5=OT_SEARCH_URL,Unknown word,P5,S5,Latin1\r\n"
          "6=OT_SEARCH_URL,Text with an entry,P6,S6,x=TP_SEPARATOR\r\n"
          "7=OT_SEARCH_URL,Word then more,P7,S7,ANSI,more\r\n"
          "8=KV_GOTO_URL,A link,L8,ANSI\r\n"
          "9=OT_SEARCH_URL,Word with a blank,P9,S9, ANSI\r\n"
          "10=OT_SEARCH_URL,Last,P10,S10,ANSI\r\n");
    struct Row {
        int kind;
        const char *label, *url, *suffix;
        int encoding;
    };
    const Row expected[] = {
        {KIND_OT_SEARCH, "Plain", "P1", "S1", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Old", "P2", "S2", TP_QUERY_ANSI},
        {KIND_KV_SEARCH, "Lower case", "P3", "", TP_QUERY_ANSI},
        {KIND_OT_SEARCH, "Said so", "P4", "S4", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Unknown word", "P5", "S5", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Text with an entry", "P6", "S6", TP_QUERY_UTF8},
        {KIND_SEPARATOR, "", "", "", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Word then more", "P7", "S7", TP_QUERY_ANSI},
        {KIND_KV_GOTO, "A link", "L8", "", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Word with a blank", "P9", "S9", TP_QUERY_UTF8},
        {KIND_OT_SEARCH, "Last", "P10", "S10", TP_QUERY_ANSI},
    };
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < records.size(); i++) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(records[i]->kind, expected[i].kind);
        EXPECT_STREQ(records[i]->label, expected[i].label);
        EXPECT_STREQ(records[i]->url, expected[i].url);
        EXPECT_STREQ(records[i]->suffix, expected[i].suffix);
        EXPECT_EQ(records[i]->queryEncoding, expected[i].encoding);
    }
}

/* The encoding word is read only where a reader that does not know it
 * passes it over: the same section with and without the words gives the
 * same records, numbered alike, the words aside. A section of entries that
 * take fewer fields than their keyword still takes them from the next
 * line, as it always did. */
TEST_F(Parser, TheEncodingWordChangesNothingElse)
{
    const std::string without = "[S]\r\n"
                                "1=OT_SEARCH_URL,One,P1,S1\r\n"
                                "2=TP_PULLRIGHT,Sub,Sub\r\n"
                                "3=KV_SEARCH_URL,Two,P2,\r\n"
                                "4=OT_SEARCH_URL,Short,P4\r\n"
                                "5=TP_SEPARATOR\r\n"
                                "[Sub]\r\n"
                                "1=OT_SEARCH_URL,Three,P3,S3\r\n";
    const std::string with = "[S]\r\n"
                             "1=OT_SEARCH_URL,One,P1,S1,ANSI\r\n"
                             "2=TP_PULLRIGHT,Sub,Sub\r\n"
                             "3=KV_SEARCH_URL,Two,P2,,ANSI\r\n"
                             "4=OT_SEARCH_URL,Short,P4\r\n"
                             "5=TP_SEPARATOR\r\n"
                             "[Sub]\r\n"
                             "1=OT_SEARCH_URL,Three,P3,S3,ANSI\r\n";
    std::vector<std::vector<std::string>> seen;
    for (const std::string *text : {&without, &with}) {
        cfgt::FreeTree(head);
        head = nullptr;
        tpt::ResetLibraryState();
        Parse(*text);
        std::vector<std::string> rows;
        for (MenuItem *item : Records())
            rows.push_back(std::to_string(item->kind) + " " + std::to_string(item->commandId) +
                           " [" + item->label + "] [" + item->url + "] [" + item->suffix + "]");
        seen.push_back(rows);
    }
    EXPECT_EQ(seen[0], seen[1]);
    ASSERT_EQ(seen[0].size(), 5u);
    /* The short entry took its suffix from the following line. */
    EXPECT_EQ(seen[0][4], "105 7555 [Short] [P4] [5=TP_SEPARATOR]");
}

/* A page service carries a label, a URL and, like a search service, the
 * word of its query encoding; it is no search service: the
 * query box never searches with it. A line of it stands among the others
 * without changing how they read. */
TEST_F(Parser, ReadsPageServices)
{
    Parse("[S]\r\n"
          "1=OT_SEARCH_URL,Web,P1,S1\r\n"
          "2=OT_PAGE_URL,This page,http://r.example/read.php?a=\r\n"
          "3=OT_PAGE_URL,Old reader,http://o.example/?u=,ANSI\r\n"
          "4=ot_page_url,Said so,http://u.example/?u=,UTF-8\r\n"
          "5=OT_PAGE_URL,Then an entry,http://e.example/?u=,x=TP_SEPARATOR\r\n"
          "6=OT_GOTO_URL,Link,L6\r\n");
    struct Row {
        int kind;
        const char *label, *url, *suffix;
        int encoding;
    };
    const Row expected[] = {
        {KIND_OT_SEARCH, "Web", "P1", "S1", TP_QUERY_UTF8},
        {KIND_PAGE_SERVICE, "This page", "http://r.example/read.php?a=", "", TP_QUERY_UTF8},
        {KIND_PAGE_SERVICE, "Old reader", "http://o.example/?u=", "", TP_QUERY_ANSI},
        {KIND_PAGE_SERVICE, "Said so", "http://u.example/?u=", "", TP_QUERY_UTF8},
        {KIND_PAGE_SERVICE, "Then an entry", "http://e.example/?u=", "", TP_QUERY_UTF8},
        {KIND_SEPARATOR, "", "", "", TP_QUERY_UTF8},
        {KIND_OT_GOTO, "Link", "L6", "", TP_QUERY_UTF8},
    };
    std::vector<MenuItem *> records = Records();
    ASSERT_EQ(records.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < records.size(); i++) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(records[i]->kind, expected[i].kind);
        EXPECT_EQ(records[i]->commandId, 7551 + (int)i);
        EXPECT_STREQ(records[i]->label, expected[i].label);
        EXPECT_STREQ(records[i]->url, expected[i].url);
        EXPECT_STREQ(records[i]->suffix, expected[i].suffix);
        EXPECT_EQ(records[i]->queryEncoding, expected[i].encoding);
    }
    EXPECT_FALSE(IsSearchService(KIND_PAGE_SERVICE));
    EXPECT_TRUE(TakesQueryEncoding(KIND_PAGE_SERVICE));
    EXPECT_STREQ(MenuKeyword(KIND_PAGE_SERVICE), "OT_PAGE_URL");
}

/* What Tarnpoint Settings writes for a page service reads back as the same
 * record, the encoding word written where the line had one. */
TEST_F(Parser, PageServicesAreWrittenAsTheyAreRead)
{
    struct Row {
        const char *line;    /* as a user wrote it */
        const char *written; /* as the writer puts it back */
    } rows[] = {
        {"OT_PAGE_URL,This page,http://r.example/read.php?a=",
         "1=OT_PAGE_URL,This page,http://r.example/read.php?a="},
        {"OT_PAGE_URL,Old reader,http://o.example/?u=,ANSI",
         "1=OT_PAGE_URL,Old reader,http://o.example/?u=,ANSI"},
        {"OT_PAGE_URL,Said so,http://u.example/?u=,UTF-8",
         "1=OT_PAGE_URL,Said so,http://u.example/?u=,UTF-8"},
        {"OT_PAGE_URL,Comma\\, too,http://c.example/?u=a\\,b",
         "1=OT_PAGE_URL,Comma\\, too,http://c.example/?u=a\\,b"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        cfgt::FreeTree(head);
        head = nullptr;
        tpt::ResetLibraryState();
        Parse(std::string("[S]\r\n1=") + row.line + "\r\n");
        ASSERT_TRUE(head);
        char text[TP_SECTION_SIZE];
        SectionWriter writer = {text, 0, 0};
        PutMenuEntry(&writer, head, 1);
        ASSERT_GT(writer.used, 0);
        EXPECT_EQ(std::string(text, writer.used - 1), row.written);

        MenuItem *first = head;
        head = nullptr;
        Parse(std::string("[S]\r\n") + std::string(text, writer.used - 1) + "\r\n");
        ASSERT_TRUE(head);
        EXPECT_EQ(head->kind, first->kind);
        EXPECT_STREQ(head->label, first->label);
        EXPECT_STREQ(head->url, first->url);
        EXPECT_STREQ(head->suffix, first->suffix);
        EXPECT_EQ(head->queryEncoding, first->queryEncoding);
        cfgt::FreeTree(first);
    }
}

/* A search service may carry a keyword after its encoding word (whose field
 * may then be empty). A field that is no keyword is not taken, and passed
 * over as other text after an entry always was. The writer puts the
 * encoding word down where the line had one, and always before a keyword,
 * so an older reader stops at the word. */
TEST_F(Parser, ReadsAndWritesKeywords)
{
    struct Row {
        const char *line;
        const char *keyword;
        int encoding;
        const char *written;
    } rows[] = {
        {"OT_SEARCH_URL,W,P,S,UTF-8,w", "w", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S,UTF-8,w"},
        {"OT_SEARCH_URL,W,P,S,,w", "w", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S,UTF-8,w"},
        {"KV_SEARCH_URL,W,P,,ANSI,Wk", "Wk", TP_QUERY_ANSI, "1=KV_SEARCH_URL,W,P,,ANSI,Wk"},
        {"OT_SEARCH_URL,W,P,S,UTF-8", "", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S,UTF-8"},
        {"OT_SEARCH_URL,W,P,S,utf-8", "", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S,UTF-8"},
        {"OT_SEARCH_URL,W,P,S", "", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S"},
        {"OT_SEARCH_URL,W,P,S,UTF-8,fifteen_bytes_x", "fifteen_bytes_x", TP_QUERY_UTF8,
         "1=OT_SEARCH_URL,W,P,S,UTF-8,fifteen_bytes_x"},
        {"OT_SEARCH_URL,W,P,S,UTF-8,sixteen_bytes_xx", "", TP_QUERY_UTF8,
         "1=OT_SEARCH_URL,W,P,S,UTF-8"},
        {"OT_SEARCH_URL,W,P,S,UTF-8,two words", "", TP_QUERY_UTF8,
         "1=OT_SEARCH_URL,W,P,S,UTF-8"},
        {"OT_SEARCH_URL,W,P,S,ANSI,a\\\\b", "", TP_QUERY_ANSI, "1=OT_SEARCH_URL,W,P,S,ANSI"},
        {"OT_SEARCH_URL,W,P,S,Latin1,w", "", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S"},
        {"OT_SEARCH_URL,W,P,S,,", "", TP_QUERY_UTF8, "1=OT_SEARCH_URL,W,P,S"},
        /* Only search services have keywords. */
        {"OT_PAGE_URL,T,U,UTF-8,t", "", TP_QUERY_UTF8, "1=OT_PAGE_URL,T,U,UTF-8"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        cfgt::FreeTree(head);
        head = nullptr;
        tpt::ResetLibraryState();
        Parse(std::string("[S]\r\n1=") + row.line + "\r\n2=TP_SEPARATOR\r\n");
        std::vector<MenuItem *> records = Records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_STREQ(records[0]->keyword, row.keyword);
        EXPECT_EQ(records[0]->queryEncoding, row.encoding);
        EXPECT_EQ(records[1]->kind, KIND_SEPARATOR);
        char text[TP_SECTION_SIZE];
        SectionWriter writer = {text, 0, 0};
        PutMenuEntry(&writer, records[0], 1);
        ASSERT_GT(writer.used, 0);
        EXPECT_EQ(std::string(text, writer.used - 1), row.written);
    }
}

/* What follows an entry that could be a keyword but is none still starts
 * an entry where it holds an "=", as it did before keywords. */
TEST_F(Parser, AKeywordFieldThatIsNoneChangesNothingElse)
{
    Parse("[S]\r\n"
          "1=OT_SEARCH_URL,A,P,S,,a\r\n"
          "2=OT_SEARCH_URL,B,P,S,UTF-8,x=TP_SEPARATOR\r\n"
          "3=OT_SEARCH_URL,C,P,S,,y=TP_SEPARATOR\r\n");
    std::vector<std::string> seen;
    for (MenuItem *item : Records())
        seen.push_back(std::to_string(item->kind) + " [" + item->label + "] [" + item->keyword +
                       "]");
    std::vector<std::string> expected = {"105 [A] [a]", "105 [B] []", "100 [] []",
                                         "105 [C] []", "100 [] []"};
    EXPECT_EQ(seen, expected);
}

/*
 * The saved-searches file: the lines written for a saved-search chain,
 * texts that read back unchanged through the menu-definition reader, an
 * emptied section, and the exact size limit of the section.
 */
#include <gtest/gtest.h>
#include "config_tests.h"

namespace {

// Each test gets its own mytp.ini in a directory named after the test. The chain begins with a
// Create Search item that also serves as the saved-search anchor, and Add appends after the item
// held in last.
class SavedFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        tpt::ResetLibraryState();
        std::string dir =
            cfgt::TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "mytp.ini";
        TextCopy(configState.savedSearches.path, path.c_str(), TP_TEXT_SIZE);
        TextCopy(configState.savedSearches.section, "TPSavedSearches", TP_TEXT_SIZE);
        /* The chain starts at a Create Search item. */
        last = Add(KIND_CREATE_SEARCH, "Create Search...");
        menuState.savedSearchAnchor = chain;
    }
    void TearDown() override
    {
        cfgt::FreeTree(chain);
        cfgt::FreeTree(readBack);
        tpt::ResetLibraryState();
    }
    // The new item hangs from the previous item's next pointer, or from chain when the list is
    // empty; prev is linked back by hand, and each text is copied in at most TP_TEXT_SIZE bytes.
    MenuItem *Add(int kind, const std::string &label, const std::string &collectionLabel = "",
                  const std::string &query = "")
    {
        MenuItem **holder = last ? &last->next : &chain;
        NewMenuItem(holder);
        MenuItem *item = *holder;
        item->prev = last;
        item->kind = kind;
        TextCopy(item->label, label.c_str(), TP_TEXT_SIZE);
        TextCopy(item->collectionLabel, collectionLabel.c_str(), TP_TEXT_SIZE);
        TextCopy(item->query, query.c_str(), TP_TEXT_SIZE);
        last = item;
        return item;
    }
    /* The section's lines as the profile functions deliver them. */
    std::vector<std::string> Lines()
    {
        // The profile call returns the number of characters copied without the final zero, so an
        // empty or missing section gives no lines; each step advances past the line just pushed
        // and its zero.
        std::vector<char> text(65536, '\0');
        DWORD count =
            GetPrivateProfileSectionA("TPSavedSearches", text.data(), (DWORD)text.size(), path.c_str());
        std::vector<std::string> lines;
        for (DWORD i = 0; i < count; i += (DWORD)lines.back().size() + 1)
            lines.push_back(text.data() + i);
        return lines;
    }
    /* The section read back through the menu-definition reader. */
    std::vector<MenuItem *> ReadBack()
    {
        // Earlier results are freed first, so repeated calls do not leak; Flatten lists the parsed
        // records in order.
        cfgt::FreeTree(readBack);
        readBack = nullptr;
        ParseMenuSection("TPSavedSearches", path.c_str(), &readBack, PARSE_NORMAL);
        std::vector<MenuItem *> records;
        cfgt::Flatten(readBack, &records);
        return records;
    }
    std::string path;
    MenuItem *chain = nullptr, *last = nullptr, *readBack = nullptr;
};

TEST_F(SavedFile, WritesTheSavedSearchesInChainOrder)
{
    // Both goto kinds are written as SAVED_SEARCH lines and the removed one is skipped; the comma
    // in the query is written with a backslash before it.
    Add(KIND_KV_GOTO, "Cheap flights", "Web search", "flights, cheap");
    Add(REMOVED_SEARCH, "Gone", "Web search", "gone");
    Add(KIND_OT_GOTO, "Weather", "Web search", "weather");
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "x=SAVED_SEARCH,Cheap flights,Web search,flights\\, cheap",
                           "x=SAVED_SEARCH,Weather,Web search,weather",
                       }));
}

TEST_F(SavedFile, WritesOnlySavedSearchKindsAfterTheAnchor)
{
    /* A record before the anchor is not part of the chain. */
    MenuItem *before = nullptr;
    // An item is put in front of the anchor to show that writing starts at the anchor, not at the
    // head of the list.
    NewMenuItem(&before);
    before->kind = KIND_KV_GOTO;
    TextCopy(before->label, "Before", TP_TEXT_SIZE);
    before->next = chain;
    chain->prev = before;
    chain = before;

    // Separators, pull-rights and their children, Edit Search and KIND_NONE items are all left
    // out. The OT_GOTO item's url is not written, and its empty collection label and query become
    // empty fields.
    Add(KIND_SAVED_SEARCH, "Unmatched", "Gone service", "q, 1");
    Add(KIND_SEPARATOR, "");
    MenuItem *pullRight = Add(KIND_PULLRIGHT, "Sub");
    NewMenuItem(&pullRight->children);
    pullRight->children->kind = KIND_KV_GOTO;
    TextCopy(pullRight->children->label, "Child", TP_TEXT_SIZE);
    Add(KIND_EDIT_SEARCH, "Edit Search...");
    Add(KIND_OT_GOTO, "Home");
    MenuItem *goTo = last;
    TextCopy(goTo->url, "http://home.example/", TP_TEXT_SIZE);
    Add(KIND_NONE, "");
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "x=SAVED_SEARCH,Unmatched,Gone service,q\\, 1",
                           "x=SAVED_SEARCH,Home,,",
                       }));
    /* Kind 112 comes back as it was read. */
    std::vector<MenuItem *> records = ReadBack();
    // The unmatched saved search and the Home item are the only records parsed back.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->kind, KIND_SAVED_SEARCH);
    EXPECT_STREQ(records[0]->label, "Unmatched");
    EXPECT_STREQ(records[0]->collectionLabel, "Gone service");
    EXPECT_STREQ(records[0]->query, "q, 1");
}

TEST_F(SavedFile, EveryTextReadsBackUnchanged)
{
    struct Row {
        std::string label, collectionLabel, query;
    } rows[] = {
        {"Cheap flights", "Web search", "flights, cheap"},
        {"a,b", "Web, search", ",,"},
        {"C:\\dir\\", "back\\slash", "\\"},
        {"\\,", ",\\", "\\\\,,"},
        {"x=y", ";not a comment", "[not a section]"},
        {" leading", " spaced ", "trailing  "},
        {"tab", "tab", "weather\t"},
        {"empty query", "Web search", ""},
        {"", "", "only a query"},
        {std::string(255, ','), std::string(255, '\\'), std::string(255, ' ')},
    };
    // The rows cover commas, backslashes, '=', ';' and '[' in texts, leading and trailing blanks,
    // a trailing tab, empty fields, and 255-character fields whose every character takes two bytes
    // when written.
    for (const Row &row : rows)
        Add(KIND_KV_GOTO, row.label, row.collectionLabel, row.query);
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    std::vector<MenuItem *> records = ReadBack();
    ASSERT_EQ(records.size(), sizeof rows / sizeof rows[0]);
    for (size_t i = 0; i < records.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i]->kind, KIND_SAVED_SEARCH);
        EXPECT_EQ(records[i]->label, rows[i].label);
        EXPECT_EQ(records[i]->collectionLabel, rows[i].collectionLabel);
        EXPECT_EQ(records[i]->query, rows[i].query);
    }
}

TEST_F(SavedFile, RemovingTheLastSavedSearchEmptiesTheSection)
{
    // Only the one saved search is removed; afterwards the section must read as empty while the
    // other section keeps its value.
    tpt::WriteFile(path, "[TPSavedSearches]\r\n"
                         "x=SAVED_SEARCH,Old,Web search,old\r\n"
                         "[Other]\r\nkeep=this\r\n");
    Add(REMOVED_SEARCH, "Old", "Web search", "old");
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(ReadBack().empty());
    char kept[32] = "";
    GetPrivateProfileStringA("Other", "keep", "", kept, sizeof kept, path.c_str());
    EXPECT_STREQ(kept, "this");
}

TEST_F(SavedFile, NothingIsWrittenWithoutAChainOrAFile)
{
    const std::string before = "[TPSavedSearches]\r\nx=SAVED_SEARCH,Old,Web search,old\r\n";
    tpt::WriteFile(path, before);
    Add(KIND_KV_GOTO, "New", "Web search", "new");
    // The anchor is cleared for the first write and restored for the second, so each write checks
    // a single missing input: first the chain, then the file path.
    MenuItem *anchor = menuState.savedSearchAnchor;
    menuState.savedSearchAnchor = nullptr;
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_EQ(tpt::ReadFile(path), before);
    menuState.savedSearchAnchor = anchor;
    configState.savedSearches.path[0] = '\0';
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_EQ(tpt::ReadFile(path), before);
}

/* Each line takes "x=SAVED_SEARCH," (15), its three texts escaped, two
 * commas and its zero byte: 18 + the texts. The section arrives whole from
 * a 5096-byte buffer when its lines take at most 5095 bytes, leaving one
 * for the closing zero. */
class SavedFileLimit : public SavedFile {
  protected:
    void SetUp() override
    {
        // 7 × (18 + 250 + 250 + 200) = 5026 bytes, leaving 69 bytes before the 5095 limit.
        SavedFile::SetUp();
        /* Seven lines of 18 + 700 bytes: 5026. */
        for (int i = 0; i < 7; i++)
            Add(KIND_KV_GOTO, std::string(250, 'a' + i), std::string(250, 'c'),
                std::string(200, 'q'));
    }
};

TEST_F(SavedFileLimit, ASavedSearchIsAddedOnlyWhileTheSectionFits)
{
    // 18 + 10 + 10 + 31 = 69 fills the section exactly; 32 q's, an escaped comma or backslash, or
    // the closing comma a trailing blank needs each make it 70, one byte over; "shorter" needs 21.
    struct Row {
        const char *what;
        std::string label, collectionLabel, query;
        bool fits;
    } rows[] = {
        {"69 bytes: exactly full", std::string(10, 'l'), std::string(10, 'c'),
         std::string(31, 'q'), true},
        {"one byte over", std::string(10, 'l'), std::string(10, 'c'), std::string(32, 'q'),
         false},
        {"a comma takes two bytes", std::string(10, 'l'), std::string(10, 'c'),
         std::string(30, 'q') + ",", false},
        {"a backslash takes two bytes", std::string(9, 'l') + "\\", std::string(10, 'c'),
         std::string(31, 'q'), false},
        {"a trailing blank takes a closing comma", std::string(10, 'l'), std::string(10, 'c'),
         std::string(30, 'q') + " ", false},
        {"shorter", "l", "c", "q", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // A null second argument asks whether a new saved search would fit; any nonzero result
        // counts as fitting.
        EXPECT_EQ(SavedSearchesFit(menuState.savedSearchAnchor, nullptr, row.label.c_str(),
                                   row.collectionLabel.c_str(), row.query.c_str()) != 0,
                  row.fits);
    }
}

TEST_F(SavedFileLimit, AFullSectionIsWrittenAndReadBackWhole)
{
    // Adding the 69-byte line fills the section to 5095 bytes; records[6] is the seventh setup
    // line, whose label is made of 'g's, because the anchor is not written.
    Add(KIND_KV_GOTO, std::string(10, 'l'), std::string(10, 'c'), std::string(31, 'q'));
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    std::vector<MenuItem *> records = ReadBack();
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(std::string(records[7]->query), std::string(31, 'q'));
    EXPECT_EQ(std::string(records[6]->label), std::string(250, 'g'));

    /* Replacing a saved search counts its new texts instead of its old. */
    MenuItem *eighth = last;
    // With eighth passed as the item being replaced, a 31-character query fits again in the same
    // room, while 32 characters go one byte over.
    EXPECT_TRUE(SavedSearchesFit(menuState.savedSearchAnchor, eighth, eighth->label,
                                 eighth->collectionLabel, "short"));
    EXPECT_TRUE(SavedSearchesFit(menuState.savedSearchAnchor, eighth, eighth->label,
                                 eighth->collectionLabel, std::string(31, 'Q').c_str()));
    EXPECT_FALSE(SavedSearchesFit(menuState.savedSearchAnchor, eighth, eighth->label,
                                  eighth->collectionLabel, std::string(32, 'Q').c_str()));
    /* Nothing more can be added. */
    EXPECT_FALSE(SavedSearchesFit(menuState.savedSearchAnchor, nullptr, "", "", ""));
    /* A removed saved search takes no room. */
    eighth->kind = REMOVED_SEARCH;
    EXPECT_TRUE(SavedSearchesFit(menuState.savedSearchAnchor, nullptr, std::string(10, 'l').c_str(),
                                 std::string(10, 'c').c_str(), std::string(31, 'q').c_str()));
}

TEST_F(SavedFileLimit, ASectionThatWouldArriveCutIsNotWritten)
{
    /* One byte more than fits: the profile functions would hand it back
     * with its last query cut, as a direct write shows. */
    std::vector<std::string> lines;
    // The texts here hold no comma, backslash or trailing blank, so they are joined unescaped:
    // 5026 + 70 bytes of lines plus the closing zero gives 5097.
    for (MenuItem *item = chain->next; item; item = item->next)
        lines.push_back("x=SAVED_SEARCH," + std::string(item->label) + "," +
                        item->collectionLabel + "," + item->query);
    lines.push_back("x=SAVED_SEARCH,llllllllll,cccccccccc," + std::string(32, 'q'));
    std::string section;
    for (const std::string &line : lines)
        section += line + '\0';
    section += '\0';
    ASSERT_EQ(section.size(), 5096u + 1);
    WritePrivateProfileSectionA("TPSavedSearches", section.data(), path.c_str());
    std::vector<MenuItem *> records = ReadBack();
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(std::string(records[7]->query), std::string(31, 'q'));

    /* The writer leaves the file as it was rather than write that. */
    tpt::WriteFile(path, "[TPSavedSearches]\r\nx=SAVED_SEARCH,Old,Web search,old\r\n");
    const std::string before = tpt::ReadFile(path);
    // This 70-byte line would make the section arrive cut, so the writer leaves the earlier file
    // contents unchanged.
    Add(KIND_KV_GOTO, std::string(10, 'l'), std::string(10, 'c'), std::string(32, 'q'));
    WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches);
    EXPECT_EQ(tpt::ReadFile(path), before);
}

} // namespace

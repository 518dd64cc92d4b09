/*
 * Double-byte characters in the fields of the settings files, under code
 * pages 932 (Shift-JIS) and 950 (Big5), where the second byte of many
 * characters is 0x5C, the byte of "\": such a byte belongs to its character
 * and is no escape, hand-written or written by the program; the doubled
 * second bytes that earlier versions wrote read as they did; and a field cut
 * at its limit never keeps half a character.
 *
 * Wine takes the ANSI code page from the locale a program starts in, so
 * ctest runs these tests once more under each locale (the entries
 * config.cp932 and config.cp950), and each run first checks that it got the
 * code page it was started for (TP_EXPECT_CODEPAGE).
 */
#include <gtest/gtest.h>
#include "config_tests.h"
#include "config/config.h"

namespace {

struct FieldCase {
    UINT codePage;
    const char *what;
    const char *inFile; /* the field's bytes in the file */
    const char *text;   /* what it stands for */
};

/* Nihon-go (93FA 967B 8CEA), hyou (955C) and so (835C) in Shift-JIS; kou
 * (A55C) and hsu (B35C) in Big5. */
const FieldCase kHandWritten[] = {
    {932, "characters whose second byte is 0x5C, as typed",
     "\x93\xFA\x96\x7B\x8C\xEA \x95\x5C\x83\x5C", "\x93\xFA\x96\x7B\x8C\xEA \x95\x5C\x83\x5C"},
    {932, "as an earlier version wrote them, second bytes doubled",
     "\x95\x5C\x5C\x83\x5C\x5C", "\x95\x5C\x83\x5C"},
    {932, "a doubled second byte before an escaped comma", "\x95\x5C\x5C\\,x", "\x95\x5C,x"},
    {932, "single-byte escapes before them", "C:\\\\dir\\, \x95\x5C", "C:\\dir, \x95\x5C"},
    {932, "half-width katakana and ASCII", "\xB1\xB2 ab", "\xB1\xB2 ab"},
    {950, "characters whose second byte is 0x5C, as typed", "\xA5\x5C\xB3\x5C a",
     "\xA5\x5C\xB3\x5C a"},
    {950, "as an earlier version wrote them", "\xA5\x5C\x5C\xB3\x5C\x5C", "\xA5\x5C\xB3\x5C"},
};

/* Texts written by the program and read back. */
const FieldCase kRoundTrips[] = {
    /* inFile: what the program writes for text */
    {932, "characters ending in 0x5C are written as they are", "\x95\x5C\x83\x5C",
     "\x95\x5C\x83\x5C"},
    {932, "before a comma the second byte is doubled", "\x95\x5C\x5C\\,", "\x95\x5C,"},
    {932, "before a backslash too", "\x95\x5C\x5C\\\\", "\x95\x5C\\"},
    {932, "at the end of a field with a blank", "\x95\x5C ", "\x95\x5C "},
    {932, "a comma and a backslash before one", "\\,\\\\\x95\x5C", ",\\\x95\x5C"},
    {950, "characters ending in 0x5C", "\xA5\x5C\xB3\x5C", "\xA5\x5C\xB3\x5C"},
    {950, "before a comma", "\xA5\x5C\x5C\\,", "\xA5\x5C,"},
};

class DoubleByteFields : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (tpt::CodePageStartedFor()) {
            ASSERT_EQ(GetACP(), tpt::CodePageStartedFor()) << "the locale did not give its code page";
        }
        if (tpt::CharacterEndingInBackslash().empty())
            GTEST_SKIP() << "needs a double-byte code page: the config.cp932 and config.cp950 "
                            "entries run it";
        tpt::ResetLibraryState();
        dir_ = cfgt::TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path_ = dir_ + "mytp.ini";
    }
    void TearDown() override
    {
        cfgt::FreeTree(records_);
        tpt::ResetLibraryState();
    }
    /* The one record a section of the file holds, read by the add-on. */
    const MenuItem *ReadOne(const char *section)
    {
        cfgt::FreeTree(records_);
        records_ = nullptr;
        ParseMenuSection(section, path_.c_str(), &records_, PARSE_NORMAL);
        EXPECT_NE(records_, nullptr);
        return records_;
    }
    std::string dir_, path_;
    MenuItem *records_ = nullptr;
};

/* A label, a query and a saved search's fields, as written by hand in
 * Notepad, read as the characters they hold. */
TEST_F(DoubleByteFields, HandWrittenFieldsReadAsTheirCharacters)
{
    for (const FieldCase &c : kHandWritten) {
        if (c.codePage != GetACP())
            continue;
        SCOPED_TRACE(c.what);
        std::string f = c.inFile;
        tpt::WriteFile(path_, "[Menu]\r\n1=OT_SEARCH_URL," + f + ",http://s.example/?q=," + f +
                                  "\r\n[Saved]\r\nx=SAVED_SEARCH," + f + "," + f + "," + f +
                                  "\r\n");
        const MenuItem *entry = ReadOne("Menu");
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->label, c.text);
        EXPECT_STREQ(entry->suffix, c.text);
        const MenuItem *saved = ReadOne("Saved");
        ASSERT_NE(saved, nullptr);
        EXPECT_STREQ(saved->label, c.text);
        EXPECT_STREQ(saved->collectionLabel, c.text);
        EXPECT_STREQ(saved->query, c.text);
    }
}

/* The saved searches written by Create Search and Edit Search: the line
 * holds each character as it is, an escape only where the reader needs
 * one, and every field reads back unchanged. */
TEST_F(DoubleByteFields, SavedSearchesWrittenReadBackUnchanged)
{
    TextCopy(configState.savedSearches.path, path_.c_str(), TP_TEXT_SIZE);
    TextCopy(configState.savedSearches.section, "Saved", TP_TEXT_SIZE);
    for (const FieldCase &c : kRoundTrips) {
        if (c.codePage != GetACP())
            continue;
        SCOPED_TRACE(c.what);
        MenuItem *anchor = nullptr;
        NewMenuItem(&anchor);
        anchor->kind = KIND_CREATE_SEARCH;
        NewMenuItem(&anchor->next);
        MenuItem *saved = anchor->next;
        saved->prev = anchor;
        saved->kind = KIND_KV_GOTO;
        TextCopy(saved->label, c.text, TP_TEXT_SIZE);
        TextCopy(saved->collectionLabel, "Web", TP_TEXT_SIZE);
        TextCopy(saved->query, c.text, TP_TEXT_SIZE);
        menuState.savedSearchAnchor = anchor;
        tpt::WriteFile(path_, "");
        EXPECT_EQ(WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches), 1);
        menuState.savedSearchAnchor = nullptr;
        cfgt::FreeTree(anchor);

        std::string field = c.inFile;
        std::string ending = field.back() == ' ' ? "," : "";
        EXPECT_EQ(tpt::ReadFile(path_),
                  "[Saved]\r\nx=SAVED_SEARCH," + field + ",Web," + field + ending + "\r\n");
        const MenuItem *read = ReadOne("Saved");
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->label, c.text);
        EXPECT_STREQ(read->query, c.text);
    }
}

/* A search service's line as Tarnpoint Settings writes it: the label, the
 * address and the suffix with each character as it is, and the line read
 * back as it was. */
TEST_F(DoubleByteFields, MenuEntriesWrittenReadBackUnchanged)
{
    for (const FieldCase &c : kRoundTrips) {
        if (c.codePage != GetACP())
            continue;
        SCOPED_TRACE(c.what);
        MenuItem item = {};
        item.kind = KIND_OT_SEARCH;
        item.queryEncoding = TP_QUERY_UTF8;
        TextCopy(item.label, c.text, TP_TEXT_SIZE);
        TextCopy(item.url, "http://s.example/?q=", TP_TEXT_SIZE);
        TextCopy(item.suffix, c.text, TP_TEXT_SIZE);
        char line[4 * TP_TEXT_SIZE] = "";
        SectionWriter writer = {line, 0, (int)sizeof line - 1};
        PutMenuEntry(&writer, &item, 1);
        ASSERT_LT(writer.used, (int)sizeof line);
        std::string field = c.inFile;
        std::string ending = field.back() == ' ' ? "," : "";
        EXPECT_EQ(std::string(line, writer.used - 1),
                  "1=OT_SEARCH_URL," + field + ",http://s.example/?q=," + field + ending);
        tpt::WriteFile(path_, "[Menu]\r\n" + std::string(line) + "\r\n");
        const MenuItem *read = ReadOne("Menu");
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->label, c.text);
        EXPECT_STREQ(read->suffix, c.text);
    }
}

/* A field longer than its buffer is cut before a character that does not
 * fit whole, and the next field still starts in its place. */
TEST_F(DoubleByteFields, ALongFieldIsCutBetweenCharacters)
{
    const std::string character = tpt::CharacterEndingInBackslash();
    std::string field = std::string(TP_TEXT_SIZE - 2, 'a') + character + character;
    tpt::WriteFile(path_, "[Saved]\r\nx=SAVED_SEARCH," + field + ",Web,q\r\n");
    const MenuItem *read = ReadOne("Saved");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->label), std::string(TP_TEXT_SIZE - 2, 'a'));
    EXPECT_STREQ(read->collectionLabel, "Web");
    EXPECT_STREQ(read->query, "q");
}

} // namespace

/*
 * Queries typed in the code pages of three locales reach each search service
 * as it reads them: a UTF-8 service gets the characters in UTF-8, a service
 * of the system code page gets today's bytes, and a double-byte character
 * is never parted, neither by the query's limit nor by a full buffer.
 *
 * The table holds rows for code pages 1252, 1251 and 932; a run takes the
 * rows of the code page it runs under. Wine takes the ANSI code page from
 * the locale its program starts in, and a program started by another keeps
 * its parent's code page whatever its environment says: so ctest runs this
 * program under each locale (the entries toolbar.cp1252, .cp1251, .cp932),
 * and each such run first checks that it got the code page it was started
 * for (TP_EXPECT_CODEPAGE).
 */
#include <cstdlib>
#include <map>
#include "menu/menu.h"
#include "resources/resource.h"
#include "toolbars.h"

namespace {

struct QueryCase {
    UINT codePage;
    const char *what;
    const char *typed; /* the query's bytes in that code page */
    const char *utf8;  /* encoded for a UTF-8 service */
    const char *ansi;  /* encoded for a service of the system code page */
};

const QueryCase kQueries[] = {
    {1252, "u umlaut", "M\xFC" "ller", "M%C3%BCller", "M%FCller"},
    {1252, "euro sign, the byte 0x80", "\x80", "%E2%82%AC", "%80"},
    {1252, "accents and a blank", "caf\xE9 cr\xE8me", "caf%C3%A9+cr%C3%A8me", "caf%E9+cr%E8me"},
    {1252, "ASCII alone", "a-b c", "a%2Db+c", "a%2Db+c"},
    {1251, "Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82",
     "%CF%F0%E8%E2%E5%F2"},
    {1251, "Cyrillic and a Latin word", "\xEC\xE8\xF0 ok", "%D0%BC%D0%B8%D1%80+ok",
     "%EC%E8%F0+ok"},
    {1251, "euro sign of 1251, the byte 0x88", "\x88", "%E2%82%AC", "%88"},
    {932, "Nihon in Shift-JIS", "\x93\xFA\x96\x7B", "%E6%97%A5%E6%9C%AC", "%93%FA%96%7B"},
    {932, "a trail byte that is an ASCII letter", "\x83\x41", "%E3%82%A2", "%83A"},
    {932, "a trail byte that is a backslash", "\x95\x5C", "%E8%A1%A8", "%95%5C"},
    {932, "half-width katakana: one byte, three UTF-8 bytes", "\xB1", "%EF%BD%B1", "%B1"},
    {932, "ASCII, blanks and Tokyo", "to \x93\x8C\x8B\x9E ", "to+%E6%9D%B1%E4%BA%AC",
     "to+%93%8C%8B%9E"},
};

/* The rows of kQueries for the code page this run has. */
std::vector<QueryCase> RowsOfThisCodePage()
{
    std::vector<QueryCase> rows;
    for (const QueryCase &c : kQueries) {
        if (c.codePage == GetACP())
            rows.push_back(c);
    }
    return rows;
}

const char kPrefix[] = "http://s.example/?q=";
const char kSuffix[] = "&x=1";

class CodePage : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        if (tpt::CodePageStartedFor() != 0) {
            ASSERT_EQ(GetACP(), tpt::CodePageStartedFor())
                << "the run did not get the code page of its locale (LC_ALL="
                << (getenv("LC_ALL") ? getenv("LC_ALL") : "") << "; is locales-all installed?)";
        }
    }
    /* What the browser is sent for typed, by a service of that encoding. */
    std::string Submitted(const std::string &typed, int encoding)
    {
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        menuState.currentSearch = Search(KIND_OT_SEARCH, kPrefix, kSuffix);
        menuState.currentSearch->queryEncoding = encoding;
        SetWindowTextA(bar.query, typed.c_str());
        char kept[TP_TEXT_SIZE * 2] = "";
        GetWindowTextA(bar.query, kept, sizeof kept);
        EXPECT_EQ(std::string(kept), typed) << "the query box holds the bytes as typed";
        SubmitQuery(bar.host, nullptr);
        tpt::PumpPending();
        return tpt::WindowText(bar.edit);
    }
};

} // namespace

TEST_F(CodePage, QueriesReachEachServiceAsItReadsThem)
{
    std::vector<QueryCase> rows = RowsOfThisCodePage();
    if (rows.empty() && tpt::CodePageStartedFor() == 0)
        GTEST_SKIP() << "no queries for code page " << GetACP();
    EXPECT_FALSE(rows.empty()) << "no queries for code page " << GetACP();
    for (const QueryCase &c : rows) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Submitted(c.typed, TP_QUERY_UTF8), kPrefix + std::string(c.utf8) + kSuffix);
        EXPECT_EQ(Submitted(c.typed, TP_QUERY_ANSI), kPrefix + std::string(c.ansi) + kSuffix);
        /* The encoder alone, as saved searches use it. */
        char encoded[TP_ENCODED_QUERY_SIZE];
        EncodeQuery(encoded, sizeof encoded, c.typed, TP_QUERY_UTF8);
        EXPECT_STREQ(encoded, c.utf8);
        EncodeQuery(encoded, sizeof encoded, c.typed, TP_QUERY_ANSI);
        EXPECT_STREQ(encoded, c.ansi);
    }
}

/* A saved search follows its service: its address is built in the
 * encoding of the service it searches with. */
TEST_F(CodePage, SavedSearchesFollowTheirService)
{
    std::vector<QueryCase> rows = RowsOfThisCodePage();
    if (rows.empty() && tpt::CodePageStartedFor() == 0)
        GTEST_SKIP() << "no queries for code page " << GetACP();
    EXPECT_FALSE(rows.empty()) << "no queries for code page " << GetACP();
    for (const QueryCase &c : rows) {
        SCOPED_TRACE(c.what);
        for (int encoding : {TP_QUERY_UTF8, TP_QUERY_ANSI}) {
            MenuItem *service = Search(KIND_OT_SEARCH, kPrefix, kSuffix);
            service->queryEncoding = encoding;
            char url[TP_TEXT_SIZE] = "";
            ASSERT_TRUE(BuildSavedSearchUrl(url, service, c.typed));
            EXPECT_EQ(std::string(url),
                      kPrefix + std::string(encoding == TP_QUERY_UTF8 ? c.utf8 : c.ansi) +
                          kSuffix);
        }
    }
}

/* The query box is read up to 254 bytes. A query of 255 bytes whose 254th
 * byte is the lead byte of a double-byte character loses that character
 * whole, not its trail byte alone; one byte shorter, it is kept whole. */
TEST_F(CodePage, TheQueryLimitNeverPartsADoubleByteCharacter)
{
    /* The toolbar.cp932 run gets code page 932, or fails in SetUp. */
    if (GetACP() != 932)
        GTEST_SKIP() << "needs a double-byte code page: the toolbar.cp932 entry runs it";
    const std::string nihon = "\x93\xFA"; /* one character, lead byte 0x93 */
    const std::string atLimit = std::string(253, 'a') + nihon;
    ASSERT_EQ(atLimit.size(), 255u);
    ASSERT_TRUE(IsDBCSLeadByte((BYTE)atLimit[253])) << "the 254th byte is a lead byte";
    EXPECT_EQ(Submitted(atLimit, TP_QUERY_UTF8), kPrefix + std::string(253, 'a') + kSuffix);
    EXPECT_EQ(Submitted(atLimit, TP_QUERY_ANSI), kPrefix + std::string(253, 'a') + kSuffix);

    const std::string beforeLimit = std::string(252, 'a') + nihon + "b";
    ASSERT_EQ(beforeLimit.size(), 255u);
    EXPECT_EQ(Submitted(beforeLimit, TP_QUERY_UTF8),
              kPrefix + std::string(252, 'a') + "%E6%97%A5" + kSuffix);
    EXPECT_EQ(Submitted(beforeLimit, TP_QUERY_ANSI),
              kPrefix + std::string(252, 'a') + "%93%FA" + kSuffix);

    /* The cut itself, at every limit around a character. */
    struct Cut {
        const char *text;
        int limit;
        const char *kept;
    } cuts[] = {
        {"a\x93\xFA" "b", 1, "a"},   {"a\x93\xFA" "b", 2, "a"},
        {"a\x93\xFA" "b", 3, "a\x93\xFA"}, {"a\x93\xFA" "b", 4, "a\x93\xFA" "b"},
        {"\x93", 1, "\x93"}, /* a lead byte that ends the text stands alone */
        {"\xB1\xB2", 1, "\xB1"}, /* half-width katakana are single bytes */
    };
    for (const Cut &c : cuts) {
        char text[16];
        TextCopy(text, c.text, sizeof text);
        EXPECT_EQ(CutWholeCharacters(text, c.limit), TextLength(c.kept)) << c.limit;
        EXPECT_STREQ(text, c.kept) << c.limit;
    }
}

/* A buffer too small for the whole query takes whole characters only: no
 * half of a double-byte character, no part of a UTF-8 sequence or of an
 * escape. */
TEST_F(CodePage, AFullBufferIsCutBetweenCharacters)
{
    /* The toolbar.cp932 run gets code page 932, or fails in SetUp. */
    if (GetACP() != 932)
        GTEST_SKIP() << "needs a double-byte code page: the toolbar.cp932 entry runs it";
    struct Case {
        int size;
        int encoding;
        const char *encoded;
    } cases[] = {
        {9, TP_QUERY_UTF8, ""},           {10, TP_QUERY_UTF8, "%E6%97%A5"},
        {18, TP_QUERY_UTF8, "%E6%97%A5"}, {19, TP_QUERY_UTF8, "%E6%97%A5%E6%9C%AC"},
        {6, TP_QUERY_ANSI, ""},           {7, TP_QUERY_ANSI, "%93%FA"},
        {12, TP_QUERY_ANSI, "%93%FA"},    {13, TP_QUERY_ANSI, "%93%FA%96%7B"},
    };
    for (const Case &c : cases) {
        char buffer[32];
        FillMemory(buffer, sizeof buffer, 0x5A);
        int length = EncodeQuery(buffer, c.size, "\x93\xFA\x96\x7B", c.encoding);
        EXPECT_STREQ(buffer, c.encoded) << "room " << c.size;
        EXPECT_EQ(length, TextLength(c.encoded)) << "room " << c.size;
        for (int i = c.size; i < (int)sizeof buffer; i++)
            ASSERT_EQ(buffer[i], 0x5A) << "wrote past a room of " << c.size;
    }
}

namespace {

/* A field as Windows 95's edit control answers WM_GETTEXT: the bytes as set,
 * copied up to the buffer's end whatever character they belong to. */
std::map<HWND, std::string> byteFieldTexts;

LRESULT CALLBACK ByteFieldProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::string &text = byteFieldTexts[window];
    switch (msg) {
    case WM_SETTEXT:
        text = lParam ? (const char *)lParam : "";
        return TRUE;
    case WM_GETTEXTLENGTH:
        return (LRESULT)text.size();
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        size_t count = text.size() < wParam - 1 ? text.size() : wParam - 1;
        CopyMemory((char *)lParam, text.data(), count);
        ((char *)lParam)[count] = '\0';
        return (LRESULT)count;
    }
    case WM_NCDESTROY:
        byteFieldTexts.erase(window);
        break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

} // namespace

/* A saved search's label, question and service are read from the dialog as
 * whole characters: a double-byte character that does not fit into the
 * 255 bytes of a field is left out whole, never kept as a lone lead byte,
 * which would take the next byte of the saved-searches file with it. */
TEST_F(CodePage, SearchDialogFieldsKeepWholeCharacters)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs a double-byte code page: the toolbar.cp932 entry runs it";
    WNDCLASSA byteField = {};
    byteField.lpfnWndProc = ByteFieldProc;
    byteField.hInstance = GetModuleHandleA(nullptr);
    byteField.lpszClassName = "TpByteField";
    RegisterClassA(&byteField);
    HWND dialog = Keep(tpt::MakeWindow("TpTestFrame", "Create Search", WS_OVERLAPPEDWINDOW));
    const int ids[] = {TP_ID_SEARCH_LABEL, TP_ID_QUERY, TP_ID_COLLECTION};
    for (int id : ids)
        ASSERT_NE(CreateWindowExA(0, "TpByteField", "", WS_CHILD, 0, 0, 10, 10, dialog,
                                  (HMENU)(INT_PTR)id, GetModuleHandleA(nullptr), nullptr),
                  nullptr);

    const std::string nihon = "\x93\xFA"; /* one character, lead byte 0x93 */
    struct Case {
        const char *what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"a character across the 255th byte", std::string(254, 'a') + nihon,
         std::string(254, 'a')},
        {"a character ending at the 255th byte", std::string(253, 'a') + nihon + "b",
         std::string(253, 'a') + nihon},
        {"single bytes past the end", std::string(300, 'a'), std::string(255, 'a')},
        {"a short text", "to " + nihon, "to " + nihon},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int id : ids)
            SetDlgItemTextA(dialog, id, c.typed.c_str());
        SearchFields fields;
        FillMemory(&fields, sizeof fields, 0x5A);
        ReadSearchFields(dialog, &fields);
        EXPECT_EQ(std::string(fields.label), c.kept);
        EXPECT_EQ(std::string(fields.query), c.kept);
        EXPECT_EQ(std::string(fields.collectionText), c.kept);
    }
}

namespace {

struct PageCase {
    UINT codePage; /* 0: every code page */
    const char *what;
    const char *shown; /* the address box's text */
    const char *utf8;  /* the page as a UTF-8 reader gets it */
    const char *ansi;  /* as a reader of the system code page gets it */
};

const PageCase kPages[] = {
    {0, "a plain https address", "https://new.example/", "https%3A%2F%2Fnew.example%2F",
     "https%3A%2F%2Fnew.example%2F"},
    {0, "a query and a fragment", "https://n.example/p?a=1&b=2#f",
     "https%3A%2F%2Fn.example%2Fp%3Fa%3D1%26b%3D2%23f",
     "https%3A%2F%2Fn.example%2Fp%3Fa%3D1%26b%3D2%23f"},
    {0, "blanks and a plus", "http://n.example/a b+c", "http%3A%2F%2Fn.example%2Fa+b%2Bc",
     "http%3A%2F%2Fn.example%2Fa+b%2Bc"},
    {0, "an escape already in it, escaped again", "http://n.example/%41",
     "http%3A%2F%2Fn.example%2F%2541", "http%3A%2F%2Fn.example%2F%2541"},
    {0, "the unreserved marks kept", "http://a-b.example/~c_d", "http%3A%2F%2Fa-b.example%2F~c_d",
     "http%3A%2F%2Fa-b.example%2F~c_d"},
    {0, "blanks around it", "  http://n.example/  ", "http%3A%2F%2Fn.example%2F",
     "http%3A%2F%2Fn.example%2F"},
    {1252, "u umlaut", "http://m\xFC" "ller.example/", "http%3A%2F%2Fm%C3%BCller.example%2F",
     "http%3A%2F%2Fm%FCller.example%2F"},
    {932, "Nihon in Shift-JIS", "http://n.example/\x93\xFA\x96\x7B",
     "http%3A%2F%2Fn.example%2F%E6%97%A5%E6%9C%AC", "http%3A%2F%2Fn.example%2F%93%FA%96%7B"},
};

const char kReaderUrl[] = "http://reader.example/read.php?a=";

} // namespace

/* The page the browser shows reaches a page service as a form field, in
 * the encoding the service reads; an empty address box opens the service's
 * own site, never an empty field. */
TEST_F(CodePage, PageAddressesReachTheReaderAsItReadsThem)
{
    for (int encoding : {TP_QUERY_UTF8, TP_QUERY_ANSI}) {
        SCOPED_TRACE(encoding == TP_QUERY_UTF8 ? "UTF-8 reader" : "system code page reader");
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        MenuItem *reader = Search(KIND_PAGE_SERVICE, kReaderUrl, "");
        reader->queryEncoding = encoding;
        ASSERT_TRUE(AssignCommandId(reader));
        int rows = 0;
        for (const PageCase &c : kPages) {
            if (c.codePage != 0 && c.codePage != GetACP())
                continue;
            SCOPED_TRACE(c.what);
            rows++;
            SetWindowTextA(bar.edit, c.shown);
            EXPECT_EQ(CarryOutMenuCommand(bar.host, reader->commandId), 1);
            tpt::PumpPending();
            EXPECT_EQ(tpt::WindowText(bar.edit),
                      kReaderUrl + std::string(encoding == TP_QUERY_UTF8 ? c.utf8 : c.ansi));
        }
        EXPECT_GE(rows, 5);
        SetWindowTextA(bar.edit, "");
        EXPECT_EQ(CarryOutMenuCommand(bar.host, reader->commandId), 1);
        tpt::PumpPending();
        EXPECT_EQ(tpt::WindowText(bar.edit), "http://reader.example/");
    }
}

/* A keyword's service gets the question in its own encoding, whatever the
 * current search reads; the question is cut between characters. */
TEST_F(CodePage, AKeywordsQuestionIsEncodedForItsService)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs a double-byte code page: the toolbar.cp932 entry runs it";
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    MenuItem *current = Search(KIND_OT_SEARCH, "http://old.example/?q=", "");
    current->queryEncoding = TP_QUERY_ANSI;
    TextCopy(current->keyword, "old", TP_KEYWORD_SIZE);
    MenuItem *wiki = Search(KIND_OT_SEARCH, "http://wiki.example/?s=", "");
    TextCopy(wiki->keyword, "w", TP_KEYWORD_SIZE);
    current->next = wiki;
    configState.mainMenuList = current;
    menuState.currentSearch = current;
    struct Case {
        std::string typed;
        std::string sent;
    } cases[] = {
        {"w \x93\xFA\x96\x7B", "http://wiki.example/?s=%E6%97%A5%E6%9C%AC"},
        {"old \x93\xFA\x96\x7B", "http://old.example/?q=%93%FA%96%7B"},
        {"\x93\xFA \x96\x7B", "http://old.example/?q=%93%FA+%96%7B"},
        /* 2 + 252 + a character whose lead byte is the question's 254th. */
        {"w " + std::string(252, 'a') + "\x93\xFA" "b",
         "http://wiki.example/?s=" + std::string(252, 'a') + "%E6%97%A5"},
        {"w " + std::string(253, 'a') + "\x93\xFA",
         "http://wiki.example/?s=" + std::string(253, 'a')},
    };
    for (const Case &c : cases) {
        SetWindowTextA(bar.query, c.typed.c_str());
        SubmitQuery(bar.host, nullptr);
        tpt::PumpPending();
        EXPECT_EQ(tpt::WindowText(bar.edit), c.sent) << c.typed.substr(0, 12);
        EXPECT_EQ(menuState.currentSearch, current);
    }
    configState.mainMenuList = nullptr;
}

/* A recent search is stored cut between whole characters, and comes back
 * by Up as it was stored. */
TEST_F(CodePage, RecentSearchesKeepDoubleByteCharactersWhole)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "needs a double-byte code page: the toolbar.cp932 entry runs it";
    tpt::RegistrySandbox registry;
    configState.recentLimit = 20;
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    menuState.currentSearch = Search(KIND_OT_SEARCH, kPrefix, kSuffix);
    const std::string nihon = "\x93\xFA\x96\x7B";
    struct Case {
        std::string searched;
        std::string kept;
    } cases[] = {
        {nihon, nihon},
        {std::string(253, 'a') + "\x93\xFA", std::string(253, 'a')},
        {std::string(252, 'a') + "\x93\xFA" "b", std::string(252, 'a') + "\x93\xFA"},
    };
    for (const Case &c : cases) {
        SetWindowTextA(bar.query, c.searched.c_str());
        SubmitQuery(bar.host, nullptr);
        tpt::PumpPending();
        SetWindowTextA(bar.query, "");
        SendMessageA(bar.query, WM_KEYDOWN, VK_UP, 1);
        EXPECT_EQ(tpt::WindowText(bar.query), c.kept) << c.kept.size();
        SendMessageA(bar.query, WM_CHAR, 'x', 1);
    }
}

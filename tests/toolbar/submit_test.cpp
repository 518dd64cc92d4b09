/*
 * Query submission: which address is built from the query box, the current
 * search and the defaults, and how it is handed to each kind of toolbar:
 * text and Enter key, sent or queued.
 */
#include "toolbars.h"

namespace {

class Submit : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
        TextCopy(configState.appendString, "&sv=I2", TP_TEXT_SIZE);
    }
    /* The address box's text: what the browser would go to. */
    static std::string AddressText(const tbt::Toolbar &bar)
    {
        char text[TP_URL_SIZE + 64] = "";
        GetWindowTextA(bar.edit, text, sizeof text);
        return text;
    }
};

} // namespace

TEST_F(Submit, AddressChosenFromQueryAndSettings)
{
    struct Case {
        const char *what;
        int kind;            /* current search's kind; 0 for none */
        const char *query;
        bool hidden;         /* query box hidden by the layout */
        const char *given;   /* URL handed over, or null */
        int defaultType;
        const char *url;
    } cases[] = {
        {"kind 104 adds the append string", KIND_KV_SEARCH, "a b", false, nullptr, 102,
         "http://s.example/?q=a+b&x=1&sv=I2"},
        {"kind 105 adds none", KIND_OT_SEARCH, "a b", false, nullptr, 102,
         "http://s.example/?q=a+b&x=1"},
        {"no current search", 0, "a b", false, nullptr, 102, "http://home.example/&sv=I2"},
        {"default type 103", 0, "a b", false, nullptr, 103, "http://home.example/"},
        {"default type unset", 0, "a b", false, nullptr, 0, "http://home.example/"},
        {"empty query", KIND_KV_SEARCH, "", false, nullptr, 102, "http://home.example/&sv=I2"},
        {"only blanks", KIND_KV_SEARCH, " \t ", false, nullptr, 103, "http://home.example/"},
        {"hidden query box", KIND_KV_SEARCH, "a b", true, nullptr, 103, "http://home.example/"},
        {"a go-to item as current search", KIND_KV_GOTO, "a b", false, nullptr, 102,
         "http://home.example/&sv=I2"},
        {"a saved search as current search", KIND_SAVED_SEARCH, "a b", false, nullptr, 103,
         "http://home.example/"},
        {"handed-over URL", KIND_KV_SEARCH, "a b", false, "http://given.example/x y", 102,
         "http://given.example/x y"},
    };
    for (const Case &c : cases) {
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        ASSERT_TRUE(IsWindowVisible(bar.query)) << "the layout shows the query box";
        menuState.currentSearch = c.kind ? Search(c.kind, "http://s.example/?q=", "&x=1") : nullptr;
        configState.defaultType = c.defaultType;
        SetWindowTextA(bar.query, c.query);
        if (c.hidden)
            ShowWindow(bar.query, SW_HIDE);
        SubmitQuery(bar.host, c.given);
        tpt::PumpPending();
        EXPECT_EQ(AddressText(bar), c.url) << c.what;
    }
}

TEST_F(Submit, LongestSearchAddressIsSentWhole)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    const std::string prefix(255, 'p'), suffix(255, 's'), append(255, 'z');
    /* A service of the system code page: each byte escaped as it is. */
    menuState.currentSearch = Search(KIND_KV_SEARCH, prefix.c_str(), suffix.c_str());
    menuState.currentSearch->queryEncoding = TP_QUERY_ANSI;
    TextCopy(configState.appendString, append.c_str(), TP_TEXT_SIZE);
    /* More than the box gives: the query is read up to 254 characters. */
    SetWindowTextA(bar.query, std::string(300, '\xFF').c_str());
    SubmitQuery(bar.host, nullptr);
    tpt::PumpPending();

    std::string encoded;
    for (int i = 0; i < 254; i++)
        encoded += "%FF";
    std::string expected = prefix + encoded + suffix + append;
    ASSERT_EQ(expected.size(), 1527u);
    EXPECT_EQ(AddressText(bar), expected);
}

/* For a UTF-8 service one byte of the query can take nine address bytes:
 * the longest query of such bytes still reaches the address whole. */
TEST_F(Submit, LongestUtf8SearchAddressIsSentWhole)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "the byte 0x80 is the euro sign of code page 1252 only";
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    const std::string prefix(255, 'p'), suffix(255, 's'), append(255, 'z');
    menuState.currentSearch = Search(KIND_KV_SEARCH, prefix.c_str(), suffix.c_str());
    TextCopy(configState.appendString, append.c_str(), TP_TEXT_SIZE);
    SetWindowTextA(bar.query, std::string(300, '\x80').c_str());
    SubmitQuery(bar.host, nullptr);
    tpt::PumpPending();

    std::string encoded;
    for (int i = 0; i < 254; i++)
        encoded += "%E2%82%AC";
    std::string expected = prefix + encoded + suffix + append;
    ASSERT_EQ(expected.size(), 3051u);
    EXPECT_EQ(AddressText(bar), expected);
}

TEST_F(Submit, DialogHostGetsTextSentAndEnterQueued)
{
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.address, {WM_SETTEXT});
    tpt::SpyOn(bar.edit, {WM_KEYDOWN});
    Attach(&bar);
    tpt::PumpPending();
    tpt::SpyClear();

    SubmitQuery(bar.host, "http://given.example/");
    tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, bar.address, false, 0, 0}},
                        "before the queue is read");
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, bar.address, false, 0, 0},
                         {WM_KEYDOWN, tpt::POSTED, bar.edit, true, VK_RETURN, 0}},
                        "dialog host");
    EXPECT_EQ(tpt::WindowText(bar.address), "http://given.example/");
}

TEST_F(Submit, ExtendedHostGetsTextAndEnterSent)
{
    tbt::Toolbar bar = Extended();
    tpt::SpyOn(bar.host, {WM_SETTEXT});
    tpt::SpyOn(bar.address, {WM_SETTEXT});
    tpt::SpyOn(bar.edit, {WM_KEYDOWN});
    Attach(&bar);
    tpt::PumpPending();
    tpt::SpyClear();

    SubmitQuery(bar.host, "http://given.example/");
    /* All of it has happened when the call returns. */
    tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, bar.host, false, 0, 0},
                         {WM_KEYDOWN, tpt::SENT, bar.edit, true, VK_RETURN, 0}},
                        "extended host");
    EXPECT_EQ(AddressText(bar), "http://given.example/");
    tpt::SpyClear();
    tpt::PumpPending();
    tpt::ExpectSequence({}, "nothing queued");
}

TEST_F(Submit, MissingAddressBoxOrEditSendsNothing)
{
    /* A dialog without a combo box, and one whose combo box holds no edit
     * (a drop-down list). */
    tbt::Toolbar bar = Dialog();
    HWND bare = tbt::MakeDialogHost(bar.frame, 0, 50, 600);
    HWND listOnly = tbt::MakeDialogHost(bar.frame, 0, 100, 600);
    HWND list = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 60,
                                8, 300, 200, listOnly, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(GetWindow(list, GW_CHILD), nullptr);
    for (HWND host : {bare, listOnly}) {
        tpt::SpyOn(host, {WM_SETTEXT, WM_KEYDOWN});
        for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            tpt::SpyOn(child, {WM_SETTEXT, WM_KEYDOWN});
    }
    menuState.currentSearch = Search(KIND_KV_SEARCH, "http://s.example/?q=", "");
    SubmitQuery(bare, nullptr);
    SubmitQuery(bare, "http://given.example/");
    SubmitQuery(listOnly, nullptr);
    SubmitQuery(listOnly, "http://given.example/");
    tpt::PumpPending();
    tpt::ExpectSequence({}, "nothing reaches a toolbar without an address box or its edit");
    EXPECT_EQ(tpt::WindowText(list), "");
}

TEST_F(Submit, FindsTheFirstComboBoxChild)
{
    tbt::Toolbar bar = Dialog();
    EXPECT_EQ(FindAddressBox(bar.host), bar.address);
    /* Visibility does not matter, and a later combo box is not taken. */
    ShowWindow(bar.address, SW_HIDE);
    tbt::AddAddressBox(bar.host, 400, 8, 100);
    EXPECT_EQ(FindAddressBox(bar.host), bar.address);
    tbt::Toolbar ext = Extended();
    EXPECT_EQ(FindAddressBox(ext.host), ext.address);
    EXPECT_EQ(FindAddressBox(bar.frame), nullptr) << "grandchildren are not looked at";
}

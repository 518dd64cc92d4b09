/*
 * Keyword shortcuts in the query box: a keyword and a blank before the
 * question search that keyword's service, the first in menu order where two
 * share one, a collection's too; the current search stays as it was. Any
 * other text is searched as before.
 */
#include "toolbars.h"

namespace {

class Shortcut : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
        TextCopy(configState.httpsReader, "http://reader.example/?a=", TP_TEXT_SIZE);
        /* The main menu: Web (the current search), a submenu holding
         * Wikipedia, then News, which shares Wikipedia's keyword; the
         * collections: Books, and a second Wikipedia. */
        web_ = Service("Web", "http://web.example/?q=", "web");
        MenuItem *sub = Search(KIND_PULLRIGHT, "", "");
        wiki_ = Service("Wikipedia", "http://wiki.example/?s=", "w");
        MenuItem *news = Service("News", "http://news.example/?q=", "W");
        web_->next = sub;
        sub->next = news;
        sub->children = wiki_;
        wiki_->parent = sub;
        books_ = Service("Books", "http://books.example/?q=", "b");
        books_->next = Service("Wikipedia too", "http://wiki2.example/?s=", "w");
        configState.mainMenuList = web_;
        configState.collectionsList = books_;
        menuState.currentSearch = web_;
    }
    void TearDown() override
    {
        configState.mainMenuList = configState.collectionsList = nullptr;
        ToolbarTest::TearDown();
    }
    MenuItem *Service(const char *label, const char *prefix, const char *keyword)
    {
        MenuItem *item = Search(KIND_OT_SEARCH, prefix, "&x=1");
        TextCopy(item->label, label, TP_TEXT_SIZE);
        TextCopy(item->keyword, keyword, TP_KEYWORD_SIZE);
        return item;
    }
    std::string Entered(const std::string &typed)
    {
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        SetWindowTextA(bar.query, typed.c_str());
        SubmitQuery(bar.host, nullptr);
        tpt::PumpPending();
        return tpt::WindowText(bar.edit);
    }
    MenuItem *web_ = nullptr;
    MenuItem *wiki_ = nullptr;
    MenuItem *books_ = nullptr;
};

} // namespace

TEST_F(Shortcut, AKeywordPicksItsServiceForTheRest)
{
    struct Case {
        const char *what;
        const char *typed;
        const char *sent;
    } cases[] = {
        {"a keyword with a question", "w tarn", "http://wiki.example/?s=tarn&x=1"},
        {"an upper-case keyword", "WEB tarn lakes", "http://web.example/?q=tarn+lakes&x=1"},
        {"blanks around", "  w \t tarn  ", "http://wiki.example/?s=tarn&x=1"},
        {"a keyword alone", "w", "http://web.example/?q=w&x=1"},
        {"a keyword with blanks only after it", "w   ", "http://web.example/?q=w&x=1"},
        {"an unknown first word", "x tarn", "http://web.example/?q=x+tarn&x=1"},
        {"a keyword inside a word", "wtarn", "http://web.example/?q=wtarn&x=1"},
        {"shared: the first in menu order, in its submenu", "W fjord",
         "http://wiki.example/?s=fjord&x=1"},
        {"a collection's keyword", "b moby dick", "http://books.example/?q=moby+dick&x=1"},
        {"a keyword before an address searches it", "web https://new.example/",
         "http://web.example/?q=https%3A%2F%2Fnew%2Eexample%2F&x=1"},
        {"an address is no keyword", "https://new.example/",
         "http://reader.example/?a=https%3A%2F%2Fnew.example%2F"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Entered(c.typed), c.sent) << c.what;
        EXPECT_EQ(menuState.currentSearch, web_) << c.what << ": the current search stays";
    }
}

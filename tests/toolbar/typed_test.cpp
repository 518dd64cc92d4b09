/*
 * Web addresses typed into the query box: an http address opens as typed,
 * one beginning "www." opens with "http://" in front, an https address goes
 * through the reader service the preferences name; every other text is
 * searched exactly as before.
 */
#include "toolbars.h"

namespace {

const char kReader[] = "http://reader.example/read.php?a=";
const char kSearch[] = "http://s.example/?q=";

class Typed : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
        TextCopy(configState.httpsReader, kReader, TP_TEXT_SIZE);
    }
    /* What the browser is sent for a text typed into the query box. */
    std::string Entered(const std::string &typed)
    {
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        menuState.currentSearch = Search(KIND_OT_SEARCH, kSearch, "&x=1");
        SetWindowTextA(bar.query, typed.c_str());
        SubmitQuery(bar.host, nullptr);
        tpt::PumpPending();
        char text[TP_URL_SIZE + 64] = "";
        GetWindowTextA(bar.edit, text, sizeof text);
        return text;
    }
};

} // namespace

TEST_F(Typed, EachTextOpensOrIsSearched)
{
    const std::string longPath = std::string(1100, 'p');
    struct Case {
        const char *what;
        std::string typed;
        std::string sent;
    } cases[] = {
        {"http opens as typed", "http://old.example/a?b=1&c=2#top",
         "http://old.example/a?b=1&c=2#top"},
        {"upper-case scheme", "HTTP://Old.Example/", "HTTP://Old.Example/"},
        {"www. gets http:// in front", "www.example.org/x", "http://www.example.org/x"},
        {"https through the reader", "https://new.example/a?b=1&c=2#top",
         std::string(kReader) + "https%3A%2F%2Fnew.example%2Fa%3Fb%3D1%26c%3D2%23top"},
        {"upper-case HTTPS", "HTTPS://NEW.EXAMPLE/", std::string(kReader) +
                                                        "HTTPS%3A%2F%2FNEW.EXAMPLE%2F"},
        {"blanks around an address", "  https://new.example/ \t",
         std::string(kReader) + "https%3A%2F%2Fnew.example%2F"},
        {"a blank before http", " http://old.example/", "http://old.example/"},
        {"https:// alone", "https://", std::string(kSearch) + "https%3A%2F%2F&x=1"},
        {"http:// alone", "http://", std::string(kSearch) + "http%3A%2F%2F&x=1"},
        {"www. alone", "www.", std::string(kSearch) + "www%2E&x=1"},
        {"a blank inside", "https://new.example/ a", std::string(kSearch) +
                                                          "https%3A%2F%2Fnew%2Eexample%2F+a&x=1"},
        {"only contains http", "what is http", std::string(kSearch) + "what+is+http&x=1"},
        {"http without its slashes", "http:old", std::string(kSearch) + "http%3Aold&x=1"},
        {"a longest address", "http://l.example/" + longPath.substr(0, 1023 - 17),
         "http://l.example/" + longPath.substr(0, 1023 - 17)},
        {"an address longer than the box's limit", "http://l.example/" + longPath,
         std::string(kSearch) + "http%3A%2F%2Fl%2Eexample%2F" + longPath.substr(0, 254 - 17) +
             "&x=1"},
        {"a plain question", "tarn lakes", std::string(kSearch) + "tarn+lakes&x=1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Entered(c.typed), c.sent) << c.what;
}

/* With no reader named, an https address is a question like any other. */
TEST_F(Typed, WithoutAReaderHttpsIsSearched)
{
    configState.httpsReader[0] = '\0';
    EXPECT_EQ(Entered("https://new.example/"),
              std::string(kSearch) + "https%3A%2F%2Fnew%2Eexample%2F&x=1");
    /* The other rules do not need the reader. */
    EXPECT_EQ(Entered("http://old.example/"), "http://old.example/");
    EXPECT_EQ(Entered("www.example.org"), "http://www.example.org");
}

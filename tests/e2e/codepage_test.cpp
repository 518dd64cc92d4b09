/*
 * A query in the Japanese code page, entered into a browser's query box,
 * reaches a search service that reads UTF-8 as UTF-8. Wine takes the code page from the
 * locale a program starts in, and the programs a test starts keep their
 * parent's: the e2e.cp932 entry runs this test under the Japanese locale,
 * so the host and the browser stand-in run under code page 932 too.
 */
#include <cstdlib>
#include "e2e.h"

namespace e2e {
namespace {

using CodePageTest = EndToEnd;

TEST_F(CodePageTest, QueryInShiftJisArrivesAsUtf8)
{
    const char *startedFor = getenv("TP_EXPECT_CODEPAGE");
    if (GetACP() != 932) {
        if (!startedFor)
            GTEST_SKIP() << "needs the Japanese code page: the e2e.cp932 entry runs it";
        FAIL() << "started for code page " << startedFor << " but runs under " << GetACP()
               << " (is locales-all installed?)";
    }
    for (const char *kind : {"ie4", "netscape4"}) {
        SCOPED_TRACE(kind);
        Browser browser;
        ASSERT_TRUE(browser.Start(kind));
        SearchControls controls;
        ASSERT_TRUE(browser.WaitForControls(&controls))
            << DescribeTree(browser.Frame());

        /* Nihon in Shift-JIS, put into the box as its text. Not typed as
         * WM_CHAR: Wine 8 passes a double-byte character on through an ANSI
         * window procedure (the query box's subclass) one byte at a time and
         * turns each byte into a character of its own, where Windows keeps
         * the lead byte until its trail byte comes. */
        ASSERT_TRUE(SendMessageA(controls.queryBox, WM_SETTEXT, 0,
                                 (LPARAM) "\x93\xFA\x96\x7B"));
        PressKey(controls.queryBox, VK_RETURN);

        std::string url = WebSearchUrl(install, "%E6%97%A5%E6%9C%AC",
                                       std::string(kind) == "netscape4");
        EXPECT_TRUE(browser.WaitForNavigation(url, kActionTimeoutMs));
        EXPECT_EQ(TextOf(GetWindow(controls.addressBox, GW_CHILD)), url);
        EXPECT_EQ(TextOf(controls.queryBox), "\x93\xFA\x96\x7B") << "the query as typed";
    }
}

} // namespace
} // namespace e2e

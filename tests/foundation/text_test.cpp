/*
 * The case-blind comparison and the whole-class-name test that every text
 * comparison of the library goes through.
 */
#include <gtest/gtest.h>
#include "support.h"

// Reduces a comparison result to -1, 0 or 1, so each case states only which text sorts first and
// not how far apart the differing bytes are.
static int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(TextEqualNoCase, Cases)
{
    // Each case gives two texts, the count n of characters compared and the expected sign; e.g.
    // "abc" against "abd" with n 2 compares only "ab" and gives 0.
    struct Case {
        const char *a, *b;
        int n, sign;
    } cases[] = {
        {"Netscape - x", "NETSCAPE", 8, 0},
        {"netscape", "NetScape", 8, 0},
        {"abc", "abd", 3, -1},      /* first difference decides */
        {"abd", "abc", 3, 1},
        {"abc", "abd", 2, 0},       /* only n characters */
        {"ab", "abc", 3, -1},       /* shorter text: its zero byte is smaller */
        {"abc", "", 0, 0},
        {"[", "{", 1, -1},          /* only a-z fold: "{" stays above "[" */
        {"`", "@", 1, 1},
        {"\xe9", "\xc9", 1, 1},     /* bytes of 128 and more are not folded */
        {"\xe9", "a", 1, 1},        /* and compare unsigned */
        {"a", "\x80", 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Sign(TextEqualNoCase(c.a, c.b, c.n)), c.sign) << c.a << " vs " << c.b;
}

TEST(TextEqualNoCase, TakesAtMost128Characters)
{
    // The texts first differ at index 150, past the 128 characters compared, so they read as equal
    // although n is 200; at index 127, the last one compared, 'a' against 'x' makes the first text
    // smaller.
    std::string a(200, 'x'), b(200, 'x');
    a[150] = 'a';
    b[150] = 'b';
    EXPECT_EQ(TextEqualNoCase(a.c_str(), b.c_str(), 200), 0);
    a[127] = 'a';
    EXPECT_LT(TextEqualNoCase(a.c_str(), b.c_str(), 200), 0);
}

TEST(IsWindowClass, MatchesWholeNameIgnoringAsciiCase)
{
    HWND frame = tpt::MakeWindow("IEFrame2", "t");
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr,
                                nullptr);
    // The window was created as "EDIT": ASCII case is ignored, but the whole name must match, so
    // the prefix "Edi" fails.
    EXPECT_TRUE(IsWindowClass(edit, "Edit"));
    EXPECT_TRUE(IsWindowClass(edit, "edit"));
    EXPECT_FALSE(IsWindowClass(edit, "Edi"));
    EXPECT_TRUE(IsWindowClass(frame, "iefRAME2"));
    EXPECT_FALSE(IsWindowClass(frame, "IEFrame"));
    EXPECT_FALSE(IsWindowClass(nullptr, "IEFrame"));
    DestroyWindow(frame);
}

TEST(TextCopy, CutsToTheBufferAndSaysSo)
{
    char small[5];
    // Five bytes hold four characters and the terminator; 1 means the whole source fitted, while
    // "abcdef" is cut to "abcd" and gives 0.
    EXPECT_EQ(TextCopy(small, "abcd", sizeof small), 1);
    EXPECT_STREQ(small, "abcd");
    EXPECT_EQ(TextCopy(small, "abcdef", sizeof small), 0);
    EXPECT_STREQ(small, "abcd");
    // On a full buffer the append adds nothing and reports 0.
    EXPECT_EQ(TextAppend(small, "x", sizeof small), 0);
    EXPECT_STREQ(small, "abcd");
    TextCopy(small, "ab", sizeof small);
    // "ab" plus "cd" fills the five bytes exactly, so the append is whole and gives 1.
    EXPECT_EQ(TextAppend(small, "cd", sizeof small), 1);
    EXPECT_STREQ(small, "abcd");
}

TEST(TextToNumber, Cases)
{
    struct Case {
        const char *text;
        int value;
    } cases[] = {{"1304", 1304}, {"  24", 24}, {"-7x", -7}, {"+5", 5}, {"", 0},
                 {"abc", 0},     {"12 3", 12}, {"\t9", 9}};
    for (const Case &c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
}

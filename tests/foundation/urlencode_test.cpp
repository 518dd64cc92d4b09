/*
 * URL encoding of queries: blanks, line breaks and tabs, the bytes that are
 * kept and those that are escaped, and the longest texts the callers pass.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "hooklib.h"

/* Encodes text for a service of the system code page in a buffer of exactly
 * the documented room (three bytes a character and the terminator),
 * followed by guard bytes that must survive. */
static std::string Encode(const std::string &text, bool *guardIntact)
{
    const size_t room = 3 * text.size() + 1;
    const size_t guard = 32;
    std::vector<char> buffer(room + guard, (char)0xCC);
    EncodeQuery(buffer.data(), (int)room, text.c_str(), TP_QUERY_ANSI);
    *guardIntact = true;
    for (size_t i = room; i < room + guard; i++)
        if (buffer[i] != (char)0xCC)
            *guardIntact = false;
    return std::string(buffer.data());
}

static std::string Repeat(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; i++)
        text += piece;
    return text;
}

TEST(AnsiQueryEncoding, Table)
{
    struct Case {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"a b", "a+b"},
        {"x+y", "x%2By"},
        {"50%", "50%25"},
        {"a-b_c.d", "a%2Db%5Fc%2Ed"},
        {"  x\t", "++x"},                     /* leading blanks stay, the TAB goes */
        {" \t\r\n  \t", ""},                  /* only blanks: nothing is left */
        {"", ""},
        {"\xE9", "%E9"},
        {"caf\xE9 cr\xE8me", "caf%E9+cr%E8me"},
        {"\x01\x7F\x80\xFF", "%01%7F%80%FF"}, /* high four bits first, upper case */
        {"AZaz09", "AZaz09"},
        {"a\tb\nc\rd", "a+b+c+d"},            /* inner breaks become blanks */
        {"x y  \r\n", "x+y"},
        {"/?&=#:", "%2F%3F%26%3D%23%3A"},
        {"@[`{", "%40%5B%60%7B"},             /* neighbours of the letters */
        {"/:", "%2F%3A"},                     /* neighbours of the digits */
        /* The longest query the query box gives: 254 characters, every one
         * of them escaped, fills 762 characters. */
        {std::string(254, '%'), Repeat("%25", 254)},
        {std::string(254, '\xFF'), Repeat("%FF", 254)},
        {std::string(253, 'q') + " ", std::string(253, 'q')},
    };
    for (const Case &c : cases) {
        bool guardIntact = false;
        EXPECT_EQ(Encode(c.text, &guardIntact), c.encoded) << "text of " << c.text.size();
        EXPECT_TRUE(guardIntact) << "overran the buffer for a text of " << c.text.size();
    }
}

TEST(AnsiQueryEncoding, TextBeyondTheLongestCallIsCutNotOverrun)
{
    /* 383 characters are encoded; a longer text is cut there. */
    bool guardIntact = false;
    EXPECT_EQ(Encode(std::string(383, '%'), &guardIntact), Repeat("%25", 383));
    EXPECT_TRUE(guardIntact);
    EXPECT_EQ(Encode(std::string(500, '%'), &guardIntact), Repeat("%25", 383));
    EXPECT_TRUE(guardIntact);
}

TEST(AnsiQueryEncoding, SafeCharactersAreAsciiLettersAndDigitsOnly)
{
    for (int c = 0; c < 256; c++) {
        bool expected = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        EXPECT_EQ(IsUrlSafeChar((unsigned char)c) != FALSE, expected) << "byte " << c;
    }
}

TEST(AnsiQueryEncoding, HexDigits)
{
    const char digits[] = "0123456789ABCDEF";
    for (int value = 0; value < 16; value++)
        EXPECT_EQ(HexDigit(value), digits[value]) << "value " << value;
}

/* UTF-16 to escaped UTF-8, written by the library itself since Windows 95
 * cannot convert to UTF-8: one to four bytes a character, a surrogate pair
 * joined into one character, half a pair taken as the replacement
 * character, and a full buffer cut between characters. */
TEST(AnsiQueryEncoding, Utf16ToEscapedUtf8)
{
    struct Case {
        std::vector<WCHAR> text;
        int size;
        const char *encoded;
    } cases[] = {
        {{L'a', L' ', L'b'}, 64, "a+b"},
        {{0x00FC}, 64, "%C3%BC"},                       /* two bytes */
        {{0x07FF, 0x0800}, 64, "%DF%BF%E0%A0%80"},      /* the edges of two and three */
        {{0x20AC}, 64, "%E2%82%AC"},                    /* three bytes */
        {{0xFFFF}, 64, "%EF%BF%BF"},
        {{0xD83D, 0xDE00}, 64, "%F0%9F%98%80"},         /* a pair: U+1F600 */
        {{0xD800, 0xDC00}, 64, "%F0%90%80%80"},         /* the first pair, U+10000 */
        {{0xDBFF, 0xDFFF}, 64, "%F4%8F%BF%BF"},         /* the last, U+10FFFF */
        {{0xD83D, L'x'}, 64, "%EF%BF%BDx"},             /* a lead surrogate alone */
        {{0xDE00, 0xD83D}, 64, "%EF%BF%BD%EF%BF%BD"},   /* a pair the wrong way round */
        {{L'x', 0xD83D}, 64, "x%EF%BF%BD"},             /* a lead surrogate at the end */
        {{L'x', 0xD83D, 0xDE00}, 13, "x"},              /* 12 bytes and the end need 14 */
        {{L'x', 0xD83D, 0xDE00}, 14, "x%F0%9F%98%80"},
        {{0x20AC, L'y'}, 9, ""},
        {{0x20AC, L'y'}, 11, "%E2%82%ACy"},
    };
    for (const Case &c : cases) {
        std::vector<char> buffer(c.size + 16, (char)0xCC);
        int length = EncodeUtf16Query(buffer.data(), c.size, c.text.data(), (int)c.text.size());
        EXPECT_STREQ(buffer.data(), c.encoded) << "room " << c.size;
        EXPECT_EQ(length, (int)strlen(c.encoded));
        for (size_t i = c.size; i < buffer.size(); i++)
            ASSERT_EQ(buffer[i], (char)0xCC) << "wrote past the room";
    }
}

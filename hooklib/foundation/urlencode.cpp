/*
 * URL encoding of a query: line breaks and tabs become blanks, trailing
 * blanks go, a blank becomes "+", letters and digits stay, and every other
 * byte becomes "%" and two upper-case hex digits. UrlEncode escapes the
 * bytes of the system code page as they are; queryencode.cpp chooses the
 * bytes for each search service.
 */
#include "hooklib.h"

BOOL IsUrlSafeChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char HexDigit(int value)
{
    value &= 15;
    return (char)(value < 10 ? '0' + value : 'A' + value - 10);
}

int EscapedByteWidth(unsigned char c)
{
    return (c == ' ' || (c < 128 && IsUrlSafeChar(c))) ? 1 : 3;
}

int PutEscapedByte(char *out, unsigned char c)
{
    if (c == ' ') {
        out[0] = '+';
        return 1;
    }
    if (c < 128 && IsUrlSafeChar(c)) {
        out[0] = (char)c;
        return 1;
    }
    out[0] = '%';
    out[1] = HexDigit(c >> 4);
    out[2] = HexDigit(c & 15);
    return 3;
}

void UrlEncode(char *text)
{
    /* The caller's buffer holds three bytes for each of its characters;
     * text beyond the longest query encoded is cut there. */
    char work[TP_MAX_QUERY_INPUT + 2];
    TextCopy(work, text, sizeof work);
    EncodeQuery(text, 3 * TextLength(work) + 1, work, TP_QUERY_ANSI);
}

/*
 * URL encoding of a query: line breaks and tabs become blanks, trailing
 * blanks go, a blank becomes "+", letters and digits stay (in a form field
 * holding an address, "-._~" too), and every other byte becomes "%" and two
 * upper-case hex digits. The escapes are written byte by byte here;
 * queryencode.cpp chooses the bytes for each search service.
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

/* The marks a form field keeps as they are: the unreserved characters of
 * an address besides letters and digits. A browser that tidies an address
 * before it sends it (Wine's Internet Explorer does) turns their escapes
 * back into them, so the service gets the same text from every browser. */
static int KeptAsIs(unsigned char c, int formField)
{
    if (c < 128 && IsUrlSafeChar(c))
        return 1;
    return formField && (c == '-' || c == '.' || c == '_' || c == '~');
}

int EscapedByteWidth(unsigned char c, int formField)
{
    return (c == ' ' || KeptAsIs(c, formField)) ? 1 : 3;
}

int PutEscapedByte(char *out, unsigned char c, int formField)
{
    if (c == ' ') {
        out[0] = '+';
        return 1;
    }
    if (KeptAsIs(c, formField)) {
        out[0] = (char)c;
        return 1;
    }
    out[0] = '%';
    out[1] = HexDigit(c >> 4);
    out[2] = HexDigit(c & 15);
    return 3;
}

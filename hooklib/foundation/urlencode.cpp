/*
 * URL encoding of a query: line breaks and tabs become blanks, trailing
 * blanks go, a blank becomes "+", letters and digits stay, and every other
 * byte becomes "%" and two upper-case hex digits.
 */
#include "hooklib.h"

/* The longest text encoded; longer text is cut here. Every caller passes at
 * most 255 characters, and the caller's buffer holds three bytes for each. */
static const int kMaxEncodedInput = 383;

BOOL IsUrlSafeChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char HexDigit(int value)
{
    value &= 15;
    return (char)(value < 10 ? '0' + value : 'A' + value - 10);
}

void UrlEncode(char *text)
{
    char work[kMaxEncodedInput + 1];
    int length = 0;
    while (length < kMaxEncodedInput && text[length]) {
        char c = text[length];
        work[length++] = (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    /* Trailing blanks are cut; leading and inner ones stay. */
    while (length > 0 && work[length - 1] == ' ')
        length--;

    int out = 0;
    for (int i = 0; i < length; i++) {
        unsigned char c = (unsigned char)work[i];
        if (c == ' ') {
            text[out++] = '+';
        } else if (c < 128 && IsUrlSafeChar(c)) {
            text[out++] = (char)c;
        } else {
            text[out++] = '%';
            text[out++] = HexDigit(c >> 4);
            text[out++] = HexDigit(c & 15);
        }
    }
    text[out] = '\0';
}

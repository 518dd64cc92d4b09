/*
 * Text helpers shared by the whole library: the case-blind comparison, the
 * whole-class-name test, the web address schemes, and bounded copying into
 * fixed buffers.
 */
#include "hooklib.h"

/* Only the ASCII letters are folded; every other byte stays as it is. */
static unsigned char UpperAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 'a' + 'A') : c;
}

int TextEqualNoCase(const char *a, const char *b, int n)
{
    /* Each text is taken as at most its first 128 characters. */
    if (n > 128)
        n = 128;
    for (int i = 0; i < n; i++) {
        unsigned char ca = UpperAscii((unsigned char)a[i]);
        unsigned char cb = UpperAscii((unsigned char)b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            break;
    }
    return 0;
}

int TrimBlanks(char *text)
{
    int start = 0;
    while (text[start] == ' ' || text[start] == '\t')
        start++;
    int length = 0;
    while ((text[length] = text[start + length]) != '\0')
        length++;
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        text[--length] = '\0';
    return length;
}

const char kHttpScheme[] = "http://";
const char kHttpsScheme[] = "https://";

int WebScheme(const char *text, int secure)
{
    const char *scheme = secure ? kHttpsScheme : kHttpScheme;
    int length = TextLength(scheme);
    return TextEqualNoCase(text, scheme, length) == 0 ? length : 0;
}

BOOL IsClassName(const char *className, int length, const char *name)
{
    return length > 0 && length == TextLength(name) &&
           TextEqualNoCase(name, className, length) == 0;
}

BOOL IsWindowClass(HWND window, const char *name)
{
    char className[128];
    int length = GetClassNameA(window, className, sizeof className);
    return IsClassName(className, length, name);
}

int TextLength(const char *text)
{
    int n = 0;
    while (text[n])
        n++;
    return n;
}

int TextCopy(char *dest, const char *src, int size)
{
    if (size <= 0)
        return 0;
    dest[0] = '\0';
    return TextAppend(dest, src, size);
}

int TextAppend(char *dest, const char *src, int size)
{
    int n = TextLength(dest);
    int i = 0;
    while (src[i] && n < size - 1)
        dest[n++] = src[i++];
    dest[n < size ? n : size - 1] = '\0';
    return src[i] == '\0';
}

void ZeroBytes(void *dest, int size)
{
    volatile char *p = (volatile char *)dest;
    for (int i = 0; i < size; i++)
        p[i] = 0;
}

int TextToNumber(const char *text)
{
    int i = 0, sign = 1;
    unsigned int value = 0;
    while (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
           text[i] == '\v' || text[i] == '\f')
        i++;
    if (text[i] == '+' || text[i] == '-')
        sign = text[i++] == '-' ? -1 : 1;
    while (text[i] >= '0' && text[i] <= '9')
        value = value * 10 + (unsigned int)(text[i++] - '0');
    return (int)(value * (unsigned int)sign);
}

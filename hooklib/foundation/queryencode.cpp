/*
 * The query as a search service reads it. The query box holds text of the
 * system code page; a service that reads UTF-8 gets the text converted
 * (code page to UTF-16 with MultiByteToWideChar, which every Windows has,
 * then UTF-16 to UTF-8 here, since Windows 95 cannot convert to UTF-8), a
 * service of the system code page gets the bytes as they are. Either way
 * each byte is escaped by the rules of urlencode.cpp, and nothing is ever
 * cut inside a character: not between a lead and a trail byte, not inside
 * a UTF-8 sequence, not inside a "%" escape. A web address handed to a
 * service as a form field (a page to a reader) is encoded by the same rules,
 * from a longer text.
 */
#include "hooklib.h"

int CutWholeCharacters(char *text, int limit)
{
    int at = 0;
    while (text[at]) {
        /* A lead byte takes its trail byte along; a lead byte that ends the
         * text has none and stands alone. */
        int step = (IsDBCSLeadByte((BYTE)text[at]) && text[at + 1]) ? 2 : 1;
        if (at + step > limit)
            break;
        at += step;
    }
    text[at] = '\0';
    return at;
}

/* The text as it is encoded, into work (limit + 2 bytes): at most limit
 * bytes of whole characters, TABs and line breaks made blanks, trailing
 * blanks cut. Returns its length. */
static int PrepareText(char *work, const char *query, int limit)
{
    /* One byte past the limit is copied, so a character that would not fit
     * whole is seen and left out. */
    int length = 0;
    while (length <= limit && query[length]) {
        char c = query[length];
        /* No trail byte of a double-byte code page is a TAB, a line break
         * or a blank: these are always characters of their own. */
        work[length++] = (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    work[length] = '\0';
    length = CutWholeCharacters(work, limit);
    /* Leading and inner blanks stay. */
    while (length > 0 && work[length - 1] == ' ')
        work[--length] = '\0';
    return length;
}

/* Appends bytes[0..count) escaped, only when all of them fit with the
 * terminator; returns 0 when they did not. */
static int PutWhole(char *dest, int size, int *out, const unsigned char *bytes, int count,
                    int formField)
{
    int width = 0;
    for (int i = 0; i < count; i++)
        width += EscapedByteWidth(bytes[i], formField);
    if (*out + width >= size)
        return 0;
    for (int i = 0; i < count; i++)
        *out += PutEscapedByte(dest + *out, bytes[i], formField);
    return 1;
}

/* The UTF-8 form of a code point, 1 to 4 bytes. */
static int Utf8Bytes(unsigned long point, unsigned char *bytes)
{
    if (point < 0x80) {
        bytes[0] = (unsigned char)point;
        return 1;
    }
    if (point < 0x800) {
        bytes[0] = (unsigned char)(0xC0 | (point >> 6));
        bytes[1] = (unsigned char)(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        bytes[0] = (unsigned char)(0xE0 | (point >> 12));
        bytes[1] = (unsigned char)(0x80 | ((point >> 6) & 0x3F));
        bytes[2] = (unsigned char)(0x80 | (point & 0x3F));
        return 3;
    }
    bytes[0] = (unsigned char)(0xF0 | (point >> 18));
    bytes[1] = (unsigned char)(0x80 | ((point >> 12) & 0x3F));
    bytes[2] = (unsigned char)(0x80 | ((point >> 6) & 0x3F));
    bytes[3] = (unsigned char)(0x80 | (point & 0x3F));
    return 4;
}

static int EncodeUtf16(char *dest, int size, const WCHAR *text, int count, int formField)
{
    int out = 0;
    for (int i = 0; i < count;) {
        unsigned long point = text[i++];
        if (point >= 0xD800 && point <= 0xDBFF && i < count && text[i] >= 0xDC00 &&
            text[i] <= 0xDFFF) {
            /* A surrogate pair: one character beyond the first 65536. */
            point = 0x10000 + ((point - 0xD800) << 10) + (unsigned long)(text[i++] - 0xDC00);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            /* Half a pair is no character: the replacement character. */
            point = 0xFFFD;
        }
        unsigned char bytes[4];
        if (!PutWhole(dest, size, &out, bytes, Utf8Bytes(point, bytes), formField))
            break;
    }
    dest[out] = '\0';
    return out;
}

int EncodeUtf16Query(char *dest, int size, const WCHAR *text, int count)
{
    return EncodeUtf16(dest, size, text, count, 0);
}

/* The bytes of the system code page escaped as they are, a double-byte
 * character's two bytes together. */
static int EncodeAnsiQuery(char *dest, int size, const char *text, int length, int formField)
{
    int out = 0;
    for (int i = 0; i < length;) {
        int step = (IsDBCSLeadByte((BYTE)text[i]) && i + 1 < length) ? 2 : 1;
        if (!PutWhole(dest, size, &out, (const unsigned char *)text + i, step, formField))
            break;
        i += step;
    }
    dest[out] = '\0';
    return out;
}

/* The text's first limit bytes (at most TP_ADDRESS_LIMIT) encoded. */
static int EncodeText(char *dest, int size, const char *text, int encoding, int limit,
                      int formField)
{
    char work[TP_ADDRESS_LIMIT + 2];
    int length = PrepareText(work, text, limit);
    if (size <= 0)
        return 0;
    if (encoding == TP_QUERY_ANSI || length == 0)
        return EncodeAnsiQuery(dest, size, work, length, formField);
    /* Each byte of a single- or double-byte code page gives at most one
     * UTF-16 unit. A text the system cannot convert keeps its own bytes. */
    WCHAR wide[TP_ADDRESS_LIMIT + 1];
    int count = MultiByteToWideChar(CP_ACP, 0, work, length, wide, TP_ADDRESS_LIMIT + 1);
    if (count <= 0)
        return EncodeAnsiQuery(dest, size, work, length, formField);
    return EncodeUtf16(dest, size, wide, count, formField);
}

int EncodeQuery(char *dest, int size, const char *query, int encoding)
{
    return EncodeText(dest, size, query, encoding, TP_MAX_QUERY_INPUT, 0);
}

int EncodeFormField(char *dest, int size, const char *address, int encoding)
{
    return EncodeText(dest, size, address, encoding, TP_ADDRESS_LIMIT, 1);
}

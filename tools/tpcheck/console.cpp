/*
 * What tpcheck needs of a C runtime, which it does not link: the command
 * line split into arguments as the runtime splits it, and formatted text
 * written to the standard handles.
 */
#include <stdarg.h>
#include "tpcheck.h"

static int IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

/* The program's name is taken whole up to the closing quote, or up to the
 * first blank; backslashes mean nothing in it. */
const char *ArgumentsOf(const char *commandLine)
{
    const char *at = commandLine;
    if (*at == '"') {
        at++;
        while (*at && *at != '"')
            at++;
        if (*at == '"')
            at++;
    } else {
        while (*at && !IsBlank(*at))
            at++;
    }
    return at;
}

/* Backslashes are plain unless a quote follows them: then each pair gives
 * one backslash, and an odd one left over makes the quote a plain one. */
int NextArgument(const char **cursor, char *dest, int size)
{
    const char *at = *cursor;
    while (IsBlank(*at))
        at++;
    if (!*at) {
        *cursor = at;
        return 0;
    }
    int length = 0, fits = 1, quoted = 0;
    while (*at && (quoted || !IsBlank(*at))) {
        int slashes = 0;
        while (*at == '\\') {
            slashes++;
            at++;
        }
        int plainQuote = 0;
        if (*at == '"') {
            plainQuote = slashes % 2;
            slashes /= 2;
        }
        for (; slashes > 0; slashes--) {
            if (length < size - 1)
                dest[length++] = '\\';
            else
                fits = 0;
        }
        if (!*at)
            break;
        if (*at == '"' && !plainQuote) {
            quoted = !quoted;
            at++;
            continue;
        }
        if (length < size - 1)
            dest[length++] = *at;
        else
            fits = 0;
        at++;
    }
    dest[length] = '\0';
    *cursor = at;
    return fits ? 1 : -1;
}

/* wvsprintfA writes at most 1024 characters; each line end takes one more
 * byte on its way out. */
void Print(int where, const char *format, ...)
{
    char text[1025];
    char out[2 * sizeof text];
    va_list args;
    va_start(args, format);
    int length = wvsprintfA(text, format, args);
    va_end(args);
    int count = 0;
    for (int i = 0; i < length; i++) {
        if (text[i] == '\n')
            out[count++] = '\r';
        out[count++] = text[i];
    }
    HANDLE handle = GetStdHandle(where == TO_ERROR ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (handle && handle != INVALID_HANDLE_VALUE)
        WriteFile(handle, out, (DWORD)count, &written, nullptr);
}

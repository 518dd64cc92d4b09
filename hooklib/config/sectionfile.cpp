/*
 * The product's own section writer: a settings file as text, read whole, a
 * section's lines found, a line's fields taken apart, and one section's
 * lines, or one key's line, replaced with everything else left byte for
 * byte.
 * The profile functions cannot do the last: replacing a section through
 * them drops its comments and blank lines (Wine drops every line without a
 * "="), and even one key written with WritePrivateProfileStringA makes
 * Wine write the whole file anew, without its blank lines.
 */
#include "config.h"

/* A settings file is a few kilobytes; anything far larger is not one. */
#define TP_MAX_SETTINGS_FILE (1024 * 1024)

static int IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

int SkipBlanks(const char *line, int length, int i)
{
    while (i < length && IsBlankChar(line[i]))
        i++;
    return i;
}

int CopyLineField(const char *line, int length, int i, char stop, char *dest)
{
    i = SkipBlanks(line, length, i);
    int n = 0;
    while (i < length && line[i] != stop && n < TP_TEXT_SIZE - 1)
        dest[n++] = line[i++];
    while (n > 0 && IsBlankChar(dest[n - 1]))
        n--;
    dest[n] = '\0';
    return i;
}

char *ReadFileText(const char *path, int *length)
{
    /* The profile functions may hold changes of the file not yet written
     * (Windows 95 keeps one file cached); this writes them out and makes
     * them read the file afresh afterwards. */
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    RestoreLeftBackup(path);
    char *text = nullptr;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    DWORD size = GetFileSize(file, nullptr);
    DWORD got = 0;
    if (size != INVALID_FILE_SIZE && size <= TP_MAX_SETTINGS_FILE)
        text = (char *)GlobalAlloc(GMEM_FIXED, size + 1);
    if (text && (!ReadFile(file, text, size, &got, nullptr) || got != size)) {
        GlobalFree(text);
        text = nullptr;
    }
    CloseHandle(file);
    if (text) {
        text[size] = '\0';
        *length = (int)size;
    }
    return text;
}

void FreeFileText(char *text)
{
    if (text)
        GlobalFree(text);
}

int NextLine(const char *text, int end, int *pos, int *lineStart, int *lineLength)
{
    int p = *pos;
    if (p >= end)
        return 0;
    *lineStart = p;
    while (p < end && text[p] != '\n')
        p++;
    int stop = p;
    if (stop > *lineStart && text[stop - 1] == '\r')
        stop--;
    *lineLength = stop - *lineStart;
    *pos = p < end ? p + 1 : p;
    return 1;
}

/* The name of a "[name]" line, blanks around it dropped; 0 for any other
 * line. */
static int HeaderName(const char *line, int length, char *name)
{
    int i = SkipBlanks(line, length, 0);
    if (i >= length || line[i] != '[')
        return 0;
    CopyLineField(line, length, i + 1, ']', name);
    return 1;
}

int FindSectionBody(const char *text, int length, const char *name, int *start, int *end)
{
    char header[TP_TEXT_SIZE];
    int pos = 0, lineStart = 0, lineLength = 0;
    int found = 0;
    while (NextLine(text, length, &pos, &lineStart, &lineLength)) {
        if (!HeaderName(text + lineStart, lineLength, header))
            continue;
        if (found) {
            *end = lineStart;
            return 1;
        }
        if (lstrcmpiA(header, name) == 0) {
            found = 1;
            *start = pos;
        }
    }
    if (found)
        *end = length;
    return found;
}

static void PutBytes(char *out, int *used, const char *bytes, int count)
{
    for (int i = 0; i < count; i++)
        out[(*used)++] = bytes[i];
}

int RewriteSection(const char *path, const char *name, const char *lines, int count)
{
    int length = 0;
    char *old = ReadFileText(path, &length);
    if (!old)
        return 0;
    int start = length, end = length;
    int found = FindSectionBody(old, length, name, &start, &end);
    /* Every zero byte becomes "\r\n"; a new section needs its header and
     * perhaps an end for the file's last line. */
    int room = length + 2 * count + TextLength(name) + 8;
    char *out = (char *)GlobalAlloc(GMEM_FIXED, room);
    int ok = 0;
    if (out) {
        int used = 0;
        PutBytes(out, &used, old, start);
        if (used > 0 && out[used - 1] != '\n')
            PutBytes(out, &used, "\r\n", 2);
        if (!found) {
            PutBytes(out, &used, "[", 1);
            PutBytes(out, &used, name, TextLength(name));
            PutBytes(out, &used, "]\r\n", 3);
        }
        for (int i = 0; i < count; i++) {
            if (lines[i] == '\0')
                PutBytes(out, &used, "\r\n", 2);
            else
                out[used++] = lines[i];
        }
        PutBytes(out, &used, old + end, length - end);
        ok = WriteFileWhole(path, out, used);
        GlobalFree(out);
    }
    FreeFileText(old);
    /* The profile functions read the file as it now is. */
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    return ok;
}

/* The key of an entry line ("key=value", blanks around the key dropped)
 * into dest; 0 for a line without "=", a comment or a header. */
static int LineKey(const char *line, int length, char *dest, int *valueAt)
{
    int i = SkipBlanks(line, length, 0);
    if (i >= length || line[i] == ';' || line[i] == '[')
        return 0;
    int equals = i;
    while (equals < length && line[equals] != '=')
        equals++;
    if (equals >= length)
        return 0;
    CopyLineField(line, equals, i, '=', dest);
    *valueAt = equals + 1;
    return 1;
}

int SetProfileLine(const char *path, const char *section, const char *key, const char *value)
{
    int length = 0;
    char *old = ReadFileText(path, &length);
    if (!old)
        return 0;
    /* Where the new text goes (cut from `from` to `to` of the old), and
     * whether it needs a header or a line end of its own. */
    int start = length, end = length;
    int found = FindSectionBody(old, length, section, &start, &end);
    int from = end, to = end;
    int replaced = 0;
    if (found) {
        char name[TP_TEXT_SIZE];
        int pos = start, lineStart = 0, lineLength = 0, valueAt = 0;
        from = to = start;
        while (NextLine(old, end, &pos, &lineStart, &lineLength)) {
            if (LineKey(old + lineStart, lineLength, name, &valueAt) &&
                lstrcmpiA(name, key) == 0) {
                from = lineStart + valueAt;
                to = lineStart + lineLength;
                replaced = 1;
                break;
            }
            /* A new key goes after the last line that is not blank. */
            if (SkipBlanks(old + lineStart, lineLength, 0) < lineLength)
                from = to = pos;
        }
    }
    int keyLength = TextLength(key), valueLength = TextLength(value);
    int room = length + TextLength(section) + keyLength + valueLength + 16;
    char *out = (char *)GlobalAlloc(GMEM_FIXED, room);
    int ok = 0;
    if (out) {
        int used = 0;
        PutBytes(out, &used, old, from);
        if (!replaced) {
            if (used > 0 && out[used - 1] != '\n')
                PutBytes(out, &used, "\r\n", 2);
            if (!found) {
                PutBytes(out, &used, "[", 1);
                PutBytes(out, &used, section, TextLength(section));
                PutBytes(out, &used, "]\r\n", 3);
            }
            PutBytes(out, &used, key, keyLength);
            PutBytes(out, &used, "=", 1);
        }
        PutBytes(out, &used, value, valueLength);
        if (!replaced)
            PutBytes(out, &used, "\r\n", 2);
        PutBytes(out, &used, old + to, length - to);
        ok = WriteFileWhole(path, out, used);
        GlobalFree(out);
    }
    FreeFileText(old);
    /* The profile functions read the file as it now is. */
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    return ok;
}

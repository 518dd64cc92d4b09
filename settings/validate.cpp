/*
 * What a field may hold, with the message shown beside it when it may not:
 * the format keeps at most TP_TEXT_LIMIT characters of a field, no line
 * breaks or other control characters, and the add-on hands the browser only
 * web addresses (and, for links, files).
 */
#include "settings.h"

static const char kEmpty[] = "Please fill this in.";
static const char kTooLong[] = "At most " TP_SPELLED(TP_TEXT_LIMIT) " characters fit here.";
static const char kControl[] = "Line breaks and control characters cannot be stored.";
static const char kNotWeb[] = "The address must begin with http:// or https://.";
static const char kNotWebOrFile[] = "The address must begin with http://, https:// or file://.";
static const char kNotAWord[] =
    "One word of at most " TP_SPELLED(TP_KEYWORD_LIMIT)
    " characters, without blanks, commas, \"=\" or \"\\\".";

const char *CheckText(const char *text, int length, int required)
{
    if (length > TP_TEXT_LIMIT)
        return kTooLong;
    if (required && length == 0)
        return kEmpty;
    for (int i = 0; i < length && text[i]; i++)
        if ((unsigned char)text[i] < 0x20 || text[i] == 0x7F)
            return kControl;
    return nullptr;
}

static int BeginsWith(const char *text, const char *prefix)
{
    return TextEqualNoCase(text, prefix, TextLength(prefix)) == 0;
}

const char *CheckUrl(const char *text, int length, int required, int allowFile)
{
    const char *problem = CheckText(text, length, required);
    if (problem || length == 0)
        return problem;
    if (BeginsWith(text, "http://") || BeginsWith(text, "https://"))
        return nullptr;
    if (allowFile && BeginsWith(text, "file://"))
        return nullptr;
    return allowFile ? kNotWebOrFile : kNotWeb;
}

const char *CheckKeyword(const char *text, int length)
{
    if (length == 0)
        return nullptr;
    return length <= TP_KEYWORD_LIMIT && IsShortcutWord(text) ? nullptr : kNotAWord;
}

const char *CheckNumber(const char *text, int length, int low, int high, const char *what)
{
    /* Room for the message with its words and two numbers of 11 characters. */
    static char message[96];
    int value = 0;
    int ok = length >= 1 && length <= 9;
    for (int i = 0; ok && i < length; i++) {
        ok = text[i] >= '0' && text[i] <= '9';
        value = value * 10 + (text[i] - '0');
    }
    if (ok && value >= low && value <= high)
        return nullptr;
    wsprintfA(message, "Give %s, from %d to %d.", what, low, high);
    return message;
}

void ShowFieldMessage(HWND dialog, int id, const char *message)
{
    SetDlgItemTextA(dialog, id + IDC_MESSAGE_OFFSET, message ? message : "");
}

/* A longer text than a field holds is read whole enough to be refused. */
int ReadField(HWND dialog, int id, char *dest, int required)
{
    int length = GetWindowTextLengthA(GetDlgItem(dialog, id));
    GetDlgItemTextA(dialog, id, dest, TP_TEXT_SIZE);
    const char *problem = CheckText(dest, length, required);
    ShowFieldMessage(dialog, id, problem);
    return problem == nullptr;
}

static int SectionExists(const char *name)
{
    char probe[4];
    return GetPrivateProfileSectionA(name, probe, sizeof probe, doc.mainPath) > 0;
}

static int SectionInUse(const MenuItem *item, const char *name)
{
    for (; item; item = item->next)
        if (item->kind == KIND_PULLRIGHT &&
            (lstrcmpiA(item->url, name) == 0 || SectionInUse(item->children, name)))
            return 1;
    return 0;
}

void NewSectionName(char *dest)
{
    /* "TPSubmenu1", "TPSubmenu2", ...: the first that neither the file nor
     * another submenu of the program holds. */
    for (int n = 1; n < 10000; n++) {
        char digits[8];
        int length = 0;
        for (int v = n; v > 0; v /= 10)
            digits[length++] = (char)('0' + v % 10);
        TextCopy(dest, "TPSubmenu", TP_TEXT_SIZE);
        int at = TextLength(dest);
        while (length > 0)
            dest[at++] = digits[--length];
        dest[at] = '\0';
        if (!SectionExists(dest) && !SectionInUse(doc.mainMenuList, dest))
            return;
    }
}

/*
 * The search key as the main settings file names it: modifiers and a key
 * joined by "+" ("Ctrl+K", "Alt+Shift+F9"), or "None" for no key at all.
 * A letter or digit needs Ctrl or Alt with it, or it would take ordinary
 * typing away from the page.
 */
#include "config.h"

static const struct {
    const char *name;
    int bit;
} kModifiers[] = {
    {"Ctrl", TP_KEY_CTRL},
    {"Control", TP_KEY_CTRL},
    {"Shift", TP_KEY_SHIFT},
    {"Alt", TP_KEY_ALT},
};

static int IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

static int NameIs(const char *text, int length, const char *name)
{
    return TextLength(name) == length && TextEqualNoCase(name, text, length) == 0;
}

static int ModifierNamed(const char *text, int length)
{
    for (const auto &modifier : kModifiers) {
        if (NameIs(text, length, modifier.name))
            return modifier.bit;
    }
    return 0;
}

/* A letter, a digit or F1 to F24 as its virtual key; 0 for anything else. */
static int KeyNamed(const char *text, int length)
{
    if (length == 1) {
        char c = text[0];
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return c;
        return 0;
    }
    if (length > 3 || (text[0] != 'F' && text[0] != 'f') || text[1] == '0')
        return 0;
    int number = 0;
    for (int i = 1; i < length; i++) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + (text[i] - '0');
    }
    return number >= 1 && number <= 24 ? VK_F1 + number - 1 : 0;
}

static int IsLetterOrDigit(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

int ParseSearchKey(const char *text, int *key, int *modifiers)
{
    int start = 0;
    while (IsBlank(text[start]))
        start++;
    int end = TextLength(text);
    while (end > start && IsBlank(text[end - 1]))
        end--;
    if (end == start || NameIs(text + start, end - start, "None")) {
        *key = 0;
        *modifiers = 0;
        return 1;
    }

    int held = 0;
    for (int pos = start;;) {
        while (pos < end && IsBlank(text[pos]))
            pos++;
        int tokenEnd = pos;
        while (tokenEnd < end && text[tokenEnd] != '+')
            tokenEnd++;
        int last = tokenEnd;
        while (last > pos && IsBlank(text[last - 1]))
            last--;
        if (last == pos)
            return 0;
        if (tokenEnd == end) {
            int named = KeyNamed(text + pos, last - pos);
            if (!named || (IsLetterOrDigit(named) && !(held & (TP_KEY_CTRL | TP_KEY_ALT))))
                return 0;
            *key = named;
            *modifiers = held;
            return 1;
        }
        int bit = ModifierNamed(text + pos, last - pos);
        if (!bit || (held & bit))
            return 0;
        held |= bit;
        pos = tokenEnd + 1;
    }
}

/*
 * The preferences of the main settings file: the one table of their keys,
 * defaults, types and bounds, their section, and the check value that
 * guards it. The add-on, Tarnpoint Settings and tpcheck all read and write
 * the preferences through here, so a key or a default is written once.
 */
#include "config.h"

/* The preferences section and the check value kept beside it. */
const char kPrefsSection[] = "TarnpointPrefs";
const char kCheckSection[] = "TPCheck";
const char kCheckKey[] = "ver";

/* The preference table, in the order of the PREF_ ids (hooklib.h).
 * To add a preference: give it an id there and a row here; the add-on
 * takes it with TakePreference in LoadSettings (settings.cpp), and Tarnpoint
 * Settings shows it once its field is added to kFields (settings/
 * prefspage.cpp) and to the Preferences page of settings/tpsettings.rc. The
 * type and bounds are what the settings window lets through. */
const Preference kPreferences[PREF_COUNT] = {
    {"ProductName", "Kestrava Tarnpoint", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"MainMenuSection", "TPMainMenu", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"CollectionsSection", "TPCollections", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"AddAppendIniFile", "tp.ini", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"SavedSearchesSection", "TPSavedSearches", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"SavedSearchesIniFile", "mytp.ini", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"AddMenuItemsSection", "TPAddMenuItems", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"AppendServiceSection", "TPAppendService", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    /* Kept in the append service's section, of the add/append file when
     * there is one, so outside the check value. */
    {"sv", "&sv=I2", PREF_TYPE_TEXT, 0, TP_TEXT_SIZE - 1, 0},
    {"IE_SVX", "&svx=IETarnpoint", PREF_TYPE_TEXT, 0, TP_TEXT_SIZE - 1, 1},
    {"NS_SVX", "&svx=NSTarnpoint", PREF_TYPE_TEXT, 0, TP_TEXT_SIZE - 1, 1},
    {"CustomLogoID", "TP_LOGO", PREF_TYPE_TEXT, 1, TP_TEXT_SIZE - 1, 1},
    {"ButtonWidth", "70", PREF_TYPE_NUMBER, 0, 999, 1},
    {"DefaultURL", "http://www.kestrava.com/Home?pg=Home.html", PREF_TYPE_URL, 1,
     TP_TEXT_SIZE - 1, 1},
    {"DefaultType", "KV_GOTO_URL", PREF_TYPE_GOTO, 0, 0, 1},
    {"SearchKey", TP_DEFAULT_SEARCH_KEY, PREF_TYPE_KEY, 0, 0, 1},
    /* FrogFind's reader: read.php of github.com/ActionRetro/FrogFind takes
     * the page's address in the form field a. */
    {"HttpsReader", "http://frogfind.com/read.php?a=", PREF_TYPE_URL, 0, TP_TEXT_SIZE - 1, 1},
    {"RecentSearches", "20", PREF_TYPE_NUMBER, 0, TP_RECENT_MAX, 1},
};

void ReadPreferenceIn(int pref, const char *section, char *dest, const char *path)
{
    /* The profile functions give the default for a missing key and cut a
     * longer value to the buffer; dest always ends up terminated. */
    GetPrivateProfileStringA(section ? section : kPrefsSection, kPreferences[pref].key,
                             kPreferences[pref].defaultText, dest, TP_TEXT_SIZE, path);
}

void ReadPreference(int pref, char *dest, const char *path)
{
    ReadPreferenceIn(pref, nullptr, dest, path);
}

/* The profile reader's rules, applied to the section's text: a line's key
 * ends at its first "=" (or the line's end), and the key and the value are
 * trimmed of blanks; the first line of a key counts, and gives the default
 * when it has no "="; a value in matching quotes loses them; a longer value
 * is cut to the buffer. */
static int IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

static const char *TrimEnd(const char *start, const char *end)
{
    while (end > start && IsBlank(end[-1]))
        end--;
    return end;
}

void TakePreference(int pref, const char *text, int count, char *dest)
{
    const char *key = kPreferences[pref].key;
    int keyLength = lstrlenA(key);
    for (int at = 0; at < count && text[at]; at += lstrlenA(text + at) + 1) {
        const char *name = text + at;
        const char *equals = name;
        while (*equals && *equals != '=')
            equals++;
        while (IsBlank(*name))
            name++;
        if (TrimEnd(name, equals) - name != keyLength || TextEqualNoCase(name, key, keyLength))
            continue;
        if (!*equals)
            break;
        const char *value = equals + 1;
        while (IsBlank(*value))
            value++;
        const char *end = TrimEnd(value, value + lstrlenA(value));
        if (end - value >= 2 && (*value == '"' || *value == '\'') && end[-1] == *value) {
            value++;
            end--;
        }
        int length = (int)(end - value) < TP_TEXT_LIMIT ? (int)(end - value) : TP_TEXT_LIMIT;
        CopyMemory(dest, value, length);
        dest[length] = '\0';
        return;
    }
    TextCopy(dest, kPreferences[pref].defaultText, TP_TEXT_SIZE);
}

int GotoTakesAppend(const char *type)
{
    /* Only an upper-case "O" (as in "OT_GOTO_URL") leaves it off. */
    return type[0] != 'O';
}

int ReadPrefsSection(const char *path, char *text)
{
    return (int)GetPrivateProfileSectionA(kPrefsSection, text, TP_SECTION_SIZE, path);
}

int HasPrefsSection(const char *path)
{
    /* A section with no lines delivers nothing, which a missing one does
     * too; only the list of names tells them apart. The list can be long,
     * and is read into a heap block: a static buffer of its size lands,
     * zero-filled, in the data of every program that links this. */
    const DWORD size = 65536;
    char *names = (char *)GlobalAlloc(GMEM_FIXED, size);
    if (!names)
        return 0;
    DWORD length = GetPrivateProfileSectionNamesA(names, size, path);
    int found = 0;
    for (DWORD at = 0; at < length && names[at] && !found; at += lstrlenA(names + at) + 1)
        found = lstrcmpiA(names + at, kPrefsSection) == 0;
    GlobalFree(names);
    return found;
}

int PrefsCheckNeeded(const char *text, int count)
{
    /* Bytes count as signed 8-bit numbers; the sum wraps as 32-bit. */
    unsigned int sum = 0;
    for (int i = 0; i < count; i++)
        sum += (unsigned int)(int)(signed char)text[i];
    return (int)(sum * 5u + 24u);
}

BOOL CheckPrefsSum(int check, const char *text, int count)
{
    return check == PrefsCheckNeeded(text, count);
}

int StoredPrefsCheck(const char *path)
{
    char value[TP_TEXT_SIZE];
    GetPrivateProfileStringA(kCheckSection, kCheckKey, "0", value, sizeof value, path);
    return TextToNumber(value);
}

int WritePreference(int pref, const char *value, const char *path)
{
    return SetProfileLine(path, kPrefsSection, kPreferences[pref].key, value);
}

int WritePrefsCheck(int check, const char *path)
{
    char value[16];
    wsprintfA(value, "%d", check);
    return SetProfileLine(path, kCheckSection, kCheckKey, value) &&
           StoredPrefsCheck(path) == check;
}

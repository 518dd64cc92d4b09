/*
 * Settings loading: finds the main settings file through the registry,
 * checks its preferences against the check value kept beside them, reads
 * them into the library state and has the two menu sections parsed.
 */
#include "config.h"

#define DEFAULT_INSTALL_DIR "C:\\Program Files\\Kestrava\\Tarnpoint"
#define DEFAULT_HOME_URL "http://www.kestrava.com/Home?pg=Home.html"
#define PREFS_SECTION "TarnpointPrefs"

/* Joins a directory that already ends in "\" and a file name. A path that
 * does not fit its buffer would name another file once cut, so it is left
 * empty instead; 1 when it fits. */
static int JoinPath(char *dest, const char *directory, const char *name)
{
    if (TextCopy(dest, directory, TP_TEXT_SIZE) && TextAppend(dest, name, TP_TEXT_SIZE))
        return 1;
    dest[0] = '\0';
    return 0;
}

BOOL CheckPrefsSum(int check, const char *text, int count)
{
    /* Bytes count as signed 8-bit numbers; the sum wraps as 32-bit. */
    unsigned int sum = 0;
    for (int i = 0; i < count; i++)
        sum += (unsigned int)(int)(signed char)text[i];
    return (unsigned int)check == sum * 5u + 24u;
}

/* The profile functions give the default for a missing key and cut a longer
 * value to the buffer; dest always ends up terminated. */
static void ReadPreference(const char *key, const char *defaultText, char *dest,
                           const char *path)
{
    GetPrivateProfileStringA(PREFS_SECTION, key, defaultText, dest, TP_TEXT_SIZE, path);
}

int InstallDirectory(char *dest)
{
    dest[0] = '\0';
    ReadRegistrySetting(dest, "InstallDir", DEFAULT_INSTALL_DIR);
    int length = TextLength(dest);
    if (length == 0 || dest[length - 1] != '\\')
        return TextAppend(dest, "\\", TP_TEXT_SIZE);
    return 1;
}

void LoadSettings(void)
{
    char installDir[TP_TEXT_SIZE];
    char mainPath[TP_TEXT_SIZE];
    char value[TP_TEXT_SIZE];
    char mainMenuSection[TP_TEXT_SIZE];
    char collectionsSection[TP_TEXT_SIZE];
    char prefs[TP_SECTION_SIZE];
    ZeroBytes(installDir, sizeof installDir);
    ZeroBytes(mainPath, sizeof mainPath);
    ZeroBytes(value, sizeof value);
    ZeroBytes(mainMenuSection, sizeof mainMenuSection);
    ZeroBytes(collectionsSection, sizeof collectionsSection);
    ZeroBytes(prefs, sizeof prefs);

    if (!InstallDirectory(installDir))
        return;
    ReadRegistrySetting(value, "MainIniFile", "tpmain.ini");
    /* A main settings path too long for its buffer is as good as missing:
     * cut short it would name another file. */
    if (!JoinPath(mainPath, installDir, value))
        return;

    /* Nothing is taken from preferences that do not match their check
     * value; a missing file gives 0 against 24 and fails too. */
    GetPrivateProfileStringA("TPCheck", "ver", "0", value, sizeof value, mainPath);
    int check = TextToNumber(value);
    int count = (int)GetPrivateProfileSectionA(PREFS_SECTION, prefs, sizeof prefs, mainPath);
    if (!CheckPrefsSum(check, prefs, count))
        return;

    ReadPreference("ProductName", "Kestrava Tarnpoint", lib.productName, mainPath);
    ReadPreference("MainMenuSection", "TPMainMenu", mainMenuSection, mainPath);
    ReadPreference("CollectionsSection", "TPCollections", collectionsSection, mainPath);

    /* The add/append file is optional: its path stays empty without it. */
    ReadPreference("AddAppendIniFile", "tp.ini", value, mainPath);
    if (!JoinPath(lib.addAppendPath, installDir, value) ||
        GetFileAttributesA(lib.addAppendPath) == INVALID_FILE_ATTRIBUTES)
        lib.addAppendPath[0] = '\0';

    ReadPreference("SavedSearchesSection", "TPSavedSearches", lib.savedSearchesSection,
                   mainPath);
    /* Left empty when too long; nothing is then read or written there. */
    ReadPreference("SavedSearchesIniFile", "mytp.ini", value, mainPath);
    JoinPath(lib.savedSearchesPath, installDir, value);
    ReadPreference("AddMenuItemsSection", "TPAddMenuItems", lib.addMenuItemsSection, mainPath);
    ReadPreference("AppendServiceSection", "TPAppendService", lib.appendServiceSection,
                   mainPath);

    /* The append string: "sv" of the append service, from the add/append
     * file when there is one, then the browser's own "svx" tail; cut to
     * its buffer. */
    GetPrivateProfileStringA(lib.appendServiceSection, "sv", "&sv=I2", lib.appendString,
                             TP_TEXT_SIZE, lib.addAppendPath[0] ? lib.addAppendPath : mainPath);
    const BrowserFamily *family = FamilyOfKind(lib.browserKind);
    ReadPreference(family->tailName, family->tailDefault, value, mainPath);
    TextAppend(lib.appendString, value, TP_TEXT_SIZE);

    ReadPreference("CustomLogoID", "TP_LOGO", lib.logoResourceName, mainPath);
    ReadPreference("ButtonWidth", "70", value, mainPath);
    lib.ButtonWidth = TextToNumber(value);
    ReadPreference("DefaultURL", DEFAULT_HOME_URL, lib.DefaultURL, mainPath);
    /* Only an upper-case "O" (as in "OT_GOTO_URL") leaves the append
     * string off the default address. */
    ReadPreference("DefaultType", "KV_GOTO_URL", value, mainPath);
    lib.defaultType = value[0] == 'O' ? KIND_OT_GOTO : KIND_KV_GOTO;
    /* A search key the file names badly gives the default, not none. */
    ReadPreference("SearchKey", TP_DEFAULT_SEARCH_KEY, value, mainPath);
    if (!ParseSearchKey(value, &lib.searchKey, &lib.searchKeyModifiers))
        ParseSearchKey(TP_DEFAULT_SEARCH_KEY, &lib.searchKey, &lib.searchKeyModifiers);

    /* The main menu is numbered first, the collections after it, so an
     * unchanged file gives the same command ids at every build. */
    ParseMenuSection(mainMenuSection, mainPath, &lib.mainMenuList, PARSE_NORMAL);
    ParseMenuSection(collectionsSection, mainPath, &lib.collectionsList, PARSE_NORMAL);
}

/*
 * Settings loading: finds the main settings file through the registry,
 * checks its preferences against the check value kept beside them, reads
 * them (by the preference table of prefs.cpp) into the library state and
 * has the two menu sections parsed.
 */
#include "config.h"

#define DEFAULT_INSTALL_DIR "C:\\Program Files\\Kestrava\\Tarnpoint"

int JoinPath(char *dest, const char *directory, const char *name)
{
    if (TextCopy(dest, directory, TP_TEXT_SIZE) && TextAppend(dest, name, TP_TEXT_SIZE))
        return 1;
    dest[0] = '\0';
    return 0;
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

int MainSettingsPath(char *dest, const char *installDir)
{
    char name[TP_TEXT_SIZE];
    ZeroBytes(name, sizeof name);
    ReadRegistrySetting(name, "MainIniFile", "tpmain.ini");
    /* A main settings path too long for its buffer is as good as missing:
     * cut short it would name another file. */
    return JoinPath(dest, installDir, name);
}

void ApplyDefaultSettings(void)
{
    if (!foundationState.browserKind)
        foundationState.browserKind = TP_BROWSER_BY_CLASS;
    TextCopy(configState.productName, kPreferences[PREF_PRODUCT].defaultText, TP_TEXT_SIZE);
    TextCopy(configState.appendString, kPreferences[PREF_APPEND_STRING].defaultText, TP_TEXT_SIZE);
    TextCopy(configState.logoResourceName, kPreferences[PREF_LOGO].defaultText, TP_TEXT_SIZE);
    configState.ButtonWidth = TextToNumber(kPreferences[PREF_BUTTON_WIDTH].defaultText);
    TextCopy(configState.httpsReader, kPreferences[PREF_HTTPS_READER].defaultText, TP_TEXT_SIZE);
    configState.recentLimit = TextToNumber(kPreferences[PREF_RECENT_LIMIT].defaultText);
    ParseSearchKey(TP_DEFAULT_SEARCH_KEY, &configState.searchKey, &configState.searchKeyModifiers);
}

void LoadSettings(void)
{
    /* A loaded product name is never empty: an empty one means that this
     * process never had its settings. */
    if (!configState.productName[0])
        ApplyDefaultSettings();

    char installDir[TP_TEXT_SIZE];
    char mainPath[TP_TEXT_SIZE];
    char value[TP_TEXT_SIZE];
    char mainMenuSection[TP_TEXT_SIZE];
    char collectionsSection[TP_TEXT_SIZE];
    char prefs[TP_SECTION_SIZE];
    /* Every buffer is filled and terminated by the read that gives it its
     * text, and the check value sums only the bytes the section read
     * delivered: none is zero-filled first. */

    if (!InstallDirectory(installDir) || !MainSettingsPath(mainPath, installDir))
        return;
    RestoreLeftBackup(mainPath);

    /* Nothing is taken from preferences that do not match their check
     * value; a missing file gives 0 against 24 and fails too. */
    int check = StoredPrefsCheck(mainPath);
    int count = ReadPrefsSection(mainPath, prefs);
    if (!CheckPrefsSum(check, prefs, count))
        return;

    TakePreference(PREF_PRODUCT, prefs, count, configState.productName);
    TakePreference(PREF_MAIN_MENU_SECTION, prefs, count, mainMenuSection);
    TakePreference(PREF_COLLECTIONS_SECTION, prefs, count, collectionsSection);

    /* The add/append file is optional: its path stays empty without it. */
    TakePreference(PREF_ADD_APPEND_FILE, prefs, count, value);
    if (!JoinPath(configState.addAppendPath, installDir, value) ||
        GetFileAttributesA(configState.addAppendPath) == INVALID_FILE_ATTRIBUTES)
        configState.addAppendPath[0] = '\0';

    TakePreference(PREF_SAVED_SECTION, prefs, count, configState.savedSearches.section);
    /* Left empty when too long; nothing is then read or written there. */
    TakePreference(PREF_SAVED_FILE, prefs, count, value);
    JoinPath(configState.savedSearches.path, installDir, value);
    RestoreLeftBackup(configState.savedSearches.path);
    TakePreference(PREF_ADD_ITEMS_SECTION, prefs, count, configState.addMenuItemsSection);
    TakePreference(PREF_APPEND_SECTION, prefs, count, configState.appendServiceSection);

    /* The append string: "sv" of the append service, from the add/append
     * file when there is one, then the browser's own "svx" tail; cut to
     * its buffer. */
    ReadPreferenceIn(PREF_APPEND_STRING, configState.appendServiceSection, configState.appendString,
                     configState.addAppendPath[0] ? configState.addAppendPath : mainPath);
    TakePreference(FamilyOfKind(foundationState.browserKind)->tailPref, prefs, count, value);
    TextAppend(configState.appendString, value, TP_TEXT_SIZE);

    TakePreference(PREF_LOGO, prefs, count, configState.logoResourceName);
    TakePreference(PREF_BUTTON_WIDTH, prefs, count, value);
    configState.ButtonWidth = TextToNumber(value);
    TakePreference(PREF_DEFAULT_URL, prefs, count, configState.DefaultURL);
    TakePreference(PREF_DEFAULT_TYPE, prefs, count, value);
    configState.defaultType = GotoTakesAppend(value) ? KIND_KV_GOTO : KIND_OT_GOTO;
    /* A search key the file names badly gives the default, not none. */
    TakePreference(PREF_SEARCH_KEY, prefs, count, value);
    if (!ParseSearchKey(value, &configState.searchKey, &configState.searchKeyModifiers))
        ParseSearchKey(TP_DEFAULT_SEARCH_KEY, &configState.searchKey,
                       &configState.searchKeyModifiers);

    /* The reader of typed https addresses: none when empty; a value that
     * is no web address leaves the one before. */
    TakePreference(PREF_HTTPS_READER, prefs, count, value);
    if (!value[0] || WebScheme(value, 0) || WebScheme(value, 1))
        TextCopy(configState.httpsReader, value, TP_TEXT_SIZE);

    /* How many recent searches are kept: a number in bounds, or the one
     * before. None kept, none stored. */
    TakePreference(PREF_RECENT_LIMIT, prefs, count, value);
    int limit = TextToNumber(value);
    if (value[0] >= '0' && value[0] <= '9' && limit <= kPreferences[PREF_RECENT_LIMIT].high)
        configState.recentLimit = limit;
    if (configState.recentLimit == 0)
        ClearRecentSearches();

    /* The main menu is numbered first, the collections after it, so an
     * unchanged file gives the same command ids at every build. */
    ParseMenuSection(mainMenuSection, mainPath, &configState.mainMenuList, PARSE_NORMAL);
    ParseMenuSection(collectionsSection, mainPath, &configState.collectionsList, PARSE_NORMAL);
}

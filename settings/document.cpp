/*
 * The settings being edited: found as the add-on finds them (the registry's
 * install directory and main file name), read with the add-on's own parser
 * and profile calls, and the list operations on the records.
 */
#include "settings.h"

SettingsDoc doc;

/* "Remember my choice" as the add-on reads it; off when missing or
 * unusable, as the add-on then stores it. */
static int ReadSaveSetting(void)
{
    DWORD value = 0;
    return QueryUserSettingValue(USER_SAVE_SETTING, &value) == SETTING_READ && value != 0;
}

/* Remembers what each menu section would be written as now. */
void RememberMenuSections(const char *name, const MenuItem *first)
{
    if (doc.sectionCount < TPS_MAX_SECTIONS) {
        LoadedSection *section = &doc.sections[doc.sectionCount++];
        TextCopy(section->name, name, sizeof section->name);
        const char *text = nullptr;
        int entryBytes = 0;
        int count = MenuSectionText(name, first, &text, &entryBytes);
        section->hash = count < 0 ? 0 : TextHash(text, count);
    }
    for (const MenuItem *item = first; item; item = item->next)
        if (item->kind == KIND_PULLRIGHT && item->url[0])
            RememberMenuSections(item->url, item->children);
}

/* Every preference of the table, as the add-on reads it (a missing key
 * shows its default), and whether the check value fitted. */
static void ReadPrefs(void)
{
    for (int i = 0; i < PREF_COUNT; i++) {
        if (kPreferences[i].counted)
            ReadPreference(i, doc.prefs[i], doc.mainPath);
        TextCopy(doc.loadedPrefs[i], doc.prefs[i], TP_TEXT_SIZE);
    }
    char prefs[TP_SECTION_SIZE];
    ZeroBytes(prefs, sizeof prefs);
    int count = ReadPrefsSection(doc.mainPath, prefs);
    doc.checkMatched = CheckPrefsSum(StoredPrefsCheck(doc.mainPath), prefs, count);
}

void LoadDocument(void)
{
    ZeroBytes(&doc, sizeof doc);
    InstallDirectory(doc.installDir);
    MainSettingsPath(doc.mainPath, doc.installDir);
    RestoreLeftBackup(doc.mainPath);
    ReadPrefs();

    /* The section and file names the add-on takes from the preferences. */
    TextCopy(doc.mainSection, doc.prefs[PREF_MAIN_MENU_SECTION], TP_TEXT_SIZE);
    TextCopy(doc.collectionsSection, doc.prefs[PREF_COLLECTIONS_SECTION], TP_TEXT_SIZE);
    TextCopy(doc.savedSearches.section, doc.prefs[PREF_SAVED_SECTION], TP_TEXT_SIZE);
    JoinPath(doc.savedSearches.path, doc.installDir, doc.prefs[PREF_SAVED_FILE]);
    RestoreLeftBackup(doc.savedSearches.path);

    /* Numbered as the add-on numbers them: the main menu first. */
    configState.commandIdCounter = 0;
    ParseMenuSection(doc.mainSection, doc.mainPath, &doc.mainMenuList,
                     PARSE_NORMAL | PARSE_SECTIONS);
    ParseMenuSection(doc.collectionsSection, doc.mainPath, &doc.collectionsList, PARSE_NORMAL);
    /* What the program writes back but does not show: comments, blank
     * lines and entries the add-on does not know. A file that cannot be
     * read as text keeps none of them through a save. */
    int length = 0;
    char *file = ReadFileText(doc.mainPath, &length);
    KeepMenuLines(file, length, doc.mainSection, doc.mainMenuList);
    KeepMenuLines(file, length, doc.collectionsSection, doc.collectionsList);
    FreeFileText(file);
    RememberMenuSections(doc.mainSection, doc.mainMenuList);
    RememberMenuSections(doc.collectionsSection, doc.collectionsList);

    /* The saved searches hang behind an anchor of their own, as they do
     * behind Create Search in the add-on, so its writer can write them. */
    /* The program needs no command ids; the saved searches take them anew
     * so that none is passed over for want of one. */
    configState.commandIdCounter = 0;
    NewMenuItem(&doc.savedSearchAnchor);
    /* A path too long to name the file reads nothing (an empty one would
     * name another file). */
    if (doc.savedSearchAnchor && doc.savedSearches.path[0]) {
        doc.savedSearchAnchor->kind = KIND_CREATE_SEARCH;
        ParseMenuSection(doc.savedSearches.section, doc.savedSearches.path,
                         &doc.savedSearchAnchor->next, PARSE_NORMAL);
        Relink(doc.savedSearchAnchor, nullptr);
    }
    doc.saveSetting = doc.loadedSaveSetting = ReadSaveSetting();
}

void FreeDocument(void)
{
    /* None of these records was ever built into a menu. */
    FreeItems(&doc.mainMenuList, 0);
    FreeItems(&doc.collectionsList, 0);
    FreeItems(&doc.savedSearchAnchor, 0);
}

static int CountList(const MenuItem *item)
{
    int n = 0;
    for (; item; item = item->next)
        if (item->kind != KIND_NONE)
            n += 1 + (item->kind == KIND_PULLRIGHT ? CountList(item->children) : 0);
    return n;
}

int CountEntries(void)
{
    return CountList(doc.mainMenuList) + CountList(doc.collectionsList);
}

/* Searches the list at *head (owned by owner) and the submenus below it. */
static MenuItem **FindHolder(MenuItem **head, MenuItem *owner, const MenuItem *target,
                             MenuItem **foundOwner, int depth, int *foundDepth)
{
    for (MenuItem *item = *head; item; item = item->next) {
        if (item == target) {
            *foundOwner = owner;
            *foundDepth = depth;
            return head;
        }
        if (item->kind == KIND_PULLRIGHT) {
            MenuItem **found =
                FindHolder(&item->children, item, target, foundOwner, depth + 1, foundDepth);
            if (found)
                return found;
        }
    }
    return nullptr;
}

MenuItem **ListHolder(MenuItem *item, MenuItem **owner)
{
    MenuItem *dummyOwner = nullptr;
    int depth = 0;
    if (!owner)
        owner = &dummyOwner;
    MenuItem **holder = FindHolder(&doc.mainMenuList, nullptr, item, owner, 1, &depth);
    if (!holder)
        holder = FindHolder(&doc.collectionsList, nullptr, item, owner, 1, &depth);
    return holder;
}

int EntryDepth(MenuItem *item)
{
    MenuItem *owner = nullptr;
    int depth = 0;
    if (!FindHolder(&doc.mainMenuList, nullptr, item, &owner, 1, &depth))
        FindHolder(&doc.collectionsList, nullptr, item, &owner, 1, &depth);
    return depth;
}

void Relink(MenuItem *first, MenuItem *owner)
{
    MenuItem *before = nullptr;
    for (MenuItem *item = first; item; item = item->next) {
        item->prev = before;
        item->parent = before ? nullptr : owner;
        before = item;
    }
}

int MoveEntry(MenuItem *item, int direction)
{
    MenuItem *owner = nullptr;
    MenuItem **head = ListHolder(item, &owner);
    if (!head)
        return 0;
    /* Find the holder of item and of the record before it. */
    MenuItem **at = head;
    MenuItem **beforeAt = nullptr;
    while (*at && *at != item) {
        beforeAt = at;
        at = &(*at)->next;
    }
    if (direction < 0) {
        if (!beforeAt)
            return 0;
        /* before, item, rest  ->  item, before, rest */
        MenuItem *before = *beforeAt;
        before->next = item->next;
        item->next = before;
        *beforeAt = item;
    } else {
        MenuItem *after = item->next;
        if (!after)
            return 0;
        item->next = after->next;
        after->next = item;
        *at = after;
    }
    Relink(*head, owner);
    return 1;
}

void RemoveEntry(MenuItem *item)
{
    MenuItem *owner = nullptr;
    MenuItem **head = ListHolder(item, &owner);
    if (!head)
        return;
    MenuItem **at = head;
    while (*at && *at != item)
        at = &(*at)->next;
    DropKeptLines(item, owner                          ? owner->url
                        : head == &doc.collectionsList ? doc.collectionsSection
                                                       : doc.mainSection);
    *at = item->next;
    item->next = nullptr;
    item->prev = nullptr;
    FreeItems(&item, 0);
    Relink(*head, owner);
}

void InsertEntry(MenuItem *item, MenuItem *after, MenuItem *into, MenuItem **emptyHead)
{
    if (after) {
        MenuItem *owner = nullptr;
        MenuItem **head = ListHolder(after, &owner);
        item->next = after->next;
        after->next = item;
        Relink(head ? *head : after, owner);
        return;
    }
    MenuItem **at = into ? &into->children : emptyHead;
    while (*at)
        at = &(*at)->next;
    *at = item;
    Relink(into ? into->children : *emptyHead, into);
}

void MoveToFront(MenuItem *item)
{
    MenuItem *owner = nullptr;
    MenuItem **head = ListHolder(item, &owner);
    if (!head || item == doc.mainMenuList)
        return;
    MenuItem **at = head;
    while (*at && *at != item)
        at = &(*at)->next;
    *at = item->next;
    Relink(*head, owner);
    item->next = doc.mainMenuList;
    doc.mainMenuList = item;
    Relink(doc.mainMenuList, nullptr);
}

/*
 * Writing the edited settings back: only the sections that changed, each
 * with the comments and unknown entries it held, so that everything the
 * program does not edit stays; a backup of each file as it was before; the
 * check value that makes the add-on accept the preferences; and the request
 * to every open browser to read the settings again.
 */
#include "settings.h"

int MenuSectionText(const char *name, const MenuItem *first, const char **text,
                    int *entryBytes)
{
    /* One buffer serves every call: each caller is done with the text
     * before it asks for the next section's. */
    static char buffer[TPS_SECTION_TEXT];
    SectionWriter writer = {buffer, 0, TPS_SECTION_TEXT - 1};
    int key = 1;
    *entryBytes = 0;
    for (const MenuItem *item = first; item; item = item->next) {
        PutKeptLines(&writer, name, item, &key, entryBytes);
        if (!MenuKeyword(item->kind))
            continue;
        int from = writer.used;
        PutMenuEntry(&writer, item, key++);
        *entryBytes += writer.used - from;
    }
    PutKeptLines(&writer, name, nullptr, &key, entryBytes);
    *text = buffer;
    return writer.used < TPS_SECTION_TEXT ? writer.used : -1;
}

unsigned int TextHash(const char *text, int count)
{
    /* FNV-1a, 32 bits. */
    unsigned int hash = 2166136261u;
    for (int i = 0; i < count; i++) {
        hash ^= (unsigned char)text[i];
        hash *= 16777619u;
    }
    return hash;
}

static const LoadedSection *FindLoaded(const char *name)
{
    for (int i = 0; i < doc.sectionCount; i++)
        if (lstrcmpiA(doc.sections[i].name, name) == 0)
            return &doc.sections[i];
    return nullptr;
}

/* The file as it was before this save goes to FILE.bak, once per save,
 * written whole like the file itself: where the disk cannot take it, the
 * .bak of the save before stays as it was. */
static int BackUp(const char *path, int *done)
{
    if (*done || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return 1;
    char backup[TP_TEXT_SIZE + 4];
    TextCopy(backup, path, sizeof backup);
    TextAppend(backup, ".bak", sizeof backup);
    int length = 0;
    char *text = ReadFileText(path, &length);
    *done = text && WriteFileWhole(backup, text, length);
    FreeFileText(text);
    return *done;
}

typedef struct SaveRun {
    int backedUp;  /* the main settings file has its backup */
    int written;   /* sections, keys or values written */
    int tooLong;   /* a section would not fit the add-on's buffer */
    char tooLongName[TP_TEXT_SIZE];
    int keptLost;  /* a changed section has lines the program could not keep */
    char keptLostName[TP_TEXT_SIZE];
    int failed;    /* writes the system refused (a file in use or read-only, a full disk) */
    char failedWhere[TP_TEXT_SIZE]; /* the file or key of the first of them */
} SaveRun;

/* Counts a refused write; the first one's place is named to the user. */
static void Refused(SaveRun *run, const char *where)
{
    if (!run->failed)
        TextCopy(run->failedWhere, where, sizeof run->failedWhere);
    run->failed++;
}

/* First pass (write 0) only measures; the second writes the sections whose
 * text differs from the one loaded. A section that was loaded and has no
 * records left is written empty but for its kept lines; one that is new
 * and empty is not made. */
static void WriteSections(SaveRun *run, const char *name, const MenuItem *first, int write,
                          const SectionPath *outer)
{
    const char *text = nullptr;
    int entryBytes = 0;
    int count = MenuSectionText(name, first, &text, &entryBytes);
    const LoadedSection *loaded = FindLoaded(name);
    int emptied = !first && loaded;
    int changed = count < 0 || ((count > 0 || emptied) &&
                                (!loaded || loaded->hash != TextHash(text, count)));
    /* Only a section that is to be written must fit what the add-on reads:
     * the entries in its buffer, comments and blank lines aside. */
    if (changed && !write && (count < 0 || entryBytes > TP_SECTION_TEXT_LIMIT) &&
        !run->tooLong) {
        TextCopy(run->tooLongName, name, sizeof run->tooLongName);
        run->tooLong = 1;
    }
    if (changed && !write && KeptLinesLost(name) && !run->keptLost) {
        TextCopy(run->keptLostName, name, sizeof run->keptLostName);
        run->keptLost = 1;
    }
    if (changed && write) {
        if (BackUp(doc.mainPath, &run->backedUp) &&
            RewriteSection(doc.mainPath, name, text, count))
            run->written++;
        else
            Refused(run, doc.mainPath);
    }
    SectionPath path = {name, outer, outer ? outer->depth + 1 : 1};
    /* A pull-right that got no records from its section (the parser did
     * not read it from here) does not write it from here either. */
    for (const MenuItem *item = first; item; item = item->next)
        if (item->kind == KIND_PULLRIGHT && MayReadSection(&path, item->url))
            WriteSections(run, item->url, item->children, write, &path);
}

/* Each changed preference goes into its own line through the library's
 * section writer, so the file's other lines stay as they are. */
static void WritePrefs(SaveRun *run)
{
    int changed = 0;
    for (int i = 0; i < PREF_COUNT; i++) {
        if (lstrcmpA(doc.prefs[i], doc.loadedPrefs[i]) == 0)
            continue;
        if (BackUp(doc.mainPath, &run->backedUp) &&
            WritePreference(i, doc.prefs[i], doc.mainPath)) {
            TextCopy(doc.loadedPrefs[i], doc.prefs[i], TP_TEXT_SIZE);
            changed = 1;
            run->written++;
        } else {
            Refused(run, doc.mainPath);
        }
    }
    /* The add-on ignores preferences whose check value does not fit. */
    if (!changed && doc.checkMatched)
        return;
    char prefs[TP_SECTION_SIZE];
    ZeroBytes(prefs, sizeof prefs);
    int count = ReadPrefsSection(doc.mainPath, prefs);
    int needed = PrefsCheckNeeded(prefs, count);
    if (!HasPrefsSection(doc.mainPath) || StoredPrefsCheck(doc.mainPath) == needed) {
        doc.checkMatched = 1;
    } else if (BackUp(doc.mainPath, &run->backedUp) && WritePrefsCheck(needed, doc.mainPath)) {
        doc.checkMatched = 1;
        run->written++;
    } else {
        Refused(run, doc.mainPath);
    }
}

static void WriteSaveSetting(SaveRun *run)
{
    if (doc.saveSetting == doc.loadedSaveSetting)
        return;
    if (StoreUserSetting(USER_SAVE_SETTING, doc.saveSetting ? 1 : 0, 1) == ERROR_SUCCESS) {
        doc.loadedSaveSetting = doc.saveSetting;
        run->written++;
    } else {
        Refused(run, "the registry");
    }
}

static void WriteSaved(SaveRun *run)
{
    int backedUp = 0;
    if (!doc.savedChanged)
        return;
    if (!BackUp(doc.savedSearches.path, &backedUp) ||
        !WriteSavedSearches(doc.savedSearchAnchor, &doc.savedSearches)) {
        Refused(run, doc.savedSearches.path);
        return;
    }
    doc.savedChanged = 0;
    run->written++;
}

/* The remembered choice names its search service by command id, which
 * moves when entries before it come or go: it follows the service to its
 * new id, so the next browser finds the same one. It is read by the
 * add-on's rule, whatever form it was stored in. */
static void FollowRememberedChoice(SaveRun *run)
{
    DWORD stored = 0;
    int counter = 0;
    MenuItem *remembered = nullptr;
    if (doc.saveSetting && QueryUserSettingValue(USER_COLLECTION, &stored) == SETTING_READ &&
        stored != 0)
        remembered = FindMenuItem((int)stored, doc.mainMenuList);
    /* As the add-on numbers them when it reads the files: the main menu
     * first, the collections after it. */
    NumberAsParsed(doc.mainMenuList, &counter);
    NumberAsParsed(doc.collectionsList, &counter);
    if (remembered && (DWORD)remembered->commandId != stored &&
        StoreUserSetting(USER_COLLECTION, (DWORD)remembered->commandId, 0) == ERROR_SUCCESS)
        run->written++;
}

/* After a save the files are what was loaded. */
static void RememberWritten(void)
{
    doc.sectionCount = 0;
    RememberMenuSections(doc.mainSection, doc.mainMenuList);
    RememberMenuSections(doc.collectionsSection, doc.collectionsList);
}

int SaveDocument(char *message)
{
    SaveRun run;
    ZeroBytes(&run, sizeof run);
    WriteSections(&run, doc.mainSection, doc.mainMenuList, 0, nullptr);
    WriteSections(&run, doc.collectionsSection, doc.collectionsList, 0, nullptr);
    /* A rewrite would lose the lines that could not be kept. */
    if (run.keptLost) {
        TextCopy(message, "Not saved: [", TP_TEXT_SIZE);
        TextAppend(message, run.keptLostName, TP_TEXT_SIZE);
        TextAppend(message, "] holds more comment lines than the program can keep; edit it "
                            "in a text editor.",
                   TP_TEXT_SIZE);
        return 0;
    }
    if (run.tooLong) {
        TextCopy(message, "Not saved: the add-on cannot read this many entries in [",
                 TP_TEXT_SIZE);
        TextAppend(message, run.tooLongName, TP_TEXT_SIZE);
        TextAppend(message, "].", TP_TEXT_SIZE);
        return 0;
    }
    WriteSections(&run, doc.mainSection, doc.mainMenuList, 1, nullptr);
    WriteSections(&run, doc.collectionsSection, doc.collectionsList, 1, nullptr);
    WritePrefs(&run);
    WriteSaveSetting(&run);
    WriteSaved(&run);
    FollowRememberedChoice(&run);
    /* After a refused write the sections still differ from the file, and
     * the next save tries them again. */
    if (!run.failed)
        RememberWritten();
    if (run.failed) {
        if (run.written > 0)
            TellBrowsersToReload();
        TextCopy(message, run.written > 0 ? "Partly saved: " : "Not saved: ", TP_TEXT_SIZE);
        TextAppend(message, run.failedWhere, TP_TEXT_SIZE);
        TextAppend(message, " cannot be written (in use, read-only, or the disk full?).",
                   TP_TEXT_SIZE);
        return -1;
    }
    if (run.written == 0) {
        TextCopy(message, "Nothing to save.", TP_TEXT_SIZE);
        return 1;
    }
    int told = TellBrowsersToReload();
    TextCopy(message, "Saved. ", TP_TEXT_SIZE);
    if (told > 0)
        TextAppend(message, "Open browsers now use the new settings.", TP_TEXT_SIZE);
    else
        TextAppend(message, "Browsers opened from now on use them.", TP_TEXT_SIZE);
    return 1;
}

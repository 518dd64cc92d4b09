/*
 * tpsettings.exe's private declarations: the settings being edited (one
 * record per process), the pages of the main window, the validation of
 * fields and the writing of the files.
 *
 * The menu, the search services and the saved searches are held in the hook
 * library's menu item records, under the document's own list heads
 * (doc.mainMenuList, doc.collectionsList, doc.savedSearchAnchor), read with
 * the library's parser and written back with its saved-searches writer, so
 * the program and the add-on read the files alike.
 */
#ifndef TP_SETTINGS_H
#define TP_SETTINGS_H

#include "hooklib.h"
#include "config/config.h"
#include "menu/menu.h"
#include "resource.h"

/* How many menu sections the program remembers the loaded text of. */
#define TPS_MAX_SECTIONS 64

/* A menu section as it was loaded: its name and a hash of the text the
 * program would write for it, so only sections that changed are written. */
typedef struct LoadedSection {
    char name[TP_TEXT_SIZE];
    unsigned int hash;
} LoadedSection;

/* How many lines of the menu sections the program keeps through a save
 * without showing them, and the bytes of their text: as much as a whole
 * file that the profile functions of Windows 95 read (64 KB) can hold,
 * with lines of 32 bytes on average. */
#define TPS_MAX_KEPT 2048
#define TPS_KEPT_TEXT 65536
/* A menu section as the program writes it: the entries the add-on reads in
 * its buffer, and the kept lines, each with a key of up to 5 digits, "="
 * and a line end. */
#define TPS_SECTION_TEXT (TP_SECTION_SIZE + TPS_KEPT_TEXT + 8 * TPS_MAX_KEPT)

/* A line of a menu section that the program writes back unchanged: a
 * comment, a blank line, or an entry whose keyword the add-on does not
 * know. It stands in front of the record of the entry that followed it in
 * the file, or at the end of its section. */
typedef struct KeptLine {
    const MenuItem *before; /* the record it stands in front of; NULL: the section's end */
    int section;            /* for the section's end: the name's index in keptSections */
    int isEntry;            /* an entry: its text after "=" is kept, its key given anew */
    int gone;               /* went with a removed record */
    int start;              /* its text's first byte in keptText */
    int length;             /* its text's length, without a line end */
} KeptLine;

/* The settings of one install directory, as loaded and as edited. */
typedef struct SettingsDoc {
    char installDir[TP_TEXT_SIZE];          /* ends in "\" */
    char mainPath[TP_TEXT_SIZE];            /* the main settings file */
    char mainSection[TP_TEXT_SIZE];         /* name of the main-menu section */
    char collectionsSection[TP_TEXT_SIZE];  /* name of the collections section */
    MenuItem *mainMenuList;                 /* the main menu's first record */
    MenuItem *collectionsList;              /* the collections' first record */
    MenuItem *savedSearchAnchor;            /* heads the saved searches' chain */
    SavedSearchesFile savedSearches;        /* the saved-searches file */
    char prefs[PREF_COUNT][TP_TEXT_SIZE];   /* preferences as edited, by PREF_ id */
    char loadedPrefs[PREF_COUNT][TP_TEXT_SIZE]; /* preferences as loaded */
    int checkMatched;                       /* the check value fitted at load */
    int saveSetting;                        /* "remember my choice" as edited */
    int loadedSaveSetting;                  /* "remember my choice" as loaded */
    int savedChanged;                       /* a saved search was edited or removed */
    int sectionCount;                       /* entries used in sections */
    LoadedSection sections[TPS_MAX_SECTIONS]; /* menu sections as loaded */
    int keptCount;                          /* entries used in kept */
    KeptLine kept[TPS_MAX_KEPT];            /* lines written back unchanged */
    int keptTextUsed;                       /* bytes used in keptText */
    char keptText[TPS_KEPT_TEXT];           /* the kept lines' text, one after another */
    int keptSectionCount;                   /* entries used in keptSections */
    char keptSections[TPS_MAX_SECTIONS][TP_TEXT_SIZE]; /* sections read, for their ends */
    int keptLost[TPS_MAX_SECTIONS];         /* a line of that section did not fit */
    int keptTableFull;                      /* a section found no room in keptSections */
} SettingsDoc;

extern SettingsDoc doc;

/* ---- document.cpp ---- */
/* Reads everything from the install directory the registry names. */
void LoadDocument(void);
void FreeDocument(void);
/* Notes the text each menu section, from this one down its submenus, would
 * be written as now. */
void RememberMenuSections(const char *name, const MenuItem *first);
/* Records of the whole menu tree and the collections, as the add-on
 * numbers them. */
int CountEntries(void);
/* How deep the list that holds item lies: 1 for the main menu and the
 * collections, 2 for a submenu of the main menu; 0 for no such record. */
int EntryDepth(MenuItem *item);
/* The link that holds the first record of the list item stands in (a list
 * head of the library state or a pull-right's children link), and in *owner
 * the pull-right that owns that list (NULL at the top); NULL when item is in
 * neither the menu nor the collections. */
MenuItem **ListHolder(MenuItem *item, MenuItem **owner);
/* Links prev and parent anew after a list was changed. */
void Relink(MenuItem *first, MenuItem *owner);

/* ---- kept.cpp ---- */
/* Notes the lines of section name in the file's text (NULL: none) that the
 * program writes back without showing them, each with the record of first's
 * list it stands in front of; then the same for the submenus below. */
void KeepMenuLines(const char *file, int length, const char *name, const MenuItem *first);
/* Puts the kept lines in front of before (NULL: those at the end of
 * section); a kept entry takes the key *key, which then counts on, and its
 * bytes are added to *entryBytes. */
void PutKeptLines(SectionWriter *writer, const char *section, const MenuItem *before, int *key,
                  int *entryBytes);
/* 1 when a line of section could not be kept: rewriting it would lose it. */
int KeptLinesLost(const char *section);
/* For a record about to be removed from the list of section: its comments
 * go with it, a kept entry passes to the record after it (or the section's
 * end), and the lines below a pull-right go. */
void DropKeptLines(const MenuItem *item, const char *section);

/* ---- write.cpp ---- */
/* The text the program writes for menu section name, in a buffer of the
 * program's (*text, valid until the next call) and the bytes of its
 * entries, those the add-on reads, in *entryBytes. Returns the bytes used,
 * or -1 when they would not fit the buffer. */
int MenuSectionText(const char *name, const MenuItem *first, const char **text,
                    int *entryBytes);
unsigned int TextHash(const char *text, int count);
/* Validates, then writes what changed; fills message (TP_TEXT_SIZE) with
 * what was done or what stopped it. 1 when the files are as edited, 0 when
 * nothing was written for a reason the message gives, -1 when the system
 * refused a write (what it refused is as it was). */
int SaveDocument(char *message);
/* Sends the reload message to every toolbar host of the library; returns
 * how many were told. */
int TellBrowsersToReload(void);

/* ---- validate.cpp ---- */
/* Each returns NULL when the text is fine, else the message to show. */
const char *CheckText(const char *text, int length, int required);
const char *CheckUrl(const char *text, int length, int required, int allowFile);
/* A search service's keyword: empty, or one word the add-on takes. */
const char *CheckKeyword(const char *text, int length);
/* Decimal digits of a number from low to high; what names the number in
 * the message ("a width in pixels"). */
const char *CheckNumber(const char *text, int length, int low, int high, const char *what);
/* Reads a field, checks it with CheckText and shows the message next to
 * it; 1 when fine. */
int ReadField(HWND dialog, int id, char *dest, int required);
/* Shows or clears the message beside field id. */
void ShowFieldMessage(HWND dialog, int id, const char *message);
/* A name for a new submenu section that the file does not hold yet. */
void NewSectionName(char *dest);

/* ---- entrydlg.cpp ---- */
/* Edits item in place, or, with item NULL, makes a new record of one of the
 * kinds allowed (servicesOnly: search services only) for a list at depth;
 * returns the record (new or edited) or NULL when cancelled. */
MenuItem *EditEntry(HWND owner, MenuItem *item, int servicesOnly, int depth);
/* The text an entry shows in the tree and the lists. */
void DescribeEntry(const MenuItem *item, char *text, int size);

/* ---- window.cpp ---- */
/* The main window, modal, from the resources of instance; its result. */
INT_PTR RunSettingsWindow(HINSTANCE instance);
/* The same window made modeless and hidden, for a caller with its own
 * message loop. */
HWND CreateSettingsWindow(HINSTANCE instance);

/* ---- the pages ---- */
INT_PTR CALLBACK MenuPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CollectionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrefsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SavedPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
/* Takes the preferences page's fields into doc; 0 with the messages shown
 * when one is refused. */
int ReadPrefsPage(HWND page);
/* List operations the two list pages share: the record moved one place up
 * (direction -1) or down (1) in its list; 1 when it moved. */
int MoveEntry(MenuItem *item, int direction);
/* Puts a new record after `after`; without one, at the end of the
 * children of `into`, or without that at the end of the list at emptyHead. */
void InsertEntry(MenuItem *item, MenuItem *after, MenuItem *into, MenuItem **emptyHead);
/* Makes a search service the first entry of the main menu, and so the first
 * search service, the one the query box uses until another is chosen. */
void MoveToFront(MenuItem *item);
/* Takes the record out of its list and frees it with what hangs below. */
void RemoveEntry(MenuItem *item);

#endif

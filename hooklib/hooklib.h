/*
 * The hook library's shared declarations: the per-process library state, the
 * menu item record, and the operations that one subsystem calls in another.
 * Each folder keeps its own private header for what stays inside it.
 */
#ifndef TP_HOOKLIB_H
#define TP_HOOKLIB_H

#include <windows.h>
#include <commctrl.h>

/* A number as the text of a message: the messages that name a limit take
 * it from the limit's own definition. */
#define TP_SPELLED(number) TP_SPELLED_DIGITS(number)
#define TP_SPELLED_DIGITS(number) #number

/* Every text of the system lives in a fixed buffer of this size: at most
 * TP_TEXT_LIMIT characters and the end. */
#define TP_TEXT_LIMIT 255
#define TP_TEXT_SIZE (TP_TEXT_LIMIT + 1)
/* A whole INI section is read and written through a buffer of this size. */
#define TP_SECTION_SIZE 5096
/* A search service's keyword: one word of at most TP_KEYWORD_LIMIT bytes,
 * typed before a question to search that service. */
#define TP_KEYWORD_LIMIT 15
#define TP_KEYWORD_SIZE (TP_KEYWORD_LIMIT + 1)
/* The query box is read up to this many bytes, cut between characters. */
#define TP_QUERY_LIMIT 254
/* The recent searches: at most this many queries of at most TP_QUERY_LIMIT
 * bytes each, kept zero-separated in one registry value of at most
 * TP_RECENT_BYTES bytes. */
#define TP_RECENT_MAX 50
#define TP_RECENT_BYTES (TP_RECENT_MAX * (TP_QUERY_LIMIT + 1))
/* Room for an encoded query of TP_QUERY_LIMIT bytes: one byte of the system
 * code page can stand for a character of three UTF-8 bytes, each escaped
 * to three address bytes ("\x80" of code page 1252, the euro sign, becomes
 * "%E2%82%AC"). */
#define TP_ENCODED_QUERY_SIZE (9 * TP_QUERY_LIMIT + 1)
/* Room for the longest URL a submission can build: prefix, the encoded
 * query, suffix and append string (255 + 2286 + 255 + 255 bytes). */
#define TP_URL_SIZE 3072
/* A text of the query box, or the page address of the browser's address
 * box, is taken as a web address only up to this many bytes; its escaped
 * form is cut between characters where it would not fit TP_URL_SIZE. */
#define TP_ADDRESS_LIMIT 1023

/* How a search service reads the query in its address: as UTF-8 (the
 * default, what today's services expect), or as the bytes of the system
 * code page, as the services of the browsers' own years do. */
enum { TP_QUERY_UTF8 = 0, TP_QUERY_ANSI = 1 };

/* Control ids of the two controls the library adds to a toolbar host. */
#define TP_ID_SEARCH_BUTTON 1552
#define TP_ID_QUERY_BOX 1553

/* Private messages between the library's own window procedures. */
#define TP_DETACH_MESSAGE 4258   /* put the previous procedure back */
#define TP_RELAYOUT_MESSAGE 4259 /* recreate missing controls, lay out */

/* The registered message by which the settings program asks every toolbar
 * host that carries the library's procedure to read the settings again.
 * wParam is a stamp of the save that asks (0: always reload); lParam is 0
 * as sent, TP_RELOAD_NOW as the library posts it on to itself. */
#define TP_RELOAD_MESSAGE_NAME "TarnpointReloadSettings"
#define TP_RELOAD_NOW 1

/* The window property that holds a subclassed window's previous procedure. */
#define TP_DEFPROC_PROPERTY "KESTRAVADLL_DEFPROC"

/* The library's own file name, by which it finds its module. */
#define TP_MODULE_NAME "tp32hook.dll"

/* The registry key of the install directory and the user's two settings,
 * TP_REGISTRY_KEY, with the names of those settings (generated). */
#include "tpregistry.h"

/* Menu command ids: 7551 plus the command id counter, 256 of them. */
#define TP_FIRST_COMMAND_ID 7551
#define TP_COMMAND_TABLE_SIZE 256
#define TP_LAST_COMMAND_ID (TP_FIRST_COMMAND_ID + TP_COMMAND_TABLE_SIZE - 1)

/* How many top-level windows of one process the attach count remembers. */
#define TP_COUNTED_WINDOWS 64

/* How many browser threads that did not answer the detach pass it keeps
 * in mind, so as not to wait for them again. */
#define TP_SILENT_THREADS 16

/* How many threads of one process the library keeps a record for at once:
 * its key watch and the tooltip its search buttons share. */
#define TP_BROWSER_THREADS 16

/* How many toolbar hosts of one process have their last layout remembered,
 * so that a repaint that follows no change asks for no layout. */
#define TP_LAYOUT_MEMOS 16

/* How many subclassed windows of one process have their previous procedure
 * remembered beside the property that keeps it (toolbar/subclass.cpp). */
#define TP_SUBCLASS_ENTRIES 64

/* Modifier keys that go with the search key. */
#define TP_KEY_SHIFT 1
#define TP_KEY_CTRL 2
#define TP_KEY_ALT 4
/* The search key a main settings file without "SearchKey" gives. */
#define TP_DEFAULT_SEARCH_KEY "Ctrl+K"

/* The preferences: the rows of the preference table (config/prefs.cpp),
 * which holds each one's key, default, type and bounds. A new preference
 * gets its id here, in the table's order, and its row there. */
enum {
    PREF_PRODUCT,             /* the product name of captions and boxes */
    PREF_MAIN_MENU_SECTION,   /* section of the search menu */
    PREF_COLLECTIONS_SECTION, /* section of the search services */
    PREF_ADD_APPEND_FILE,     /* the add/append file's name */
    PREF_SAVED_SECTION,       /* section of the saved searches */
    PREF_SAVED_FILE,          /* the saved-searches file's name */
    PREF_ADD_ITEMS_SECTION,   /* the add/append file's menu section */
    PREF_APPEND_SECTION,      /* the append service's section */
    PREF_APPEND_STRING,       /* "sv" of the append service's section */
    PREF_IE_SVX,              /* tail of Explorer-family searches */
    PREF_NS_SVX,              /* tail of Navigator-family searches */
    PREF_LOGO,                /* the logo bitmap's resource name */
    PREF_BUTTON_WIDTH,        /* the search button's width */
    PREF_DEFAULT_URL,         /* home page of an empty query */
    PREF_DEFAULT_TYPE,        /* the home page's go-to keyword */
    PREF_SEARCH_KEY,          /* the key that jumps to the query box */
    PREF_HTTPS_READER,        /* reader service of typed https addresses */
    PREF_RECENT_LIMIT,        /* how many recent searches are kept */
    PREF_COUNT
};

/* Browser kinds: recognised by class, or by title; each is one family. */
#define TP_BROWSER_BY_CLASS 1
#define TP_BROWSER_BY_TITLE 2

/* What a family's toolbar host does of its own, which the library then
 * copes with: bits of BrowserFamily.hostTraits. */
enum {
    /* Its address box is the one it holds, shown or hidden: the layout takes
     * it either way, and the detach pass always sends it the detach message
     * (the browser's own procedure ignores it). Without it, only a visible
     * address box is taken. */
    HOST_ADDRESS_HIDDEN_TOO = 1,
    /* It sizes the address box's edit with the box at every resize: the
     * layout places an edit that reaches past its place in the box. */
    HOST_SIZES_EDIT = 2,
    /* It is as wide as its address box, and sizes the box to its own width
     * while it is itself sized: no room is kept at its right end, and the
     * box takes the layout's width in the host's own move. */
    HOST_FITS_ITS_BOX = 4,
    /* It takes every notification it does not know for one of its edit's,
     * and then moves the focus into the edit: the query box's are kept from
     * it. */
    HOST_TAKES_NOTICES = 8,
};

/* How a family's browser takes the address a search goes to. */
enum {
    /* The host takes the text (WM_SETTEXT) and hands it to its edit; Enter
     * is sent to the edit, and the browser navigates while it handles it. */
    HAND_IN_TO_HOST,
    /* The address box takes the text; Enter is posted to its edit and waits
     * in the queue. */
    HAND_IN_TO_ADDRESS_BOX,
};

/* One family of browsers, as the library meets it (foundation/families.cpp
 * holds the records): what recognition, the walk, the layout and the
 * submission read of it. Lists end with NULL. */
typedef struct BrowserFamily {
    int kind;                         /* browser kind: what foundationState.browserKind holds */
    const char *const *frameClasses;  /* classes of its top-level frames */
    const char *const *titlePrefixes; /* frame titles beginning so, any case */
    const char *titleSuffix;          /* frame titles ending so, any case; or NULL */
    const char *hostClass;            /* class of the window that holds its
                                         address box: the toolbar host */
    const char *addressClass;         /* class of the address box, a child of
                                         the host */
    const char *addressEditClass;     /* class of the edit the address box holds
                                         as its first child; NULL where the
                                         address box is itself the edit */
    unsigned char hostTraits;         /* HOST_ bits */
    unsigned char handIn;             /* a HAND_IN_ way */
    const char *iconBandClass;        /* class of the host's grandparent where the
                                         address box shows an icon; or NULL */
    int tailPref;                     /* the preference of the tail its searches add */
} BrowserFamily;
/* The families' records, and the table of those the library knows, in the
 * order recognition tries them, ended by NULL (foundation/familytable.cpp). */
extern const BrowserFamily kExplorerFamily;
extern const BrowserFamily kNavigatorFamily;
extern const BrowserFamily *const kBrowserFamilies[];
extern const char kDialogClass[];

/* Menu item kinds: the keywords of the menu-definition format. */
enum {
    KIND_NONE = 0,
    KIND_SEPARATOR = 100,       /* "TP_SEPARATOR" */
    KIND_PULLRIGHT = 101,       /* "TP_PULLRIGHT" */
    KIND_KV_GOTO = 102,         /* "KV_GOTO_URL" */
    KIND_OT_GOTO = 103,         /* "OT_GOTO_URL" */
    KIND_KV_SEARCH = 104,       /* "KV_SEARCH_URL" */
    KIND_OT_SEARCH = 105,       /* "OT_SEARCH_URL" */
    KIND_SAVE_SETTING = 106,    /* "SAVE_SEARCH_SETTING" */
    KIND_ABOUT = 107,           /* "ABOUT_TARNPOINT" */
    KIND_ADD_MENU_ITEMS = 108,  /* "TP_ADD_MENU_ITEMS_HERE" */
    KIND_CREATE_SEARCH = 109,   /* "TP_CREATE_SEARCH_DLG" */
    KIND_EDIT_SEARCH = 110,     /* "TP_EDIT_SEARCH_DLG" */
    KIND_SAVED_HERE = 111,      /* "TP_SAVED_SEARCHES_HERE" */
    KIND_SAVED_SEARCH = 112,    /* "SAVED_SEARCH", not yet matched */
    REMOVED_SEARCH = 113,       /* removed by Edit Search, awaiting the purge */
    KIND_SEARCH_SETTINGS = 114, /* "TP_SEARCH_SETTINGS": starts tpsettings.exe */
    KIND_PAGE_SERVICE = 115,    /* "OT_PAGE_URL": the page shown, through a service */
    KIND_CLEAR_RECENT = 116,    /* "TP_CLEAR_RECENT": forgets the recent searches */
    KIND_END                    /* one past the last kind: a new kind goes before it */
};

/* One entry of the search menu, a search service or a saved search. The
 * block comes from the global heap; a list owns its records through the
 * holder of its first record and the next links. */
typedef struct MenuItem {
    HMENU ownerMenu;                        /* popup the entry was appended to */
    int kind;                               /* menu item kind, 0 if none */
    int commandId;                          /* 7551..7806, 0 while unnumbered */
    char label[TP_TEXT_SIZE];               /* menu text; a service's name */
    char url[TP_TEXT_SIZE];                 /* link, URL prefix, or saved URL */
    char suffix[TP_TEXT_SIZE];              /* text after the encoded query */
    int queryEncoding;                      /* search service: TP_QUERY_UTF8 or _ANSI */
    int encodingNamed;                      /* its line named the encoding, even UTF-8 */
    char keyword[TP_KEYWORD_SIZE];          /* search service: its keyword, or empty */
    char query[TP_TEXT_SIZE];               /* saved search: query as typed */
    char collectionLabel[TP_TEXT_SIZE];     /* saved search: service's label */
    struct MenuItem *children;              /* submenu or add-menu items */
    struct MenuItem *parent;                /* first child: its pull-right */
    struct MenuItem *next;                  /* following record of the list */
    struct MenuItem *prev;                  /* preceding record of the list */
    struct MenuItem *collection;            /* saved search: its service */
} MenuItem;

/* Counters of one toolbar census (CountToolbarChild adds each descendant
 * to the record its LPARAM points to). */
typedef struct ToolbarCensus {
    const BrowserFamily *family; /* the host's family, whose address box is sought */
    int buttons;         /* "Button" children not captioned "eXcite" */
    int addressBoxes;    /* children of the family's address class */
    int addressEdits;    /* the address box's edits: one of the family's edit class
                            inside it, or the box itself where it is the edit */
    int statics;         /* "Static" children */
    int others;          /* children of any other class */
    int reject;          /* a limit was exceeded or a stray edit seen */
    int exciteSeen;      /* an "eXcite" button has been met */
} ToolbarCensus;

/* The uninstall's detach pass while it runs: it waits for each browser
 * thread a short time only, and not at all past its overall bound. */
typedef struct DetachWalk {
    int running;                            /* InstallFilter(0) is walking */
    DWORD startTick;                        /* GetTickCount when it began */
    int silentCount;                        /* threads in silentThreads */
    DWORD silentThreads[TP_SILENT_THREADS]; /* threads that did not answer */
} DetachWalk;

/* A thread of the process that owns browser windows the library works in:
 * what it keeps for that thread alone. A slot is free while threadId is 0,
 * and is given up when it keeps nothing any more. */
typedef struct BrowserThread {
    DWORD threadId;      /* the thread; 0 for a free slot */
    HHOOK keyHook;       /* WH_GETMESSAGE hook watching for the search key; or none */
    HWND tooltip;        /* the tooltip its search buttons share; or none */
} BrowserThread;

/* What the last layout of one toolbar host saw, so that a repaint finds out
 * whether a layout would change anything, and a request is queued once. */
typedef struct LayoutMemo {
    HWND host;           /* the toolbar host; none for a free slot */
    DWORD inputs;        /* LayoutInputs of the host after its last layout */
    int queued;          /* a relayout message is queued for it, not yet handled */
    int sizing;          /* it is being sized and sizes its address box meanwhile */
    int comingRight;     /* ... the right edge it is going to have */
    HWND button;         /* its search button, when last looked up */
} LayoutMemo;

/* A window the library subclassed, and what its property holds: the
 * procedure it replaced. */
typedef struct SubclassEntry {
    HWND window;     /* none for a free slot */
    LONG_PTR stored; /* the property's value; 0 until it is written */
} SubclassEntry;

/* A query box stepping through the recent searches with Up and Down. */
typedef struct RecentStep {
    HWND box;                       /* the query box; none while no box steps */
    int index;                      /* the recent search it shows; -1: its own text */
    char typed[TP_QUERY_LIMIT + 1]; /* what it held when stepping began */
} RecentStep;

/* The saved-searches file: where it is, and the section it is read from and
 * written to. */
typedef struct SavedSearchesFile {
    char path[TP_TEXT_SIZE];    /* its path; empty: none, nothing read or written */
    char section[TP_TEXT_SIZE]; /* its section */
} SavedSearchesFile;

/* The one value shared by every process: the host program's window. */
extern HWND hostWindow;

/* The library's layers, each calling only the ones before it (a check of
 * the test command holds them to that): foundation, configuration, search
 * menu, toolbar, lifecycle. Each section below declares one layer's operations
 * and its per-process record: defined, all zero, in the layer's state.cpp
 * (with its kInitial... values), read only by that layer and the layers
 * above it, which the layer check holds. Each process that maps the library
 * gets its own copies. */

/* ---- Foundation: text, the state record, the platform, the modal counter ---- */

/* The foundation's per-process record: the platform, the browser kind, the
 * browser threads and the modal counter. */
typedef struct FoundationState {
    int platformId;                  /* dwPlatformId of the running system */
    int newShellFlag;                /* Windows 95 family, or NT 4 and later */
    int browserKind;                 /* 1 by class, 2 by title; last success;
                                        0 before any, read as 1 */
    BrowserThread threads[TP_BROWSER_THREADS]; /* threads with browser windows */
    UINT reloadMessage;              /* registered reload message; 0 until asked */
    int reloadWaiting;               /* a reload waits for a menu or dialog */
    WPARAM reloadWaitingStamp;       /* the stamp of that reload */
    int modalDepth;                  /* search menus and dialogs open now */
} FoundationState;
extern const FoundationState kInitialFoundationState;
extern FoundationState foundationState;

int TextEqualNoCase(const char *a, const char *b, int n);
BOOL IsWindowClass(HWND window, const char *name);
/* The two schemes of web addresses, "http://" and "https://". */
extern const char kHttpScheme[];
extern const char kHttpsScheme[];
/* The length of the scheme text begins with, ASCII case ignored: "http://"
 * (7), or with secure "https://" (8); 0 when it begins otherwise. */
int WebScheme(const char *text, int secure);
/* The same rule on a class name already read (length as GetClassNameA gave). */
BOOL IsClassName(const char *className, int length, const char *name);
/* Copy or append into a buffer of size bytes; always terminated. Return 1
 * when the whole text fitted, 0 when it was cut. */
int TextCopy(char *dest, const char *src, int size);
int TextAppend(char *dest, const char *src, int size);
int TextLength(const char *text);
/* Drops the blanks and tabs around text, in place; its new length. */
int TrimBlanks(char *text);
/* Fill size bytes with zeros. */
void ZeroBytes(void *dest, int size);
/* Decimal text to number: blanks, optional sign, digits up to the first
 * other character; no digits give 0. */
int TextToNumber(const char *text);
/* The family whose toolbar host has this window's class; NULL for none. */
const BrowserFamily *FamilyOfHost(HWND host);
/* The family of a browser kind; a kind no family has (0: none recognised
 * yet) reads as a browser recognised by title. */
const BrowserFamily *FamilyOfKind(int kind);
/* The HOST_ bits of the window's family; 0 for a window of no family. */
int HostTraits(HWND host);
/* The edit of a family's address box: its first child, or the box itself. */
inline HWND AddressEditOf(const BrowserFamily *family, HWND addressBox)
{
    return family->addressEditClass ? GetWindow(addressBox, GW_CHILD) : addressBox;
}
/* 1 for a toolbar host the library attached, in any process: it carries the
 * library's procedure (the property that keeps the browser's) and the
 * search button. */
inline int IsAttachedHost(HWND window)
{
    return GetPropA(window, TP_DEFPROC_PROPERTY) && GetDlgItem(window, TP_ID_SEARCH_BUTTON);
}
/* 1 for a toolbar button captioned "eXcite" (one browser's search button
 * beside its address box): recognition does not count it, and the layout
 * never follows it. */
int IsExciteButton(HWND button);
void CheckPlatform(int *newShellFlag, int *platformId);
/* The library's own module, whose resources hold its dialogs and bitmaps;
 * none when the library is not loaded under its file name. */
HINSTANCE LibraryResources(void);
/* The file of the module that holds the library's code: the DLL, or the
 * program the code is linked into; into path (size bytes), 0 when it
 * cannot be told or does not fit. */
int CodeModulePath(char *path, int size);
/* The platform fields for a version record, the decision behind it. */
void DecidePlatform(const OSVERSIONINFOA *info, int *newShellFlag, int *platformId);
BOOL IsUrlSafeChar(unsigned char c);
char HexDigit(int value);
/* The longest query text encoded, in bytes; a longer one is cut there,
 * between characters. Every caller passes at most 255. */
#define TP_MAX_QUERY_INPUT 383
/* The address bytes one byte of an encoded query takes: 1 for a blank
 * (written "+") and for an ASCII letter or digit (in a form field, also
 * for "-._~"), 3 ("%" and two hex digits) for any other. PutEscapedByte
 * writes them and returns how many. */
int EscapedByteWidth(unsigned char c, int formField);
int PutEscapedByte(char *out, unsigned char c, int formField);
/* Encodes query, text of the system code page, for a search address into
 * dest (size bytes): line breaks and tabs become blanks, trailing blanks go,
 * and each character is escaped in the encoding the service reads
 * (TP_QUERY_UTF8 or TP_QUERY_ANSI). What does not fit is cut between
 * characters. Returns the length written. */
int EncodeQuery(char *dest, int size, const char *query, int encoding);
/* The same for a whole web address handed to a service as a form field:
 * up to TP_ADDRESS_LIMIT bytes of it, every reserved character (":/?#&=+%")
 * and every character beyond ASCII escaped, a blank written "+", the
 * unreserved "-._~" kept. */
int EncodeFormField(char *dest, int size, const char *address, int encoding);
/* The UTF-8 step of EncodeQuery: count UTF-16 units, surrogate pairs
 * joined, as escaped UTF-8 into dest (size bytes), cut between characters. */
int EncodeUtf16Query(char *dest, int size, const WCHAR *text, int count);
/* Cuts text to at most limit bytes without parting a double-byte
 * character's lead byte from its trail byte; returns the new length. */
int CutWholeCharacters(char *text, int limit);
/* The record of a thread (foundation/threads.cpp); with create, a free slot
 * is taken for it when it has none. NULL when it has none, or when every
 * slot is taken. */
BrowserThread *ThreadRecord(DWORD threadId, int create);
/* Gives the slot up when it keeps nothing any more. */
void ReleaseIfEmpty(BrowserThread *record);
/* The registered reload message (foundation/modal.cpp). */
UINT ReloadMessage(void);
/* Around every search menu and dialog the library opens: a reload asked for
 * meanwhile waits, and is posted to host when the last one closes. */
void BeginModal(void);
void EndModal(HWND host);

/* ---- Lifecycle: exports, hooks, recognition, walk, window count ---- */

/* The lifecycle's per-process record: the hook, the library's pin, the
 * counted windows and the uninstall's walk. */
typedef struct LifecycleState {
    int hooksInitialised;            /* InitHooksDll has run in this process */
    HINSTANCE libraryModule;         /* module handle given to InitHooksDll */
    HHOOK hookHandle;                /* what SetWindowsHookExA returned */
    int hookInstalled;               /* the hook handle is live, not yet removed */
    int libraryPinned;               /* the library holds a reference to itself */
    int attachCount;                 /* counted browser windows */
    HWND countedWindows[TP_COUNTED_WINDOWS]; /* which windows are counted */
    DetachWalk detachWalk;           /* the uninstall's walk, while it runs */
} LifecycleState;
extern const LifecycleState kInitialLifecycleState;
extern LifecycleState lifecycleState;

/* What the library exports, and its entry point: the optimiser, which
 * compiles the whole library at once when it links the DLL, keeps these
 * for callers outside it and is free to reshape everything else. */
#define TP_EXPORTED __attribute__((externally_visible))
extern "C" TP_EXPORTED int WINAPI WEP(int unused);
extern "C" TP_EXPORTED int WINAPI InitHooksDll(HWND host, HINSTANCE module);
extern "C" TP_EXPORTED int WINAPI InstallFilter(int flag);
extern "C" TP_EXPORTED LRESULT CALLBACK TPShellHook(int nCode, WPARAM wParam, LPARAM lParam);
extern "C" TP_EXPORTED LRESULT CALLBACK TPDebugHook(int nCode, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK ToolbarEnumProc(HWND window, LPARAM mode);
BOOL CALLBACK BrowserEnumProc(HWND window, LPARAM mode);
BOOL IsBrowserWindow(HWND window);
/* 1 when a host of the family's class holds what its toolbar holds. */
BOOL IsToolbarHost(HWND window, const BrowserFamily *family);
BOOL CALLBACK CountToolbarChild(HWND window, LPARAM counts);

/* ---- Toolbar: the search controls, their procedures, layout, submission ---- */

/* The toolbar's per-process record: the logo, the tooltips' library, the
 * layouts, the query box. */
typedef struct ToolbarState {
    HBITMAP logoBitmap;              /* image of the search button */
    HMODULE commonControls;          /* comctl32.dll, loaded for the first tooltip */
    int relayoutHeld;                /* a layout runs: its own resizing asks for none */
    LayoutMemo layoutMemos[TP_LAYOUT_MEMOS]; /* hosts' last layouts */
    SubclassEntry subclassed[TP_SUBCLASS_ENTRIES]; /* what the properties hold */
    int rightGap;                    /* width kept free at the toolbar's end */
    RecentStep recentStep;           /* the query box stepping through the recent searches */
    HWND enterPressedIn;             /* query box that saw Enter go down */
    WPARAM reloadDone;               /* stamp of the last reload carried out */
} ToolbarState;
extern const ToolbarState kInitialToolbarState;
extern ToolbarState toolbarState;

void LoadLogoBitmap(void);
/* The live reload (toolbar/reload.cpp): the reload message as the toolbar
 * host receives it, and the rebuild it asks for. */
LRESULT OnReloadMessage(HWND host, WPARAM stamp, LPARAM when);
void ReloadSettings(void);
void SubclassWindow(HWND window, WNDPROC proc);
void RestoreWindowProc(HWND window);
WNDPROC SavedWindowProc(HWND window);
void CreateSearchControls(HWND host);
LRESULT CALLBACK SearchButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QueryBoxProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AddressBoxProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
void LayoutToolbar(HWND host);
/* A host that does not show yet and sizes its address box itself: the box
 * taken, nothing moved. */
void AdoptAddressBox(HWND host);
/* The address box is being moved or sized: in such a host it takes the
 * layout's width in that move (layout.cpp). */
void TakeLayoutWidth(HWND addressBox, WINDOWPOS *pos);
/* The search controls made when missing and the toolbar laid out, with no
 * layout asked for by its own resizing: the attachment's first layout and
 * every relayout message. */
void LayOutHost(HWND host);
/* The attachment's: laid out now where the host shows, else from the queue. */
void LayOutAttachedHost(HWND host);
void RectInParent(HWND window, RECT *rect);
/* The query box's height for the toolbar's font; height when it cannot be
 * measured. */
int QueryBoxHeight(HWND queryBox, HFONT font, int height);
int ButtonTextWidth(HWND button);
/* The top-level window that holds window (the window itself when it is one). */
HWND TopLevelWindowOf(HWND window);
/* The search key pressed in the browser window frame: the focus goes to its
 * query box with the text selected. 1 when it went there; 0 when the frame
 * shows no query box, and the key is then the browser's. */
int FocusQueryBox(HWND frame);
extern "C" TP_EXPORTED LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam,
                                                 LPARAM lParam);
/* url is NULL to submit the query box's question. */
void SubmitQuery(HWND host, const char *url);
/* The text of the browser's address box, up to TP_ADDRESS_LIMIT bytes of
 * whole characters, blanks around it dropped, into dest (TP_ADDRESS_LIMIT
 * + 1 bytes); empty without an address box. */
void ReadPageAddress(HWND host, char *dest);
/* A search menu command arrived at the toolbar host: carried out, and the
 * browser sent to the address it names, if any; 1 when handled. */
int CarryOutMenuCommand(HWND host, int id);
HWND FindAddressBox(HWND host);

/* ---- Configuration and persistence ---- */

/* The configuration's per-process record: the settings and the menu as read
 * from the files, and the numbering of the menu's items. The settings fields
 * hold their defaults from the process's first settings load on
 * (ApplyDefaultSettings); nothing reads them before, but a warning's
 * caption. */
typedef struct ConfigState {
    MenuItem *mainMenuList;          /* first item of the main-menu section */
    MenuItem *collectionsList;       /* first item of the collections section */
    int commandIdCounter;            /* numbered items of the current build */
    MenuItem *commandTable[TP_COMMAND_TABLE_SIZE]; /* item of each command id */
    int ButtonWidth;                 /* configured width of the search button */
    char appendString[TP_TEXT_SIZE];     /* tail of search and go-to URLs */
    char logoResourceName[TP_TEXT_SIZE]; /* resource name of the logo */
    char productName[TP_TEXT_SIZE];      /* caption of boxes and dialogs */
    char DefaultURL[TP_TEXT_SIZE];       /* address when nothing is searched */
    char httpsReader[TP_TEXT_SIZE];      /* reader of typed https addresses; empty: none */
    int recentLimit;                     /* recent searches kept; 0: none */
    int defaultType;                     /* 102: append string follows */
    int searchKey;                       /* virtual key to the query box; 0 off */
    int searchKeyModifiers;              /* TP_KEY_ bits pressed with it */
    SavedSearchesFile savedSearches;         /* the saved-searches file */
    char addAppendPath[TP_TEXT_SIZE];        /* add/append file; empty if none */
    char addMenuItemsSection[TP_TEXT_SIZE];  /* its add-menu-items section */
    char appendServiceSection[TP_TEXT_SIZE]; /* its append-service section */
} ConfigState;
extern const ConfigState kInitialConfigState;
extern ConfigState configState;

/* On a failed allocation the holder stays NULL. */
void NewMenuItem(MenuItem **holder);
/* Returns 1 when numbered; 0 when the command table is full, and then the
 * record keeps command id 0 and is entered nowhere. */
int AssignCommandId(MenuItem *item);
/* Gives back the id that AssignCommandId gave last, for a record that is
 * freed before it reached a menu. */
void ReleaseCommandId(void);
MenuItem *FindMenuItem(int id, MenuItem *list);
void FreeMenuItem(MenuItem *item);
void LoadSettings(void);
/* The values the settings take before any file is read: the preference
 * table's defaults; a process that recognised no browser yet reads its
 * settings as one recognised by class. The first settings load of a process
 * gives them, so a file that fails its check leaves the defaults. */
void ApplyDefaultSettings(void);
/* The install directory from the registry (or its default), ending in "\",
 * into a TP_TEXT_SIZE buffer; 0 when it does not fit. */
int InstallDirectory(char *dest);
/* A settings file's path: a directory that already ends in "\" and a file
 * name, into a TP_TEXT_SIZE buffer. A path that does not fit is left empty,
 * since cut short it would name another file; 0 then. */
int JoinPath(char *dest, const char *directory, const char *name);
void ReadRegistrySetting(char *dest, const char *name, const char *defaultText);
BOOL CheckPrefsSum(int check, const char *text, int count);
/* Kinds of preference values, which say what a value may hold. */
enum {
    PREF_TYPE_TEXT,   /* any text of low to high characters */
    PREF_TYPE_URL,    /* a web address of low to high characters */
    PREF_TYPE_NUMBER, /* decimal digits, from low to high */
    PREF_TYPE_GOTO,   /* a go-to keyword; only an upper-case "O" leaves the append string off */
    PREF_TYPE_KEY     /* a search key ("Ctrl+K", "None") */
};
/* One row of the preference table; narrow fields, since the table is in
 * every process the library is mapped into. */
typedef struct Preference {
    const char *key;         /* its key in the main settings file */
    const char *defaultText; /* the value a missing key gives */
    unsigned char type;      /* a PREF_TYPE_ value */
    short low, high;         /* bounds: characters of a text, values of a number */
    unsigned char counted;   /* 1: kept in the preferences section, so it counts in
                                the check value; 0: kept in a section of its own */
} Preference;
extern const Preference kPreferences[PREF_COUNT];
/* The preferences section's name, and the section and key of the check
 * value, for a program that names them to the user. */
extern const char kPrefsSection[];
extern const char kCheckSection[];
extern const char kCheckKey[];
/* A preference from the preferences section of the file at path, or its
 * default, into dest (TP_TEXT_SIZE bytes). */
void ReadPreference(int pref, char *dest, const char *path);
/* The same from another section (NULL: the preferences section), for a
 * preference that is kept outside it. */
void ReadPreferenceIn(int pref, const char *section, char *dest, const char *path);
/* The same from the preferences section's text as ReadPrefsSection gave
 * it (count bytes): the file is not read again for each preference. */
void TakePreference(int pref, const char *text, int count, char *dest);
/* 1 when a go-to keyword of PREF_DEFAULT_TYPE puts the append string
 * behind the home page. */
int GotoTakesAppend(const char *type);
/* The preferences section as the add-on reads it, into a TP_SECTION_SIZE
 * buffer; the count of bytes delivered. */
int ReadPrefsSection(const char *path, char *text);
/* 1 when the file has a preferences section. */
int HasPrefsSection(const char *path);
/* The check value those bytes need, and the one the file holds (0 when
 * missing). */
int PrefsCheckNeeded(const char *text, int count);
int StoredPrefsCheck(const char *path);
/* Writes a preference, or the check value, into its line of the file (the
 * line added to its section when missing); every other line stays byte for
 * byte. 1 when written. */
int WritePreference(int pref, const char *value, const char *path);
int WritePrefsCheck(int check, const char *path);
/* The main settings file's path from the registry's install directory and
 * main file name, into a TP_TEXT_SIZE buffer; 0 when it does not fit. */
int MainSettingsPath(char *dest, const char *installDir);
/* A search key as the main settings file writes it ("Ctrl+K", "Alt+Shift+F9",
 * "None"); 1 when the text names one, or none, and key (0 for none) and
 * modifiers are set; 0 for a text that names no usable key. */
int ParseSearchKey(const char *text, int *key, int *modifiers);
/* PARSE_SECTIONS may be added to PARSE_NORMAL: each pull-right then keeps
 * the name of its submenu's section in its url, for a program that writes
 * the sections back. The add-on itself never asks for it. */
enum { PARSE_NORMAL = 0, PARSE_GOTO = 1, PARSE_SECTIONS = 2 };
void ParseMenuSection(const char *section, const char *path, MenuItem **head, int mode);
void ReadMenuField(char *dest, const char *text, int *pos, int count);
/* The keyword of a kind of the menu-definition format; NULL for others. */
const char *MenuKeyword(int kind);
/* The kind an entry's first field names, as the parser matches it; 0 for a
 * keyword the format does not know. */
int MenuKeywordKind(const char *field);
/* The word a search service's entry carries after its suffix to name its
 * query encoding; NULL for UTF-8, the default, which is written as nothing
 * unless always is set (a keyword follows it). */
const char *QueryEncodingWord(int encoding, int always);
/* 1 when text may be a search service's keyword: one word of 1 to
 * TP_KEYWORD_SIZE - 1 bytes, without blanks, control characters, "," "="
 * or "\", which the menu format gives a meaning of their own. */
int IsShortcutWord(const char *text);
/* 1 when two keywords are the same word, case ignored as the system's
 * code page folds it. */
int SameKeyword(const char *a, const char *b);
/* 1 for a kind whose entry may name its query encoding after its fields:
 * the search services and the page services. */
int TakesQueryEncoding(int kind);
/* The encoding a field names (whole, ASCII case ignored); -1 for a field
 * that names none. */
int QueryEncodingOfWord(const char *field);
/* 1 for a kind of search service: one the query box searches with, checked
 * in the menu and remembered. */
int IsSearchService(int kind);
/* In the saved-search chain: 1 for a saved search matched to its search
 * service, which made it a go-to entry (IsMatchedSavedSearch), and for one
 * whose service was not found, still "SAVED_SEARCH" (IsSavedSearchEntry
 * takes both: both are written back). Inline: the library's callers pay
 * no call for them. */
inline int IsMatchedSavedSearch(int kind)
{
    return kind == KIND_KV_GOTO || kind == KIND_OT_GOTO;
}
inline int IsSavedSearchEntry(int kind)
{
    return kind == KIND_SAVED_SEARCH || IsMatchedSavedSearch(kind);
}
/* Numbers the records of list as the parser numbers them (a pull-right
 * before its submenu), from *counter on, without the command table. */
void NumberAsParsed(MenuItem *list, int *counter);
void ReadUserState(int *saveSetting, int *collectionId);
/* The user's two settings in the product key, known by id everywhere; their
 * value names and the rule that reads them are registry.cpp's alone. */
enum { USER_SAVE_SETTING, USER_COLLECTION, USER_SETTING_COUNT };
/* What a user setting's value turned out to be. */
enum SettingFound {
    SETTING_MISSING,  /* no such value (or no key) */
    SETTING_READ,     /* a number was taken from it */
    SETTING_UNUSABLE, /* there is a value, but no number in it */
};
/* Reads a setting by the add-on's rule (a REG_DWORD, or a REG_SZ of decimal
 * digits) without creating or changing anything; a SettingFound, with the
 * number in *value when SETTING_READ. */
int QueryUserSettingValue(int setting, DWORD *value);
/* Stores a setting as a REG_DWORD, in the key as it is or (create) made
 * when missing; the registry's answer. */
LONG StoreUserSetting(int setting, DWORD value, int create);
/* Tells the user, in the warning box, that a setting could not be stored. */
void WarnNotStored(int setting);
/* The recent searches (config/recent.cpp), newest first, into list
 * (TP_RECENT_BYTES + 2 bytes): each ended by a zero byte, the whole by a
 * second one; how many. A store of another type or longer than it may be
 * reads as none; an entry that is empty, longer than a query or holds a
 * control character is left out. */
int ReadRecentSearches(char *list);
/* Puts a query searched from the query box first (blanks around it
 * dropped, cut to TP_QUERY_LIMIT bytes of whole characters), without its
 * duplicates, and keeps the first configState.recentLimit; with a limit of 0 the
 * store is removed. An empty query changes nothing. A store that cannot be
 * written keeps the old list. */
void RememberSearch(const char *query);
/* Removes the store: no recent searches. */
void ClearRecentSearches(void);
/* The recent searches' registry value: its bytes when it is a REG_BINARY
 * of at most size bytes, else 0 (registry.cpp). */
int ReadRecentValue(char *data, int size);
/* Stores count bytes as that value, or for count 0 deletes it; 1 when the
 * registry took it. */
int StoreRecentValue(const char *data, int count);
/* Rewrites the saved-searches section of file from the chain that hangs
 * behind anchor (the menu's, or the settings program's own); 1 when
 * written. */
int WriteSavedSearches(const MenuItem *anchor, const SavedSearchesFile *file);
/* 1 when the saved-searches section, with the saved search replaced (or, for
 * replaced NULL, one more) holding these texts, still fits the section
 * buffer; the dialogs refuse a change that would not. */
int SavedSearchesFit(const MenuItem *anchor, const MenuItem *replaced, const char *label,
                     const char *collectionLabel, const char *query);
void ShowWarning(const char *message);

/* ---- Search menu and dialogs ---- */

/* The search menu's per-process record: the popup, the current search and
 * the saved searches. */
typedef struct MenuState {
    HMENU searchMenu;                /* root popup of the search menu */
    MenuItem *currentSearch;         /* service the query box searches with */
    int saveSetting;                 /* remember the current search */
    HMENU savedSearchMenu;           /* popup that takes the saved searches */
    MenuItem *savedSearchAnchor;     /* first Create or Edit Search item */
    MenuItem *editingItem;           /* saved search open in Edit Search */
} MenuState;
extern const MenuState kInitialMenuState;
extern MenuState menuState;

HMENU CreateSearchMenu(void);
/* The search menu built anew from the settings files (the old one, if any,
 * released first), the user state read, and the current search chosen: the
 * service of the same label and URL as before, else the remembered one,
 * else the first collection. Serves the first attach and every reload. */
void RebuildSearchMenu(void);
/* The user state read again, and the remembered search made current. */
void RefreshRememberedSearch(void);
void BuildMenu(HMENU menu, MenuItem *item);
void UpdateMenuChecks(void);
void MarkMenuItems(int kind, MenuItem *item, int flag, int id);
void FreeSearchMenu(void);
void FreeItemList(MenuItem **head);
void PurgeRemovedSearches(void);
/* Carries out menu command id for the toolbar host; 1 when handled. The
 * address the browser is to go to, if any, is left in url (size bytes,
 * TP_URL_SIZE takes every one whole); otherwise url is empty. page is the
 * address the browser shows, which a page service hands on. */
int HandleMenuCommand(HWND host, int id, const char *page, char *url, int size);
/* The first search service but except carrying keyword word: the main
 * menu's (from mainMenu) in menu order, depth first, then the collections';
 * NULL for none. */
MenuItem *FindKeywordService(MenuItem *mainMenu, MenuItem *collections, const char *word,
                             const MenuItem *except);
/* Stores the current search's command id as the remembered choice. */
void StoreCurrentSearch(void);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CreateSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PickSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EditSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

#endif

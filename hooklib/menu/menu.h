/*
 * What the search menu's files share among themselves: the saved-search URL,
 * the collection lookup, the list release, and the pieces common to the
 * saved-search dialogs.
 */
#ifndef TP_MENU_H
#define TP_MENU_H

#include "hooklib.h"

/* Builds the saved-search URL of a query on a collection (its URL prefix, the
 * query URL-encoded, its suffix) into url, a TP_TEXT_SIZE buffer. Returns 1
 * when the whole URL fits; 0 when it would not, and then url is left as it
 * was: a cut URL would search for something else. */
int BuildSavedSearchUrl(char *url, const MenuItem *collection, const char *query);
/* Whether a saved search of these texts, for its search service, may be
 * saved: its URL is built into url (TP_TEXT_SIZE bytes) and must fit, and
 * the saved searches behind anchor must still fit their file section with
 * it added (replaced NULL) or with replaced changed to it. Every program that saves
 * one asks here, and tells the user the reason in its own words. Inline:
 * the library has one caller. */
enum { SAVED_ACCEPTED = 0, SAVED_URL_TOO_LONG = 1, SAVED_SECTION_FULL = 2 };
inline int SavedSearchRefusal(const MenuItem *anchor, const MenuItem *replaced, const char *label,
                              const MenuItem *collection, const char *query, char *url)
{
    if (!BuildSavedSearchUrl(url, collection, query))
        return SAVED_URL_TOO_LONG;
    if (!SavedSearchesFit(anchor, replaced, label, collection->label, query))
        return SAVED_SECTION_FULL;
    return SAVED_ACCEPTED;
}

/* The address a page service (KIND_PAGE_SERVICE) gives for the page the
 * browser shows (its address box's text): the service's URL and the page
 * escaped as a form field; for no page, the service's own site (scheme and
 * host), never an empty field. Into url, size bytes. */
void BuildPageUrl(char *url, int size, const MenuItem *service, const char *page);

/* The go-to kind of a saved search on this collection: 102 when its URLs
 * take the append string (a kind-104 service), else 103. */
int SavedSearchKind(const MenuItem *collection);

/* First item of the collections list whose label equals the whole label,
 * ignoring case; used to match saved searches read from the file. */
MenuItem *FindCollectionByLabel(MenuItem *collections, const char *label);

/* First item of the collections list whose label begins with text, ignoring
 * case; an empty text gives the first collection. Used by the dialogs. */
MenuItem *FindCollectionByPrefix(const char *text);

/* Releases a list like FreeItemList. ownsMenu says whether the list was
 * built into a popup of its own, which its first record then destroys; the
 * add-menu items share their kind-108 record's popup and destroy nothing. */
void FreeItems(MenuItem **head, int ownsMenu);

/* Empties the command table slot that holds this record, so a command id of
 * a released record finds nothing. */
void ForgetCommandId(const MenuItem *item);

/* Starts tpsettings.exe of the install directory (or, without one there,
 * the one beside the library); a program that cannot be started is told
 * in the warning box. */
void StartSettingsProgram(void);

/* ---- Saved-search dialogs ---- */
/* Sets the product name and fills the collection list box in the order of
 * the collections list, the first collection selected. */
void InitSearchDialog(HWND dialog);
/* Selects the collection whose label begins with label, searching from the
 * second entry on and wrapping round, as the combo box does. */
void SelectCollection(HWND dialog, const char *label);

/* The three fields as the user left them, each at most 255 bytes of whole
 * characters: a double-byte character that does not fit is left out. */
typedef struct SearchFields {
    char label[TP_TEXT_SIZE];
    char query[TP_TEXT_SIZE];
    char collectionText[TP_TEXT_SIZE];
} SearchFields;
void ReadSearchFields(HWND dialog, SearchFields *fields);

/* Sets a saved search's collection, collection label, query, kind and URL,
 * and its label. The URL must already be known to fit. */
void FillSavedSearch(MenuItem *item, const SearchFields *fields, MenuItem *collection,
                     const char *url);

/* Tells the user, in a box owned by the dialog, why OK did not take what
 * was typed and what to do about it. */
void ExplainRefusal(HWND dialog, const char *message);

/* Writes the saved searches as the chain now holds them: 1 when the file
 * holds them; 0 when the system refused the write, the file is as it was,
 * and the user has been told in a box owned by the dialog. */
int SaveSavedSearches(HWND dialog);

/* Builds the saved-search URL of the fields into url (TP_TEXT_SIZE bytes)
 * and checks that the saved searches still fit their file section with
 * this one added (replaced NULL) or with replaced changed to it. Returns 1
 * when both hold; otherwise the user has been told why, in a box owned by
 * the dialog, and 0 is returned. */
int SavedSearchWouldFit(HWND dialog, const MenuItem *replaced, const SearchFields *fields,
                        const MenuItem *collection, char *url);

#endif

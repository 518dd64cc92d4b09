/*
 * What the Create Search and Edit Search dialogs share: their fields (the
 * label, the search service and the question), how they are filled and read,
 * how a saved search takes them over, and how a refusal is explained.
 */
#include "menu.h"
#include "resources/resource.h"

void SelectCollection(HWND dialog, const char *label)
{
    /* Searching starts after entry 0 and wraps round to it, so a later label
     * that begins with this one is chosen before the first entry. */
    SendDlgItemMessageA(dialog, TP_ID_COLLECTION, CB_SELECTSTRING, 0, (LPARAM)label);
}

void InitSearchDialog(HWND dialog)
{
    SetDlgItemTextA(dialog, TP_ID_PRODUCT_NAME, configState.productName);
    for (MenuItem *item = configState.collectionsList; item; item = item->next)
        SendDlgItemMessageA(dialog, TP_ID_COLLECTION, CB_ADDSTRING, 0, (LPARAM)item->label);
    if (configState.collectionsList)
        SelectCollection(dialog, configState.collectionsList->label);
}

/* One field into a TP_TEXT_SIZE buffer, of whole characters only. A text
 * longer than the buffer is stopped where the buffer ends, and Windows 95's
 * edit control copies bytes: it may keep the lead byte of a double-byte
 * character without its trail byte, which would then take the next byte of
 * the saved-searches file as its own. So the field is read with a byte to
 * spare and cut before the first character that does not fit whole. */
static void ReadField(HWND dialog, int id, char *dest)
{
    char text[TP_TEXT_SIZE + 1];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    CutWholeCharacters(text, TP_TEXT_SIZE - 1);
    TextCopy(dest, text, TP_TEXT_SIZE);
}

void ReadSearchFields(HWND dialog, SearchFields *fields)
{
    ReadField(dialog, TP_ID_SEARCH_LABEL, fields->label);
    ReadField(dialog, TP_ID_QUERY, fields->query);
    ReadField(dialog, TP_ID_COLLECTION, fields->collectionText);
}

void FillSavedSearch(MenuItem *item, const SearchFields *fields, MenuItem *collection,
                     const char *url)
{
    /* The query keeps the text as typed; only the URL carries it encoded. */
    TextCopy(item->label, fields->label, sizeof item->label);
    item->collection = collection;
    TextCopy(item->collectionLabel, collection->label, sizeof item->collectionLabel);
    TextCopy(item->query, fields->query, sizeof item->query);
    item->kind = SavedSearchKind(collection);
    TextCopy(item->url, url, sizeof item->url);
}

/* Why a saved search was refused, and what the user can do about it. */
static const char kUrlTooLong[] =
    "The search address of this question would be too long to save. "
    "Shorten the question, or choose another search service.";
static const char kNewSearchTooLarge[] =
    "This saved search does not fit into the saved-searches file. "
    "Remove a saved search with Edit Search, or shorten the label or the question of this one.";
static const char kChangeTooLarge[] =
    "This change does not fit into the saved-searches file. "
    "Remove another saved search, or shorten the label or the question.";

static const char kNotWritten[] =
    "The saved searches could not be written: the disk may be full, or the file read-only "
    "or in use. Nothing was changed; make room and press OK again.";

void ExplainRefusal(HWND dialog, const char *message)
{
    /* Owned by the dialog, which stays open behind it with what was typed,
     * so the user can do what the message says and press OK again. */
    MessageBoxA(dialog, message, configState.productName, MB_ICONWARNING | MB_OK);
}

int SaveSavedSearches(HWND dialog)
{
    if (WriteSavedSearches(menuState.savedSearchAnchor, &configState.savedSearches))
        return 1;
    ExplainRefusal(dialog, kNotWritten);
    return 0;
}

int SavedSearchWouldFit(HWND dialog, const MenuItem *replaced, const SearchFields *fields,
                        const MenuItem *collection, char *url)
{
    int refusal = SavedSearchRefusal(menuState.savedSearchAnchor, replaced, fields->label,
                                     collection, fields->query, url);
    if (refusal == SAVED_URL_TOO_LONG)
        ExplainRefusal(dialog, kUrlTooLong);
    else if (refusal == SAVED_SECTION_FULL)
        ExplainRefusal(dialog, replaced ? kChangeTooLarge : kNewSearchTooLarge);
    return refusal == SAVED_ACCEPTED;
}

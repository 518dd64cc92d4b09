/*
 * What the Create Search and Edit Search dialogs share: their fields (the
 * label, the search service and the question), how they are filled and read,
 * and how a saved search takes them over.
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
    SetDlgItemTextA(dialog, TP_ID_PRODUCT_NAME, lib.productName);
    for (MenuItem *item = lib.collectionsList; item; item = item->next)
        SendDlgItemMessageA(dialog, TP_ID_COLLECTION, CB_ADDSTRING, 0, (LPARAM)item->label);
    if (lib.collectionsList)
        SelectCollection(dialog, lib.collectionsList->label);
}

void ReadSearchFields(HWND dialog, SearchFields *fields)
{
    GetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, fields->label, sizeof fields->label);
    GetDlgItemTextA(dialog, TP_ID_QUERY, fields->query, sizeof fields->query);
    GetDlgItemTextA(dialog, TP_ID_COLLECTION, fields->collectionText,
                    sizeof fields->collectionText);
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

/*
 * Saved searches and their search services: the URL a saved search goes to,
 * the go-to kind it takes, and the lookup of its service in the collections
 * list.
 */
#include "menu.h"

int BuildSavedSearchUrl(char *url, const MenuItem *collection, const char *query)
{
    /* A saved search is encoded as its service reads it, up to nine
     * address bytes a byte of the query; a query holds at most 255 bytes,
     * so prefix, encoded query and suffix all fit here whole. */
    char encoded[TP_URL_SIZE];
    char whole[TP_URL_SIZE];
    EncodeQuery(encoded, sizeof encoded, query, collection->queryEncoding);
    TextCopy(whole, collection->url, sizeof whole);
    TextAppend(whole, encoded, sizeof whole);
    TextAppend(whole, collection->suffix, sizeof whole);
    if (TextLength(whole) >= TP_TEXT_SIZE)
        return 0;
    TextCopy(url, whole, TP_TEXT_SIZE);
    return 1;
}

int SavedSearchKind(const MenuItem *collection)
{
    return collection->kind == KIND_KV_SEARCH ? KIND_KV_GOTO : KIND_OT_GOTO;
}

MenuItem *FindCollectionByLabel(MenuItem *collections, const char *label)
{
    for (MenuItem *item = collections; item; item = item->next)
        if (TextEqualNoCase(label, item->label, TP_TEXT_SIZE - 1) == 0)
            return item;
    return nullptr;
}

MenuItem *FindCollectionByPrefix(const char *text)
{
    int length = TextLength(text);
    for (MenuItem *item = configState.collectionsList; item; item = item->next)
        if (TextEqualNoCase(text, item->label, length) == 0)
            return item;
    return nullptr;
}

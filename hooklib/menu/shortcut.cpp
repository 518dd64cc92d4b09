/*
 * Keyword shortcuts: the search service a keyword typed before a question
 * names. Where two services share a keyword, the first in menu order wins,
 * the main menu (submenus where their pull-right stands) before the
 * collections. Tarnpoint Settings asks the same to warn of a keyword
 * taken twice.
 */
#include "menu.h"

static MenuItem *FindIn(MenuItem *item, const char *word, const MenuItem *except)
{
    for (; item; item = item->next) {
        if (item != except && IsSearchService(item->kind) && item->keyword[0] &&
            SameKeyword(item->keyword, word))
            return item;
        if (item->kind == KIND_PULLRIGHT) {
            MenuItem *found = FindIn(item->children, word, except);
            if (found)
                return found;
        }
    }
    return nullptr;
}

MenuItem *FindKeywordService(MenuItem *mainMenu, MenuItem *collections, const char *word,
                             const MenuItem *except)
{
    MenuItem *found = FindIn(mainMenu, word, except);
    return found ? found : FindIn(collections, word, except);
}

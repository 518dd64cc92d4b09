/*
 * Check marks of the search menu, set right before it is shown: the search
 * service that the query box uses, and the entry that remembers it.
 */
#include "menu.h"

void MarkMenuItems(int kind, MenuItem *item, int flag, int id)
{
    /* The children of a kind-108 record are go-to entries and are not
     * visited; saved searches are go-to entries too, so neither is marked. */
    for (; item; item = item->next) {
        if (item->kind == KIND_PULLRIGHT)
            MarkMenuItems(kind, item->children, flag, id);
        int mark;
        if (IsSearchService(kind) && IsSearchService(item->kind))
            mark = item->commandId == id ? MF_CHECKED : MF_UNCHECKED;
        else if (kind == KIND_SAVE_SETTING && item->kind == KIND_SAVE_SETTING)
            mark = flag ? MF_CHECKED : MF_UNCHECKED;
        else
            continue;
        /* A record without a command id got no entry to mark. */
        if (item->commandId != 0)
            CheckMenuItem(item->ownerMenu, item->commandId, MF_BYCOMMAND | mark);
    }
}

void UpdateMenuChecks(void)
{
    /* A current search taken from the collections list stands in no menu,
     * so then no search service carries the mark. */
    MarkMenuItems(KIND_SAVE_SETTING, configState.mainMenuList, menuState.saveSetting, 0);
    if (menuState.currentSearch)
        MarkMenuItems(menuState.currentSearch->kind, configState.mainMenuList, 0,
                      menuState.currentSearch->commandId);
}

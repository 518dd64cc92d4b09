/*
 * Menu item records: their creation on the global heap, their numbering into
 * the command table (and, for a program that writes the menu, as the parser
 * numbers them), the search by command id, and their release.
 */
#include "hooklib.h"

void NewMenuItem(MenuItem **holder)
{
    /* Fixed and not zero-filled: only the fields below are initialised. */
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof(MenuItem));
    MenuItem *item = block ? (MenuItem *)GlobalLock(block) : nullptr;
    if (!item) {
        if (block)
            GlobalFree(block);
        *holder = nullptr;
        return;
    }
    item->ownerMenu = nullptr;
    item->kind = KIND_NONE;
    item->commandId = 0;
    item->label[0] = '\0';
    item->url[0] = '\0';
    item->suffix[0] = '\0';
    item->queryEncoding = TP_QUERY_UTF8;
    item->encodingNamed = 0;
    item->keyword[0] = '\0';
    item->query[0] = '\0';
    item->collectionLabel[0] = '\0';
    item->children = nullptr;
    item->parent = nullptr;
    item->next = nullptr;
    item->prev = nullptr;
    item->collection = nullptr;
    *holder = item;
}

int AssignCommandId(MenuItem *item)
{
    /* The table covers 7551 to 7806; a record past its last slot stays
     * unnumbered, so no id outside the table ever reaches a menu and no
     * earlier slot is overwritten. */
    if (configState.commandIdCounter < 0 || configState.commandIdCounter >= TP_COMMAND_TABLE_SIZE)
        return 0;
    item->commandId = TP_FIRST_COMMAND_ID + configState.commandIdCounter;
    configState.commandTable[configState.commandIdCounter] = item;
    configState.commandIdCounter++;
    return 1;
}

void ReleaseCommandId(void)
{
    configState.commandTable[--configState.commandIdCounter] = nullptr;
}

void NumberAsParsed(MenuItem *list, int *counter)
{
    /* Records of kinds the format does not know were never numbered. */
    for (MenuItem *item = list; item; item = item->next) {
        if (!MenuKeyword(item->kind))
            continue;
        item->commandId = TP_FIRST_COMMAND_ID + (*counter)++;
        if (item->kind == KIND_PULLRIGHT)
            NumberAsParsed(item->children, counter);
    }
}

MenuItem *FindMenuItem(int id, MenuItem *list)
{
    /* Depth first, a pull-right's submenu before the pull-right itself; the
     * add-menu items below a kind-108 record are not searched. */
    for (MenuItem *item = list; item; item = item->next) {
        if (item->kind == KIND_PULLRIGHT) {
            MenuItem *found = FindMenuItem(id, item->children);
            if (found)
                return found;
        }
        if (item->commandId == id)
            return item;
    }
    return nullptr;
}

void FreeMenuItem(MenuItem *item)
{
    HGLOBAL block = GlobalHandle(item);
    if (block)
        GlobalFree(block);
}

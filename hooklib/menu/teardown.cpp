/*
 * Releasing the search menu: the item lists with the popups built from them,
 * and the saved searches that Edit Search marked as removed.
 *
 * Every popup is destroyed exactly once. A list built into a popup of its own
 * (the main menu list, each pull-right's children) destroys that popup after
 * all its records are gone; a submenu is first taken out of its parent, so
 * the parent's DestroyMenu, which would also destroy the submenus still in
 * it, does not reach it a second time. The add-menu items stand in their
 * kind-108 record's popup and leave it to that record's list.
 */
#include "menu.h"

void ForgetCommandId(const MenuItem *item)
{
    int slot = item->commandId - TP_FIRST_COMMAND_ID;
    if (slot >= 0 && slot < TP_COMMAND_TABLE_SIZE && configState.commandTable[slot] == item)
        configState.commandTable[slot] = nullptr;
}

/* A pull-right's popup is the one its first child was built into. One
 * without children keeps its empty popup in the parent, whose destruction
 * takes it along. */
static void DetachSubmenu(const MenuItem *pullRight)
{
    HMENU parent = pullRight->ownerMenu;
    HMENU submenu = pullRight->children ? pullRight->children->ownerMenu : nullptr;
    if (!parent || !submenu)
        return;
    int count = GetMenuItemCount(parent);
    for (int position = 0; position < count; position++) {
        if (GetSubMenu(parent, position) == submenu) {
            RemoveMenu(parent, position, MF_BYPOSITION);
            return;
        }
    }
}

void FreeItems(MenuItem **head, int ownsMenu)
{
    MenuItem *item = *head;
    *head = nullptr;
    HMENU menu = (item && ownsMenu && !item->prev) ? item->ownerMenu : nullptr;
    while (item) {
        MenuItem *next = item->next;
        if (item->kind == KIND_PULLRIGHT)
            DetachSubmenu(item);
        if (item->children)
            FreeItems(&item->children, item->kind != KIND_ADD_MENU_ITEMS);
        ForgetCommandId(item);
        FreeMenuItem(item);
        item = next;
    }
    if (menu)
        DestroyMenu(menu);
}

void FreeItemList(MenuItem **head)
{
    FreeItems(head, 1);
}

void FreeSearchMenu(void)
{
    /* The next build numbers from 7551 again, so an unchanged main settings
     * file gives every item the id it had, which the remembered choice relies on. */
    configState.commandIdCounter = 0;
    /* An empty main menu list has no first record to destroy the root. */
    if (!configState.mainMenuList && menuState.searchMenu)
        DestroyMenu(menuState.searchMenu);
    FreeItemList(&configState.mainMenuList);
    FreeItemList(&configState.collectionsList);
    menuState.savedSearchMenu = nullptr;
    menuState.savedSearchAnchor = nullptr;
    menuState.editingItem = nullptr;
}

void PurgeRemovedSearches(void)
{
    /* The anchor is a Create or Edit Search record, never a removed one, so
     * every removed record has one before it. Its menu entry went when it
     * was marked; its command id is not handed out again in this build. */
    if (!menuState.savedSearchAnchor)
        return;
    MenuItem *before = menuState.savedSearchAnchor;
    MenuItem *item = before->next;
    while (item) {
        MenuItem *next = item->next;
        if (item->kind == REMOVED_SEARCH) {
            before->next = next;
            if (next)
                next->prev = before;
            item->next = nullptr;
            item->prev = nullptr;
            FreeItems(&item, 0);
        } else {
            before = item;
        }
        item = next;
    }
}

/*
 * Building the search menu: the root popup from the main menu list, its
 * submenus, the add-menu items of the add/append file and the saved searches
 * of the saved-searches file, merged in while the build walks.
 */
#include "menu.h"

/* Appends a string entry carrying the item's command id. A record that got
 * no command id (the command table was full) gets no entry: its command
 * could never be carried out. A keyword stands right-aligned after a tab,
 * where menus show a command's key. */
static void AppendCommand(HMENU menu, const MenuItem *item)
{
    if (item->commandId == 0)
        return;
    char text[TP_TEXT_SIZE + TP_KEYWORD_SIZE];
    TextCopy(text, item->label, sizeof text);
    if (item->keyword[0]) {
        TextAppend(text, "\t", sizeof text);
        TextAppend(text, item->keyword, sizeof text);
    }
    AppendMenuA(menu, MF_STRING, (UINT_PTR)item->commandId, text);
}

static void AppendPullRight(HMENU menu, MenuItem *item)
{
    HMENU submenu = CreatePopupMenu();
    if (!submenu)
        return;
    if (!AppendMenuA(menu, MF_POPUP | MF_STRING, (UINT_PTR)submenu, item->label)) {
        DestroyMenu(submenu);
        return;
    }
    BuildMenu(submenu, item->children);
}

/* The add-menu items go into this menu at the 108 record's place, followed
 * by one separator that carries the 108 record's own command id. */
static void AppendAddMenuItems(HMENU menu, MenuItem *item)
{
    if (configState.addAppendPath[0] == '\0')
        return;
    ParseMenuSection(configState.addMenuItemsSection, configState.addAppendPath, &item->children,
                     PARSE_GOTO);
    if (!item->children)
        return;
    BuildMenu(menu, item->children);
    AppendMenuA(menu, MF_SEPARATOR, (UINT_PTR)item->commandId, nullptr);
}

/* Gives a saved search read from the file its search service, kind and URL,
 * and its entry at the end of the saved-search menu. One whose service is no
 * longer offered, whose URL would not fit, or that has no command id stays
 * as read (kind 112): it is not shown, and the next rewrite of the file
 * keeps it. */
static void MergeSavedSearch(MenuItem *item)
{
    if (item->kind != KIND_SAVED_SEARCH || item->commandId == 0)
        return;
    MenuItem *collection =
        FindCollectionByLabel(configState.collectionsList, item->collectionLabel);
    if (!collection)
        return;
    char url[TP_TEXT_SIZE];
    if (!BuildSavedSearchUrl(url, collection, item->query))
        return;
    item->ownerMenu = menuState.savedSearchMenu;
    item->collection = collection;
    item->kind = SavedSearchKind(collection);
    TextCopy(item->url, url, sizeof item->url);
    if (menuState.savedSearchMenu)
        AppendCommand(menuState.savedSearchMenu, item);
}

/* Returns 1 when the walk of the list ends at this record: the saved
 * searches, once the file exists, take the place of whatever followed. */
static int MergeSavedSearches(MenuItem *item)
{
    if (GetFileAttributesA(configState.savedSearches.path) == INVALID_FILE_ATTRIBUTES)
        return 0;
    MenuItem *followers = item->next;
    ParseMenuSection(configState.savedSearches.section, configState.savedSearches.path, &item->next,
                     PARSE_NORMAL);
    if (item->next != followers) {
        /* The parsed list replaced the records behind this one; they were
         * never built, so they own no popup, but they hold command ids. */
        if (followers)
            followers->prev = nullptr;
        FreeItems(&followers, 0);
    }
    if (!item->next)
        return 1;
    item->next->prev = item;
    for (MenuItem *saved = item->next; saved; saved = saved->next)
        MergeSavedSearch(saved);
    return 1;
}

void BuildMenu(HMENU menu, MenuItem *item)
{
    if (!menu)
        return;
    /* Depth first: a submenu is complete before the entries after its
     * pull-right, so the first search service in that order becomes the
     * current search. */
    for (; item; item = item->next) {
        int endsWalk = 0;
        switch (item->kind) {
        case KIND_SEPARATOR:
            AppendMenuA(menu, MF_SEPARATOR, (UINT_PTR)item->commandId, nullptr);
            break;
        case KIND_PULLRIGHT:
            AppendPullRight(menu, item);
            break;
        case KIND_KV_GOTO:
        case KIND_OT_GOTO:
        case KIND_SAVE_SETTING:
        case KIND_ABOUT:
        case KIND_SEARCH_SETTINGS:
        case KIND_PAGE_SERVICE:
        case KIND_CLEAR_RECENT:
            AppendCommand(menu, item);
            break;
        case KIND_KV_SEARCH:
        case KIND_OT_SEARCH:
            AppendCommand(menu, item);
            if (!menuState.currentSearch)
                menuState.currentSearch = item;
            break;
        case KIND_ADD_MENU_ITEMS:
            AppendAddMenuItems(menu, item);
            break;
        case KIND_CREATE_SEARCH:
        case KIND_EDIT_SEARCH:
            AppendCommand(menu, item);
            if (!menuState.savedSearchMenu) {
                menuState.savedSearchAnchor = item;
                menuState.savedSearchMenu = menu;
            }
            break;
        case KIND_SAVED_HERE:
            endsWalk = MergeSavedSearches(item);
            break;
        default:
            break;
        }
        item->ownerMenu = menu;
        if (endsWalk)
            return;
    }
}

HMENU CreateSearchMenu(void)
{
    /* The settings files are read again at every build. */
    HMENU menu = CreatePopupMenu();
    LoadSettings();
    BuildMenu(menu, configState.mainMenuList);
    return menu;
}

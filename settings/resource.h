/*
 * Resource and control ids of tpsettings.exe, shared by its code and its
 * resource script.
 */
#ifndef TP_SETTINGS_RESOURCE_H
#define TP_SETTINGS_RESOURCE_H

/* Dialog templates. */
#define TPS_MAIN_DIALOG "TPSETTINGS"
#define TPS_MENU_PAGE "MENU_PAGE"
#define TPS_COLLECTIONS_PAGE "COLLECTIONS_PAGE"
#define TPS_PREFS_PAGE "PREFS_PAGE"
#define TPS_SAVED_PAGE "SAVED_PAGE"
#define TPS_ENTRY_DIALOG "ENTRY_EDIT"
#define TPS_SAVED_DIALOG "SAVED_EDIT"
#define TPS_ICON "TPSETTINGSICON"

/* The main window. */
#define IDC_TABS 1001
#define IDC_SAVE 1002
#define IDC_STATUS 1003
#define IDC_FILE 1004

/* Buttons the list pages share. */
#define IDC_ADD 1102
#define IDC_EDIT 1103
#define IDC_REMOVE 1104
#define IDC_UP 1105
#define IDC_DOWN 1106
#define IDC_FIRST 1107

/* Search menu page and search services page. */
#define IDC_TREE 1101
#define IDC_LIST 1201

/* Preferences page: each field with its message beside it (field + 20). */
#define IDC_PRODUCT 1301
#define IDC_DEFAULT_URL 1302
#define IDC_BUTTON_WIDTH 1303
#define IDC_IE_SVX 1304
#define IDC_NS_SVX 1305
#define IDC_LOGO 1306
#define IDC_HTTPS_READER 1307
#define IDC_RECENT_LIMIT 1308
#define IDC_CLEAR_RECENT 1309
#define IDC_DEFAULT_APPEND 1310
#define IDC_SAVE_SETTING 1311
#define IDC_MESSAGE_OFFSET 20

/* Saved searches page. */
#define IDC_SAVED_LIST 1401

/* Entry and saved-search dialogs: each field with its message beside it
 * (field + IDC_MESSAGE_OFFSET). */
#define IDC_KIND 1501
#define IDC_LABEL 1502
#define IDC_URL 1503
#define IDC_SUFFIX 1504
#define IDC_COLLECTION 1505
#define IDC_QUERY 1506
#define IDC_APPEND 1510
#define IDC_ENCODING 1511
#define IDC_KEYWORD 1512
#define IDC_KIND_MSG (IDC_KIND + IDC_MESSAGE_OFFSET)
#define IDC_LABEL_MSG (IDC_LABEL + IDC_MESSAGE_OFFSET)
#define IDC_URL_MSG (IDC_URL + IDC_MESSAGE_OFFSET)
#define IDC_SUFFIX_MSG (IDC_SUFFIX + IDC_MESSAGE_OFFSET)
#define IDC_COLLECTION_MSG (IDC_COLLECTION + IDC_MESSAGE_OFFSET)
#define IDC_QUERY_MSG (IDC_QUERY + IDC_MESSAGE_OFFSET)
#define IDC_KEYWORD_MSG (IDC_KEYWORD + IDC_MESSAGE_OFFSET)

#endif

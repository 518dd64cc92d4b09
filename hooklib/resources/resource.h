/*
 * Resource and control ids of tp32hook.dll, shared by its code and its
 * resource script.
 */
#ifndef TP_RESOURCE_H
#define TP_RESOURCE_H

/* The logo bitmaps; "TP_LOGO" is the default, others are chosen by name. */
#define TP_LOGO_NAME "TP_LOGO"
#define TP_LOGO_GREEN_NAME "TP_LOGO_GREEN"

/* The icon shown in every dialog of the library. */
#define TP_BUTTON_ICON_NAME "BUTTONICON"

/* The dialogs of the search menu. */
#define TP_ABOUT_DIALOG "ABOUTBOX"
#define TP_CREATE_SEARCH_DIALOG "CREATE_SEARCH"
#define TP_EDIT_SEARCH_DIALOG "EDIT_SEARCH"
#define TP_PICK_SEARCH_DIALOG "PICK_SEARCH"

/* Controls of those dialogs. */
#define TP_ID_STATIC (-1)          /* texts and icons nobody addresses */
#define TP_ID_REMOVE 1006          /* Edit Search: remove the saved search */
#define TP_ID_QUERY 1007           /* the question, as typed */
#define TP_ID_COLLECTION 1008      /* the search service, a drop-down list */
#define TP_ID_SEARCH_LABEL 1009    /* the saved search's menu text */
#define TP_ID_SAVED_LIST 1014      /* Select Search: the saved searches */
#define TP_ID_PRODUCT_NAME 1016    /* replaced by the product name */

#endif

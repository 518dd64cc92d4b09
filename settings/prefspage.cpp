/*
 * The Preferences page: the preferences the main settings file holds, and
 * "remember my choice" (the save setting in the registry). Saving stores the
 * check value with them, so the add-on accepts them.
 */
#include "settings.h"

/* The text fields of the page and the preference each one edits. A new
 * preference the user may change gets its row here and its field on the
 * Preferences page of tpsettings.rc; its key, default and bounds come from
 * the library's preference table (hooklib/config/prefs.cpp). */
typedef struct PrefField {
    int id;
    int pref;
    const char *number; /* what a number of the field is, for its message */
} PrefField;

static const PrefField kFields[] = {
    {IDC_PRODUCT, PREF_PRODUCT, nullptr},
    {IDC_DEFAULT_URL, PREF_DEFAULT_URL, nullptr},
    {IDC_BUTTON_WIDTH, PREF_BUTTON_WIDTH, "a width in pixels"},
    {IDC_IE_SVX, PREF_IE_SVX, nullptr},
    {IDC_NS_SVX, PREF_NS_SVX, nullptr},
    {IDC_LOGO, PREF_LOGO, nullptr},
    {IDC_HTTPS_READER, PREF_HTTPS_READER, nullptr},
    {IDC_RECENT_LIMIT, PREF_RECENT_LIMIT, "the number of searches to keep"},
};
static const int kFieldCount = sizeof kFields / sizeof kFields[0];

static INT_PTR OnInitPrefs(HWND page)
{
    for (int i = 0; i < kFieldCount; i++) {
        SendDlgItemMessageA(page, kFields[i].id, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
        SetDlgItemTextA(page, kFields[i].id, doc.prefs[kFields[i].pref]);
    }
    CheckDlgButton(page, IDC_DEFAULT_APPEND,
                   GotoTakesAppend(doc.prefs[PREF_DEFAULT_TYPE]) ? BST_CHECKED
                                                                    : BST_UNCHECKED);
    CheckDlgButton(page, IDC_SAVE_SETTING, doc.saveSetting ? BST_CHECKED : BST_UNCHECKED);
    return FALSE;
}

/* What a field may hold comes from the preference table's type and
 * bounds: a lower bound of 1 makes a text required. */
static const char *CheckPref(const PrefField *field, const char *text, int length)
{
    const Preference *row = &kPreferences[field->pref];
    switch (row->type) {
    case PREF_TYPE_URL:
        return CheckUrl(text, length, row->low > 0, 0);
    case PREF_TYPE_NUMBER:
        return CheckNumber(text, length, row->low, row->high, field->number);
    default:
        return CheckText(text, length, row->low > 0);
    }
}

int ReadPrefsPage(HWND page)
{
    char values[PREF_COUNT][TP_TEXT_SIZE];
    int ok = 1;
    for (int i = 0; i < kFieldCount; i++) {
        char *value = values[kFields[i].pref];
        int length = GetWindowTextLengthA(GetDlgItem(page, kFields[i].id));
        GetDlgItemTextA(page, kFields[i].id, value, TP_TEXT_SIZE);
        const char *problem = CheckPref(&kFields[i], value, length);
        ShowFieldMessage(page, kFields[i].id, problem);
        ok &= problem == nullptr;
    }
    /* Nothing is taken while a message shows. */
    if (!ok)
        return 0;
    for (int i = 0; i < kFieldCount; i++)
        TextCopy(doc.prefs[kFields[i].pref], values[kFields[i].pref], TP_TEXT_SIZE);
    /* The type's text stays as loaded while its meaning is unchanged. */
    int append = IsDlgButtonChecked(page, IDC_DEFAULT_APPEND) == BST_CHECKED;
    if (append != GotoTakesAppend(doc.prefs[PREF_DEFAULT_TYPE]))
        TextCopy(doc.prefs[PREF_DEFAULT_TYPE], MenuKeyword(append ? KIND_KV_GOTO : KIND_OT_GOTO),
                 TP_TEXT_SIZE);
    doc.saveSetting = IsDlgButtonChecked(page, IDC_SAVE_SETTING) == BST_CHECKED;
    return 1;
}

/* The recent searches go at once, in every browser: the list is read at
 * every step through it. */
static INT_PTR OnPrefsCommand(HWND page, WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_CLEAR_RECENT || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    ClearRecentSearches();
    SetDlgItemTextA(page, IDC_CLEAR_RECENT + IDC_MESSAGE_OFFSET, "Cleared.");
    return TRUE;
}

INT_PTR CALLBACK PrefsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitPrefs(page);
    case WM_COMMAND:
        return OnPrefsCommand(page, wParam);
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

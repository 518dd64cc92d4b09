/*
 * The Preferences page: the preferences the main settings file holds, and
 * "remember my choice" (the registry's "SaveSetting"). Saving stores the
 * check value with them, so the add-on accepts them.
 */
#include "settings.h"

/* The text fields of the page and the preference each one edits. */
typedef struct PrefField {
    int id;
    int pref;
} PrefField;

static const PrefField kFields[] = {
    {IDC_PRODUCT, PREF_PRODUCT},   {IDC_DEFAULT_URL, PREF_DEFAULT_URL},
    {IDC_BUTTON_WIDTH, PREF_BUTTON_WIDTH}, {IDC_IE_SVX, PREF_IE_SVX},
    {IDC_NS_SVX, PREF_NS_SVX},     {IDC_LOGO, PREF_LOGO},
};
static const int kFieldCount = sizeof kFields / sizeof kFields[0];

/* The add-on leaves the append string off only for an upper-case "O". */
static int DefaultTakesAppend(const char *type)
{
    return type[0] != 'O';
}

static INT_PTR OnInitPrefs(HWND page)
{
    for (int i = 0; i < kFieldCount; i++) {
        SendDlgItemMessageA(page, kFields[i].id, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
        SetDlgItemTextA(page, kFields[i].id, doc.prefs[kFields[i].pref]);
    }
    CheckDlgButton(page, IDC_DEFAULT_APPEND,
                   DefaultTakesAppend(doc.prefs[PREF_DEFAULT_TYPE]) ? BST_CHECKED
                                                                    : BST_UNCHECKED);
    CheckDlgButton(page, IDC_SAVE_SETTING, doc.saveSetting ? BST_CHECKED : BST_UNCHECKED);
    return FALSE;
}

static const char *CheckPref(int pref, const char *text, int length)
{
    switch (pref) {
    case PREF_DEFAULT_URL:
        return CheckUrl(text, length, 1, 0);
    case PREF_BUTTON_WIDTH:
        return CheckNumber(text, length);
    case PREF_IE_SVX:
    case PREF_NS_SVX:
        return CheckText(text, length, 0);
    default:
        return CheckText(text, length, 1);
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
        const char *problem = CheckPref(kFields[i].pref, value, length);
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
    if (append != DefaultTakesAppend(doc.prefs[PREF_DEFAULT_TYPE]))
        TextCopy(doc.prefs[PREF_DEFAULT_TYPE], append ? "KV_GOTO_URL" : "OT_GOTO_URL",
                 TP_TEXT_SIZE);
    doc.saveSetting = IsDlgButtonChecked(page, IDC_SAVE_SETTING) == BST_CHECKED;
    return 1;
}

INT_PTR CALLBACK PrefsPageProc(HWND page, UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitPrefs(page);
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

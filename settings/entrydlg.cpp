/*
 * The Menu Entry dialog: the kind of a new entry of the search menu (or of a
 * search service for saved searches), its label, URL and suffix, whether
 * Tarnpoint's append string follows its URL, how a search service (or a
 * page service, which hands on the page shown) reads the query, and the
 * keyword that picks a search service as one types. A field that cannot be
 * kept gets its message beside it, and the dialog stays open.
 */
#include "settings.h"

enum { F_LABEL = 1, F_URL = 2, F_SUFFIX = 4, F_APPEND = 8, F_ENCODING = 16, F_KEYWORD = 32 };

/* The choices of the query encoding, in the order of their values. */
static const char *const kEncodingNames[] = {
    "UTF-8 (today's services)",                 /* TP_QUERY_UTF8 */
    "System code page (services of the 1990s)", /* TP_QUERY_ANSI */
};

/* The kinds a new entry may take; with F_APPEND the check box chooses
 * between the kind that takes the append string and the one that does not. */
typedef struct EntryKind {
    const char *name;
    int kind;      /* with the append string, or the only kind */
    int plainKind; /* without it; 0 when the kind has no choice */
    int fields;
} EntryKind;

static const EntryKind kKinds[] = {
    {"Search service", KIND_KV_SEARCH, KIND_OT_SEARCH,
     F_LABEL | F_URL | F_SUFFIX | F_APPEND | F_ENCODING | F_KEYWORD},
    {"Link", KIND_KV_GOTO, KIND_OT_GOTO, F_LABEL | F_URL | F_APPEND},
    {"Submenu", KIND_PULLRIGHT, 0, F_LABEL},
    {"Separator", KIND_SEPARATOR, 0, 0},
    {"Remember my choice", KIND_SAVE_SETTING, 0, F_LABEL},
    {"About", KIND_ABOUT, 0, F_LABEL},
    {"Create Search", KIND_CREATE_SEARCH, 0, F_LABEL},
    {"Edit Search", KIND_EDIT_SEARCH, 0, F_LABEL},
    {"Saved searches go here", KIND_SAVED_HERE, 0, 0},
    {"Extra links go here", KIND_ADD_MENU_ITEMS, 0, 0},
    {"Search Settings", KIND_SEARCH_SETTINGS, 0, F_LABEL},
    /* The URL takes the page's address, escaped as a form field. */
    {"This page, through a reader", KIND_PAGE_SERVICE, 0, F_LABEL | F_URL | F_ENCODING},
    {"Clear recent searches", KIND_CLEAR_RECENT, 0, F_LABEL},
};
static const int kKindCount = sizeof kKinds / sizeof kKinds[0];

static const EntryKind *KindOf(int kind)
{
    for (int i = 0; i < kKindCount; i++)
        if (kKinds[i].kind == kind || (kKinds[i].plainKind && kKinds[i].plainKind == kind))
            return &kKinds[i];
    return nullptr;
}

void DescribeEntry(const MenuItem *item, char *text, int size)
{
    const EntryKind *kind = KindOf(item->kind);
    const char *name = kind ? kind->name : "Saved search";
    text[0] = '\0';
    if (kind && !(kind->fields & F_LABEL)) {
        TextAppend(text, "-- ", size);
        TextAppend(text, name, size);
        TextAppend(text, " --", size);
        return;
    }
    /* The label as the menu shows it: "&" marks the next letter, "&&"
     * stands for itself. */
    int at = 0;
    for (int i = 0; item->label[i] && at < size - 1; i++) {
        if (item->label[i] == '&' && item->label[i + 1] != '&')
            continue;
        if (item->label[i] == '&')
            i++;
        text[at++] = item->label[i];
    }
    text[at] = '\0';
    TextAppend(text, "   (", size);
    TextAppend(text, name, size);
    if (kind && kind->plainKind && item->kind == kind->kind)
        TextAppend(text, ", append string", size);
    if (kind && (kind->fields & F_ENCODING) && item->queryEncoding == TP_QUERY_ANSI)
        TextAppend(text, ", system code page", size);
    TextAppend(text, ")", size);
}

/* What the dialog works on, handed over in WM_INITDIALOG. */
typedef struct EntryEdit {
    MenuItem *item;      /* the record edited; NULL while adding */
    int servicesOnly;    /* only search services may be added */
    int depth;           /* depth of the list that takes a new entry */
    MenuItem *result;    /* the record made or changed */
} EntryEdit;

static const EntryKind *ChosenKind(HWND dialog)
{
    LRESULT at = SendDlgItemMessageA(dialog, IDC_KIND, CB_GETCURSEL, 0, 0);
    LRESULT index = SendDlgItemMessageA(dialog, IDC_KIND, CB_GETITEMDATA, (WPARAM)at, 0);
    return (at == CB_ERR || index < 0 || index >= kKindCount) ? nullptr : &kKinds[index];
}

static void EnableFields(HWND dialog)
{
    const EntryKind *kind = ChosenKind(dialog);
    int fields = kind ? kind->fields : 0;
    EnableWindow(GetDlgItem(dialog, IDC_LABEL), (fields & F_LABEL) != 0);
    EnableWindow(GetDlgItem(dialog, IDC_URL), (fields & F_URL) != 0);
    EnableWindow(GetDlgItem(dialog, IDC_SUFFIX), (fields & F_SUFFIX) != 0);
    EnableWindow(GetDlgItem(dialog, IDC_APPEND), (fields & F_APPEND) != 0);
    EnableWindow(GetDlgItem(dialog, IDC_ENCODING), (fields & F_ENCODING) != 0);
    EnableWindow(GetDlgItem(dialog, IDC_KEYWORD), (fields & F_KEYWORD) != 0);
}

static void AddKind(HWND dialog, int index)
{
    LRESULT at = SendDlgItemMessageA(dialog, IDC_KIND, CB_ADDSTRING, 0,
                                     (LPARAM)kKinds[index].name);
    SendDlgItemMessageA(dialog, IDC_KIND, CB_SETITEMDATA, (WPARAM)at, index);
}

static INT_PTR OnInitEntry(HWND dialog, EntryEdit *edit)
{
    SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)edit);
    for (int id = IDC_LABEL; id <= IDC_SUFFIX; id++)
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
    SendDlgItemMessageA(dialog, IDC_KEYWORD, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
    MenuItem *item = edit->item;
    for (int i = 0; i < (int)(sizeof kEncodingNames / sizeof kEncodingNames[0]); i++)
        SendDlgItemMessageA(dialog, IDC_ENCODING, CB_ADDSTRING, 0, (LPARAM)kEncodingNames[i]);
    SendDlgItemMessageA(dialog, IDC_ENCODING, CB_SETCURSEL,
                        item && item->queryEncoding == TP_QUERY_ANSI ? TP_QUERY_ANSI
                                                                     : TP_QUERY_UTF8,
                        0);
    if (item) {
        /* An entry keeps its kind; only the append string may change. */
        const EntryKind *kind = KindOf(item->kind);
        AddKind(dialog, kind ? (int)(kind - kKinds) : 0);
        EnableWindow(GetDlgItem(dialog, IDC_KIND), FALSE);
        SetDlgItemTextA(dialog, IDC_LABEL, item->label);
        if (item->kind != KIND_PULLRIGHT)
            SetDlgItemTextA(dialog, IDC_URL, item->url);
        SetDlgItemTextA(dialog, IDC_SUFFIX, item->suffix);
        SetDlgItemTextA(dialog, IDC_KEYWORD, item->keyword);
        CheckDlgButton(dialog, IDC_APPEND,
                       (kind && kind->plainKind && item->kind == kind->kind) ? BST_CHECKED
                                                                             : BST_UNCHECKED);
    } else {
        for (int i = 0; i < (edit->servicesOnly ? 1 : kKindCount); i++)
            AddKind(dialog, i);
        CheckDlgButton(dialog, IDC_APPEND, BST_CHECKED);
    }
    SendDlgItemMessageA(dialog, IDC_KIND, CB_SETCURSEL, 0, 0);
    EnableFields(dialog);
    return TRUE;
}

/* Every field is checked, so every message shows at once. */
static int ReadEntry(HWND dialog, EntryEdit *edit, const EntryKind *kind, char *label,
                     char *url, char *suffix, char *keyword)
{
    int ok = 1;
    const char *kindProblem = nullptr;
    if (!edit->item && CountEntries() >= TP_COMMAND_TABLE_SIZE)
        kindProblem = "The menu and the search services hold " TP_SPELLED(TP_COMMAND_TABLE_SIZE)
                      " entries, all the add-on can number.";
    else if (!edit->item && kind->kind == KIND_PULLRIGHT && edit->depth >= TP_MENU_DEPTH_LIMIT)
        kindProblem = "Submenus nest at most " TP_SPELLED(TP_MENU_DEPTH_LIMIT)
                      " deep; the add-on would not read this one.";
    ShowFieldMessage(dialog, IDC_KIND, kindProblem);
    ok = kindProblem == nullptr;
    label[0] = url[0] = suffix[0] = '\0';
    if (kind->fields & F_LABEL)
        ok &= ReadField(dialog, IDC_LABEL, label, 1);
    else
        ShowFieldMessage(dialog, IDC_LABEL, nullptr);
    if (kind->fields & F_URL) {
        int length = GetWindowTextLengthA(GetDlgItem(dialog, IDC_URL));
        GetDlgItemTextA(dialog, IDC_URL, url, TP_TEXT_SIZE);
        const char *problem = CheckUrl(url, length, 1, kind->kind == KIND_KV_GOTO);
        ShowFieldMessage(dialog, IDC_URL, problem);
        ok &= problem == nullptr;
    } else {
        ShowFieldMessage(dialog, IDC_URL, nullptr);
    }
    if (kind->fields & F_SUFFIX)
        ok &= ReadField(dialog, IDC_SUFFIX, suffix, 0);
    else
        ShowFieldMessage(dialog, IDC_SUFFIX, nullptr);
    keyword[0] = '\0';
    const char *problem = nullptr;
    if (kind->fields & F_KEYWORD) {
        int length = GetWindowTextLengthA(GetDlgItem(dialog, IDC_KEYWORD));
        GetDlgItemTextA(dialog, IDC_KEYWORD, keyword, TP_TEXT_SIZE);
        problem = CheckKeyword(keyword, length);
    }
    ShowFieldMessage(dialog, IDC_KEYWORD, problem);
    return ok && problem == nullptr;
}

/* A keyword another search service carries already is kept only when the
 * user says so: of the two, the first in the menu wins. */
static int KeywordAccepted(HWND dialog, const MenuItem *item, const char *keyword)
{
    const MenuItem *other =
        keyword[0] ? FindKeywordService(doc.mainMenuList, doc.collectionsList, keyword, item)
                   : nullptr;
    if (!other)
        return 1;
    char caption[64];
    char text[2 * TP_TEXT_SIZE + 160];
    GetWindowTextA(dialog, caption, sizeof caption);
    wsprintfA(text,
              "The keyword \"%s\" is taken by \"%s\" already. Where two services share a "
              "keyword, the first in the menu wins.\n\nKeep it for this one too?",
              keyword, other->label);
    return MessageBoxA(dialog, text, caption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

static void OnEntryOk(HWND dialog, EntryEdit *edit)
{
    const EntryKind *kind = ChosenKind(dialog);
    char label[TP_TEXT_SIZE], url[TP_TEXT_SIZE], suffix[TP_TEXT_SIZE];
    char keyword[TP_TEXT_SIZE];
    if (!kind || !ReadEntry(dialog, edit, kind, label, url, suffix, keyword) ||
        !KeywordAccepted(dialog, edit->item, keyword))
        return;
    MenuItem *item = edit->item;
    if (!item) {
        NewMenuItem(&item);
        if (!item)
            return;
        if (kind->kind == KIND_PULLRIGHT)
            NewSectionName(item->url);
    }
    int append = IsDlgButtonChecked(dialog, IDC_APPEND) == BST_CHECKED;
    item->kind = (kind->plainKind && !append) ? kind->plainKind : kind->kind;
    TextCopy(item->label, label, sizeof item->label);
    if (kind->fields & F_URL)
        TextCopy(item->url, url, sizeof item->url);
    TextCopy(item->suffix, suffix, sizeof item->suffix);
    TextCopy(item->keyword, keyword, sizeof item->keyword);
    if (kind->fields & F_ENCODING)
        item->queryEncoding =
            SendDlgItemMessageA(dialog, IDC_ENCODING, CB_GETCURSEL, 0, 0) == TP_QUERY_ANSI
                ? TP_QUERY_ANSI
                : TP_QUERY_UTF8;
    edit->result = item;
    EndDialog(dialog, 1);
}

static INT_PTR CALLBACK EntryDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    EntryEdit *edit = (EntryEdit *)GetWindowLongPtrA(dialog, DWLP_USER);
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitEntry(dialog, (EntryEdit *)lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && edit)
            OnEntryOk(dialog, edit);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, 0);
        else if (LOWORD(wParam) == IDC_KIND && HIWORD(wParam) == CBN_SELCHANGE)
            EnableFields(dialog);
        else
            return FALSE;
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

MenuItem *EditEntry(HWND owner, MenuItem *item, int servicesOnly, int depth)
{
    EntryEdit edit = {item, servicesOnly, depth, nullptr};
    DialogBoxParamA(GetModuleHandleA(nullptr), TPS_ENTRY_DIALOG, owner, EntryDlgProc,
                    (LPARAM)&edit);
    return edit.result;
}

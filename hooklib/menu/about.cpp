/*
 * The About dialog: the product name, the version and a notice, under the
 * library's icon.
 */
#include "menu.h"
#include "resources/resource.h"

static INT_PTR OnInitAbout(HWND dialog)
{
    SetDlgItemTextA(dialog, TP_ID_PRODUCT_NAME, configState.productName);
    return TRUE; /* the first tab stop gets the focus */
}

static INT_PTR OnAboutCommand(HWND dialog, int id)
{
    /* Escape and the close box arrive as IDCANCEL. */
    if (id == IDOK)
        EndDialog(dialog, 1);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else
        return FALSE;
    return TRUE;
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitAbout(dialog);
    case WM_COMMAND:
        return OnAboutCommand(dialog, LOWORD(wParam));
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

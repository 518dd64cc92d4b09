/*
 * Browser-like window trees for the hook core's tests: frames that the
 * library recognises, with the address toolbars it attaches to, built from
 * real windows in the test's own process.
 */
#ifndef TP_CORE_TREES_H
#define TP_CORE_TREES_H

#include <windows.h>

/* An Internet Explorer frame ("IEFrame") holding a real "ComboBoxEx32",
 * whose "ComboBox" holds an "Edit". */
struct IeTree {
    HWND frame;
    HWND host;      /* the ComboBoxEx32 */
    HWND comboBox;  /* its ComboBox, the address box */
};
IeTree MakeIeTree(const char *title = "Start - Microsoft Internet Explorer");

/* A Netscape frame titled as given, holding a "#32770" location toolbar:
 * five buttons, a "Static" "Location:" and the address "ComboBox" with its
 * "Edit". */
struct NetscapeTree {
    HWND frame;
    HWND host;      /* the #32770 */
    HWND comboBox;  /* the address box */
};
NetscapeTree MakeNetscapeTree(const char *title = "Netscape - [Welcome]");

/* Children of parent with this control id, at any depth. */
int CountDescendantsWithId(HWND parent, int id);

#endif

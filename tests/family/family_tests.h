/*
 * The family test program's own: the record of a browser family the product
 * does not know, and a window tree of its browser.
 */
#ifndef TP_FAMILY_TESTS_H
#define TP_FAMILY_TESTS_H

#include <string>
#include <vector>
#include "hooklib.h"

/* The family: its kind, its frame class and its toolbar window's class. */
enum { kEditBarKind = 3 };
static const char kEditBarFrameClass[] = "TpEditBarFrame";
static const char kEditBarHostClass[] = "TpEditBar";
extern const BrowserFamily kEditBarFamily;

/* Its browser: a frame holding a toolbar window with a caption and the
 * address "Edit". The edit navigates on Enter as the browser's own does:
 * each address it was at on an Enter is logged in navigations. */
struct EditBarTree {
    HWND frame;
    HWND host;     /* the toolbar window */
    HWND address;  /* the "Edit" */
};
EditBarTree MakeEditBarTree();
std::vector<std::string> &Navigations();

#endif

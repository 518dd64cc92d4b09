/*
 * Toolbar hosts built the way the browsers build theirs: a dialog ("#32770")
 * with a drop-down "ComboBox" address box, statics and buttons, and a
 * "ComboBoxEx32", optionally in a band of a "Worker" window, under a frame.
 */
#ifndef TP_TOOLBAR_TESTS_H
#define TP_TOOLBAR_TESTS_H

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support.h"

namespace tbt {

/* A visible frame without borders at the screen's origin, so that a child's
 * position in the frame is plain to read. */
HWND MakeFrame(int width = 900, int height = 120);

/* A "#32770" toolbar host, a visible child of parent. */
HWND MakeDialogHost(HWND parent, int x, int y, int width, int height = 40);
/* A drop-down "ComboBox" (it holds an "Edit") in the host. */
HWND AddAddressBox(HWND host, int x, int y, int width, bool visible = true);
HWND AddStatic(HWND host, int x, int y, int width, const char *text = "Location:");
HWND AddButton(HWND host, int x, int y, int width, int height, const char *text = "Go",
               bool visible = true);

/* A "ComboBoxEx32" host, a visible child of parent. */
HWND MakeExtendedHost(HWND parent, int x, int y, int width);
/* The "ComboBox" and its "Edit" inside an extended host. */
HWND InnerCombo(HWND extendedHost);
HWND InnerEdit(HWND combo);

/* A child window of a plain class, e.g. "Worker" or a band. */
HWND MakeChild(const char *className, HWND parent, int x, int y, int width, int height);

/* A search service record of the given kind; the test frees it. */
MenuItem *MakeSearch(int kind, const char *prefix, const char *suffix);

/* The rectangle of a window in its parent's client coordinates. */
RECT Where(HWND window);
int WidthOf(HWND window);
int HeightOf(HWND window);

/* A font of the given height, made once for the whole program. */
HFONT TestFont(int height);

/* The tooltip the test's thread keeps for its search buttons; none before
 * the mouse first came to one. */
HWND ThreadTooltip();
/* The mouse comes to the button. */
void Hover(HWND button);
/* How often the spies logged the message. */
int CountLogged(UINT message);

/* One toolbar of a test: the browser's windows and, once attached, the
 * library's two controls. */
struct Toolbar {
    HWND frame = nullptr;
    HWND host = nullptr;
    HWND address = nullptr;  /* the "ComboBox" */
    HWND edit = nullptr;     /* the "Edit" inside it */
    HWND button = nullptr;   /* the search button, after Attach */
    HWND query = nullptr;    /* the query box, after Attach */
};

/* Every window that a test made is destroyed at its end; menu items that it
 * made are freed. */
class ToolbarTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    HWND Keep(HWND window);
    MenuItem *Search(int kind, const char *prefix, const char *suffix);
    /* A dialog host of the given width at (x, 0) in the frame, a static at
     * its left and an address box of the given width at (60, 8). */
    Toolbar Dialog(int width = 600, int x = 0, int addressWidth = 300);
    /* An extended combo box host of the given width in a band at (10, 0),
     * the band in a "Worker" window when worker is true. */
    Toolbar Extended(int width = 400, bool worker = false);
    /* What the attachment does: the controls, the first layout and, with
     * hostProc, the library's procedure on the host. */
    void Attach(Toolbar *bar, bool hostProc = true);
    /* Puts a spy under the library's procedure of one of its own controls:
     * the spy then sees what the library passes on. */
    static void SpyBeneath(HWND control, WNDPROC libraryProc, const std::vector<UINT> &watch);
    std::vector<HWND> windows_;
    std::vector<MenuItem *> items_;
};

} // namespace tbt

#endif

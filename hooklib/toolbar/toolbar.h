/*
 * What the toolbar code shares inside its own folder: passing a message on
 * to a subclassed window's previous procedure, the layout's memory of the
 * address-box width it set, the focus the search key took, the search menu
 * below its button, and the fixed texts of the search controls.
 */
#ifndef TP_TOOLBAR_H
#define TP_TOOLBAR_H

#include "hooklib.h"

/* The search button's caption, shown when the button carries no bitmap. */
#define TP_BUTTON_CAPTION "Kestrava"
/* The tooltip's one text, handed out whenever the tooltip asks. */
#define TP_TOOLTIP_TEXT "Right-Click to use the Search Menu"

/* The width the layout last gave an address box, plus one, so that a width
 * of 0 can be told from an absent property. Present only while the address
 * box is subclassed; removed with the subclassing. */
#define TP_LAYOUT_WIDTH_PROPERTY "KESTRAVADLL_LAYOUTWIDTH"

/* On a query box: the window that had the focus when the search key moved
 * it there, to go back to with Esc. Present from the search key until Esc
 * or until the query box is detached or destroyed. */
#define TP_FOCUS_BACK_PROPERTY "KESTRAVADLL_FOCUSBACK"

/* The tooltip the calling thread's search buttons share, with button among
 * its tools; made when the thread has none. None when it cannot be made. */
HWND ButtonTooltip(HWND button);
/* The button goes: it is no tool any more, and the tooltip goes with the
 * thread's last button. */
void ForgetButtonTool(HWND button);

/* Asks for a layout of the host by the relayout message (relayout.cpp):
 * always for a resize or a key, else (a repaint) only when what the layout
 * reads changed since the last one. Nothing is asked while a layout runs,
 * nor while one is queued for the host. */
void AskForLayout(HWND host, int always);
/* How many children of a host the layout's walk lists for NoteLayoutDone. */
#define TP_LISTED_CHILDREN 16
/* Every layout ends here: what it saw is remembered for the host. children
 * are the host's children in order as the layout walked them; with count
 * -1 they are walked again. */
void NoteLayoutDone(HWND host, const HWND *children, int count);
/* The queued relayout message arrived: laid out, and the host may ask
 * again. */
void RunQueuedLayout(HWND host);
/* The host is detached or destroyed: nothing of it is remembered. */
void ForgetLayout(HWND host);
/* A host that sizes its address box to its own width as it is sized (the
 * family's HOST_FITS_ITS_BOX) is being sized (pos), or is done (NULL); its
 * memo holds the right edge it is going to have meanwhile. */
void NoteHostSizing(HWND host, const WINDOWPOS *pos);
/* The host's right edge in its parent: the coming one while it is sized. */
int HostRightEdge(HWND host);
/* The host's search button (its child with the button's id); none when it
 * has none. */
HWND SearchButtonOf(HWND host);

/* 1 when the library's procedure is on the window (subclass.cpp). */
int IsSubclassed(HWND window);

/* Takes the library's own properties off a window. */
void ForgetProperties(HWND window);

/* Opens the search menu with its top-left corner at the button's lower-left
 * corner; the chosen command goes to the toolbar host, and the focus then
 * to the query box. 0 when there is no search menu and nothing opened. */
int ShowSearchMenu(HWND button);

/* Esc in the query box or on the search button: the focus goes back to the
 * window the search key took it from, or, when that one is gone, to the
 * browser's address box. */
void ReturnFocus(HWND queryBox);

/* The query box's text (length bytes as read, up to TP_ADDRESS_LIMIT + 1)
 * when it is a web address, as the browser is to open it, into url
 * (TP_URL_SIZE bytes): 1 then; 0 when the text is to be searched. */
int BuildTypedUrl(char *url, const char *typed, int length);
/* The search service whose keyword the query box's text begins with, a
 * blank and more text following (blanks before the keyword are dropped):
 * *question is then set to that text; NULL for any other text. */
const MenuItem *KeywordShortcut(char *typed, char **question);

/* Up (older) or Down (newer) in the query box (recentstep.cpp): the box
 * shows the next recent search, or, Down past the newest, the text it held
 * before stepping began. 1 when the key was taken; 0 for Down in a box that
 * is not stepping, which is then the edit's. */
int StepRecentSearches(HWND queryBox, int older);
/* The box's text is its own again (typed into, submitted): stepping ends. */
void EndRecentStep(HWND queryBox);

/* Hands the message to the window's saved procedure and returns its result;
 * a window with no saved procedure gets the default handling. */
LRESULT PassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/* WM_NCDESTROY of a subclassed window: the library's properties are taken
 * off, then the message is passed on as usual. */
LRESULT ForgetAndPassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/* Moves a window, with redraw, only when its rectangle in parent coordinates
 * differs from the one asked for; negative sizes are taken as 0. An unchanged
 * window is left alone, so an idle toolbar is not repainted by its layout.
 * With show, a hidden window is shown in the same step: one
 * WM_WINDOWPOSCHANGED where a move and a ShowWindow would send two;
 * without, the window is hidden after its move. */
void MoveIfChanged(HWND window, int x, int y, int width, int height, int show);

#endif

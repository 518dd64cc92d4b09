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

/* The tooltip made for a search button, kept on the button (a window of the
 * library's own). A popup cannot be owned by a child window: the system
 * makes the browser's frame its owner, so the button destroys it itself. */
#define TP_TOOLTIP_PROPERTY "KESTRAVADLL_TOOLTIP"

/* On a query box: the window that had the focus when the search key moved
 * it there, to go back to with Esc. Present from the search key until Esc
 * or until the query box is detached or destroyed. */
#define TP_FOCUS_BACK_PROPERTY "KESTRAVADLL_FOCUSBACK"

/* The longest query text encoded, in bytes; a longer one is cut there,
 * between characters. Every caller passes at most 255. */
#define TP_MAX_QUERY_INPUT 383

/* The address bytes one byte of an encoded query takes: 1 for a blank
 * (written "+") and for an ASCII letter or digit, 3 ("%" and two hex
 * digits) for any other. PutEscapedByte writes them and returns how many. */
int EscapedByteWidth(unsigned char c);
int PutEscapedByte(char *out, unsigned char c);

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

/* Hands the message to the window's saved procedure and returns its result;
 * a window with no saved procedure gets the default handling. */
LRESULT PassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/* WM_NCDESTROY of a subclassed window: the library's properties are taken
 * off, then the message is passed on as usual. */
LRESULT ForgetAndPassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/* Moves a window, with redraw, only when its rectangle in parent coordinates
 * differs from the one asked for; negative sizes are taken as 0. An unchanged
 * window is left alone, so an idle toolbar is not repainted by its layout. */
void MoveIfChanged(HWND window, int x, int y, int width, int height);

#endif

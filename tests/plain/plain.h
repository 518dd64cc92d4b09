/*
 * tp_plain_program.exe: an ordinary GUI program, no browser, that links no
 * common controls. The host program's tests start it to see what the hook
 * library costs and changes in a program that is not a browser.
 */
#ifndef TP_PLAIN_H
#define TP_PLAIN_H

/* "load": the program loads tp32hook.dll itself and hands its shell hook
 * procedure a window-created event for a plain window, then for a browser
 * frame with an address toolbar. The exit code is 0, or the sum of the
 * faults seen: */
enum {
    LOAD_COMCTL_AT_LOAD = 1,      /* comctl32.dll was mapped by the load */
    LOAD_COMCTL_FOR_PLAIN = 2,    /* ... or by the plain window's event */
    LOAD_NO_COMCTL_AT_ATTACH = 4, /* the mouse at the attached toolbar's search
                                     button did not map it */
    LOAD_NO_CONTROLS = 8,         /* the toolbar got no search controls */
    LOAD_NO_TOOLTIP = 16,         /* the search button has no tooltip then */
    LOAD_SETUP_FAILED = 64        /* the library or the windows were missing */
};

/* "focus hidden" / "focus owned": the program types into an edit control of
 * its main window, then creates a second top-level window (hidden, or owned
 * by the main window and hidden), handles what is queued, and answers where
 * the keyboard focus is now, plus 10 for every WM_ACTIVATE naming itself
 * that the second window received. */
enum {
    FOCUS_ON_EDIT = 0,       /* the edit control kept the focus */
    FOCUS_ON_SECOND = 1,     /* the new window took it */
    FOCUS_ELSEWHERE = 2,     /* anywhere else, or nowhere */
    FOCUS_SETUP_FAILED = 9,  /* the edit control never had the focus */
    FOCUS_ACTIVATION = 10    /* added per WM_ACTIVATE naming the new window */
};

#endif

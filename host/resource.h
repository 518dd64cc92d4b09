/*
 * Resource names and command ids of Tarnpoint.exe, shared by its code and
 * its resource script.
 */
#ifndef TP_HOST_RESOURCE_H
#define TP_HOST_RESOURCE_H

#define HOST_MENU_NAME "TarnPointMenu"
#define HOST_ICON_NAME "KestravaIcon"
#define HOST_ABOUT_NAME "AboutBox"

/* "About" in the "Help" menu; the window is never shown, so this command
 * comes only as a WM_COMMAND sent or posted to it. */
#define IDM_ABOUT 40001

#endif

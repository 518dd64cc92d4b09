/*
 * What the hook core keeps to itself: the two walk modes, the record of the
 * browser windows a process has counted, the library's hold on its own
 * module, and the platform decision behind CheckPlatform.
 */
#ifndef TP_CORE_H
#define TP_CORE_H

#include "hooklib.h"

/* The modes of the child-window walk (ToolbarEnumProc's parameter). */
enum { PASS_ATTACH = 0, PASS_DETACH = 1 };

/* Marks a top-level window that this process has counted in the attach
 * count; its value is the id of the process that counted it. */
#define TP_COUNTED_PROPERTY "KESTRAVADLL_COUNTED"

/* The sequences the hook procedures run for a new and a departing browser
 * window (events.cpp). */
void AttachSequence(HWND window);
void DetachSequence(HWND window);

/* The counted-window record (counted.cpp). CountWindow and UncountWindow
 * return 1 when they changed the record, 0 when the window was already
 * counted, or was not counted by this process. */
int IsCountedWindow(HWND window);
int CountWindow(HWND window);
int UncountWindow(HWND window);

/* Keeps the module that holds the library's code loaded in this process
 * for as long as the process lives (pin.cpp). */
void PinLibrary(void);

/* The platform fields for a version record (platform.cpp). */
void DecidePlatform(const OSVERSIONINFOA *info, int *newShellFlag, int *platformId);

#endif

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

/* The sequences the hook procedures run for a new and a departing browser
 * window (events.cpp). */
void AttachSequence(HWND window);
void DetachSequence(HWND window);

/* Bracket the uninstall's walk (walk.cpp): in between, no browser thread
 * is waited for without limit, and none again once it did not answer. */
void BeginDetachPass(void);
void EndDetachPass(void);

/* The counted-window record (counted.cpp). CountWindow returns 1 when the
 * window is to be counted now, 0 when it was counted before; UncountWindow
 * returns 1 when it was counted and is no longer. */
int IsCountedWindow(HWND window);
int CountWindow(HWND window);
int UncountWindow(HWND window);

/* Keeps the module that holds the library's code loaded in this process
 * for as long as the process lives (pin.cpp). */
void PinLibrary(void);

/* The platform fields for a version record (platform.cpp). */
void DecidePlatform(const OSVERSIONINFOA *info, int *newShellFlag, int *platformId);

#endif

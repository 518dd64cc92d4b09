/*
 * What the hook core keeps to itself: the two walk modes, the record of the
 * browser windows a process has counted, the watch for the search key, the
 * library's hold on its own module.
 */
#ifndef TP_LIFECYCLE_H
#define TP_LIFECYCLE_H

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
/* How many counted windows that still exist belong to the thread. */
int CountedWindowsOfThread(DWORD threadId);

/* The search key is watched in every thread that owns a counted window once
 * a toolbar of the process is attached (keywatch.cpp): WatchThreadKeys after
 * a window is counted, ReleaseThreads after one is counted down, which
 * releases the record of every thread that owns none any more: its watch
 * and its tooltip. */
void WatchThreadKeys(HWND window);
void ReleaseThreads(void);
LRESULT CALLBACK KeyWatchProc(int code, WPARAM removal, LPARAM lParam);
/* The watch's part of one message taken from the queue: 1 when it was the
 * search key and the focus went to the query box; the message is then
 * turned into WM_NULL. */
int WatchMessage(MSG *msg);

/* Keeps the module that holds the library's code loaded in this process
 * for as long as the process lives (pin.cpp). */
void PinLibrary(void);

#endif

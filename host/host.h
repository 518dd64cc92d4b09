/*
 * The host program's own declarations: the values that live for its run,
 * the names by which a second copy finds the first, and its two exported
 * procedures.
 */
#ifndef TP_HOST_H
#define TP_HOST_H

#include <windows.h>

/* A second start finds the running copy by its class and its title. */
#define HOST_CLASS_NAME "TarnPointApp"
#define HOST_WINDOW_TITLE "KestrAva Extension for Navigator"

typedef struct HostState {
    HINSTANCE instance;   /* the program's instance */
    HWND mainWindow;      /* the hidden window that keeps the hook */
    HMODULE hookLibrary;  /* the reference taken at window creation */
} HostState;

extern HostState host;

/* "Tarnpoint.exe /close" closes the running copy instead of starting one.
 * Its exit codes: */
#define HOST_CLOSE_SWITCH "/close"
#define HOST_CLOSE_ENDED 0          /* a running copy was closed and has ended */
#define HOST_CLOSE_NONE_RUNNING 0   /* no copy was running */
#define HOST_CLOSE_STILL_RUNNING 1  /* it was asked, but had not ended in time */
/* How long the closing copy waits for the other to end. */
#define HOST_CLOSE_WAIT_MS 10000

int IsCloseRequest(const char *arguments);
int CloseRunningCopy(DWORD timeoutMs);

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK About(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

#endif

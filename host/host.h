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

/* The mutex whose owner is the desktop's running copy; its full name adds
 * the window station and the desktop where the system names them. */
#define HOST_MUTEX_NAME "KestrAva Tarnpoint host"
/* Room for that name and for the names read from the system. */
#define HOST_NAME_SIZE 256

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

/* The mutex name for this desktop, into name (of size bytes). */
void SingleCopyName(char *name, int size);
/* 1 when this copy is the desktop's one and may run, with *claim the mutex
 * it now owns (or none, where the system gave no mutex); 0 when another
 * copy owns it. */
int ClaimSingleCopy(HANDLE *claim);
/* Gives the claim up once the window is gone and the hook removed. */
void ReleaseSingleCopy(HANDLE claim);

int IsCloseRequest(const char *arguments);
int CloseRunningCopy(DWORD timeoutMs);

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK About(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

#endif

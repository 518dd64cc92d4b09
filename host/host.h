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

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK About(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

#endif

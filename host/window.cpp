/*
 * The hidden main window's procedure: it takes the hook library's reference
 * and installs the hook when the window is created, removes both when it is
 * destroyed, and opens the About box on its one menu command.
 */
#include "host.h"
#include "resource.h"
#include "hooklib.h"

static LRESULT OnCreate(HWND window)
{
    host.hookLibrary = LoadLibraryA(TP_MODULE_NAME);
    InitHooksDll(window, host.hookLibrary);
    InstallFilter(1);
    return 0;
}

/* The removal restores every browser window before the hook goes; only
 * then is the library's reference given back. */
static LRESULT OnDestroy(void)
{
    InstallFilter(0);
    if (host.hookLibrary)
        FreeLibrary(host.hookLibrary);
    host.hookLibrary = nullptr;
    PostQuitMessage(0);
    return 0;
}

static LRESULT OnCommand(HWND window, WPARAM wParam)
{
    if (LOWORD(wParam) == IDM_ABOUT)
        DialogBoxParamA(host.instance, HOST_ABOUT_NAME, window, About, 0);
    return 0;
}

extern "C" LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    /* handled here */
    case WM_CREATE:
        return OnCreate(window);
    case WM_DESTROY:
        return OnDestroy();
    case WM_COMMAND:
        return OnCommand(window, wParam);
    /* everything else, WM_CLOSE included, which destroys the window */
    default:
        return DefWindowProcA(window, msg, wParam, lParam);
    }
}

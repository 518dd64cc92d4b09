/*
 * Telling the open browsers to read the settings again: every toolbar host
 * that carries the hook library's procedure and its search button is sent
 * the registered reload message, with a stamp of this save so that each
 * browser process reloads once however many toolbars it has.
 */
#include "settings.h"

typedef struct Notice {
    UINT message;
    WPARAM stamp;
    int told;
} Notice;

static BOOL CALLBACK NotifyHost(HWND window, LPARAM param)
{
    Notice *notice = (Notice *)param;
    if (IsAttachedHost(window)) {
        /* A browser that hangs is not waited for long; it reads the files
         * at its next first window anyway. */
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(window, notice->message, notice->stamp, 0, SMTO_ABORTIFHUNG,
                                3000, &answer))
            notice->told++;
    }
    return TRUE;
}

static BOOL CALLBACK NotifyTopWindow(HWND window, LPARAM param)
{
    EnumChildWindows(window, NotifyHost, param);
    return TRUE;
}

int TellBrowsersToReload(void)
{
    static WPARAM lastStamp;
    Notice notice;
    notice.message = RegisterWindowMessageA(TP_RELOAD_MESSAGE_NAME);
    notice.told = 0;
    if (!notice.message)
        return 0;
    /* Never 0 (which means "always"), never the stamp of the save before. */
    notice.stamp = (WPARAM)(GetTickCount() ^ (GetCurrentProcessId() << 16)) | 1;
    if (notice.stamp == lastStamp)
        notice.stamp += 2;
    lastStamp = notice.stamp;
    EnumWindows(NotifyTopWindow, (LPARAM)&notice);
    return notice.told;
}

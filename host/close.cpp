/*
 * "Tarnpoint.exe /close": closes the copy that runs on this desktop and
 * waits, a bounded time, until its process has ended. A setup engine that
 * cannot send messages itself (an INF file) runs this before it replaces or
 * removes the programs; the NSIS setup does the same. The running copy
 * restores every browser window while it handles WM_CLOSE, so once its
 * process is gone each browser has its own toolbar back.
 */
#include "host.h"

/* The arguments are the switch alone, in any case, with or without spaces
 * around it. */
int IsCloseRequest(const char *arguments)
{
    const char *argument = arguments;
    while (*argument == ' ' || *argument == '\t')
        argument++;
    char word[16];
    int length = 0;
    while (argument[length] && argument[length] != ' ' && argument[length] != '\t') {
        if (length == (int)sizeof word - 1)
            return 0;
        word[length] = argument[length];
        length++;
    }
    word[length] = '\0';
    return lstrcmpiA(word, HOST_CLOSE_SWITCH) == 0;
}

/* Without a handle to the process (the system refused it), the window's
 * end is the best sign there is; it is polled within the same bound. */
static int WaitForWindowGone(HWND window, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs)
            return 0;
        Sleep(50);
    }
    return 1;
}

int CloseRunningCopy(DWORD timeoutMs)
{
    HWND window = FindWindowA(HOST_CLASS_NAME, nullptr);
    if (!window)
        return HOST_CLOSE_NONE_RUNNING;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = processId ? OpenProcess(SYNCHRONIZE, FALSE, processId) : nullptr;
    int result = HOST_CLOSE_STILL_RUNNING;
    /* Posted, not sent: the running copy may be busy in a dialog, and this
     * program's wait is the bound, not the other's message loop. */
    if (PostMessageA(window, WM_CLOSE, 0, 0)) {
        int ended = process ? WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0
                            : WaitForWindowGone(window, timeoutMs);
        if (ended)
            result = HOST_CLOSE_ENDED;
    }
    if (process)
        CloseHandle(process);
    return result;
}

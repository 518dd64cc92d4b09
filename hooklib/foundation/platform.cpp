/*
 * Which platform the library runs on: the platform id, and the new-shell
 * flag that the controls and the layout look at; and the library's own
 * module, where its dialogs and bitmaps are, and the file of the module
 * that holds its code.
 */
#include "hooklib.h"

/* The new-shell flag is on for the Windows 95 family and for Windows NT 4
 * and later; Windows NT 3 and unknown platforms have the old shell. */
void DecidePlatform(const OSVERSIONINFOA *info, int *newShellFlag, int *platformId)
{
    *platformId = (int)info->dwPlatformId;
    *newShellFlag = info->dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
                    (info->dwPlatformId == VER_PLATFORM_WIN32_NT && info->dwMajorVersion >= 4);
}

HINSTANCE LibraryResources(void)
{
    /* The module handle that InitHooksDll receives is known only in the
     * host program's process; in a browser the library finds itself. */
    return GetModuleHandleA(TP_MODULE_NAME);
}

int CodeModulePath(char *path, int size)
{
    /* The module whose memory holds this function's code. */
    MEMORY_BASIC_INFORMATION where;
    if (VirtualQuery((const void *)&CodeModulePath, &where, sizeof where) != sizeof where)
        return 0;
    DWORD length = GetModuleFileNameA((HMODULE)where.AllocationBase, path, (DWORD)size);
    return length > 0 && length < (DWORD)size;
}

/* A failed query leaves the record zero: platform 0, the old shell. */
void CheckPlatform(int *newShellFlag, int *platformId)
{
    OSVERSIONINFOA info;
    ZeroBytes(&info, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        ZeroBytes(&info, sizeof info);
    DecidePlatform(&info, newShellFlag, platformId);
}

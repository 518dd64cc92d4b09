/*
 * One copy per desktop, whatever the timing. Copies started at the same
 * moment (the logon entry and a shortcut, a double click twice) would all
 * look for the running copy's window before any of them had made one; so
 * the copies are ordered by the system instead: a named mutex, taken before
 * the window is made and held by the host's one thread until its window is
 * gone and the hook removed. Whoever takes it runs; the others end.
 *
 * The hook reaches the threads of one desktop, so the name carries the
 * window station and the desktop: a copy on another desktop (another
 * user's session on a terminal server, a second desktop of the same user)
 * keeps its own hook there. Windows 95 has one desktop and no such names,
 * and NT 4 allows no backslash in the name of a mutex.
 *
 * A copy that was killed gives up the mutex with its thread: the next
 * start finds it abandoned, which makes it the owner, and runs.
 */
#include "host.h"

/* The names of the window station and the desktop come from functions of
 * NT; they are looked up at run time, so the program still starts on
 * Windows 95, where the plain name serves its one desktop. */
typedef HDESK(WINAPI *GetThreadDesktopFn)(DWORD);
typedef HWINSTA(WINAPI *GetProcessWindowStationFn)(void);
typedef BOOL(WINAPI *GetUserObjectInformationFn)(HANDLE, int, PVOID, DWORD, LPDWORD);

/* Appends "/" and the object's name to name (of size bytes); 0 when the
 * system gives no name or it does not fit. */
static int AppendObjectName(char *name, int size, GetUserObjectInformationFn getInformation,
                            HANDLE object)
{
    char objectName[HOST_NAME_SIZE];
    DWORD needed = 0;
    if (!object || !getInformation(object, UOI_NAME, objectName, sizeof objectName, &needed))
        return 0;
    objectName[sizeof objectName - 1] = '\0';
    int length = lstrlenA(name);
    if (length + 1 + lstrlenA(objectName) >= size)
        return 0;
    name[length++] = '/';
    for (const char *c = objectName; *c; c++)
        name[length++] = *c == '\\' ? '_' : *c;
    name[length] = '\0';
    return 1;
}

/* A function of user32.dll by name, or none where the system lacks it;
 * the caller gives it its own type. */
static void (*UserFunction(const char *name))(void)
{
    HMODULE user = GetModuleHandleA("user32.dll");
    FARPROC function = user ? GetProcAddress(user, name) : nullptr;
    return reinterpret_cast<void (*)(void)>(function);
}

void SingleCopyName(char *name, int size)
{
    lstrcpynA(name, HOST_MUTEX_NAME, size);
    GetThreadDesktopFn getDesktop =
        reinterpret_cast<GetThreadDesktopFn>(UserFunction("GetThreadDesktop"));
    GetProcessWindowStationFn getStation =
        reinterpret_cast<GetProcessWindowStationFn>(UserFunction("GetProcessWindowStation"));
    GetUserObjectInformationFn getInformation =
        reinterpret_cast<GetUserObjectInformationFn>(UserFunction("GetUserObjectInformationA"));
    if (!getDesktop || !getStation || !getInformation)
        return;
    /* Both names or neither: the station alone would not tell two desktops
     * apart, and half a name is no name at all. */
    int baseLength = lstrlenA(name);
    if (!AppendObjectName(name, size, getInformation, getStation()) ||
        !AppendObjectName(name, size, getInformation, getDesktop(GetCurrentThreadId())))
        name[baseLength] = '\0';
}

int ClaimSingleCopy(HANDLE *claim)
{
    *claim = nullptr;
    char name[HOST_NAME_SIZE];
    SingleCopyName(name, sizeof name);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    /* No mutex to be had (the name taken by an object of another kind, or
     * no memory): the running copy's window is then the only sign left,
     * and the caller still looks for it. */
    if (!mutex)
        return 1;
    DWORD wait = WaitForSingleObject(mutex, 0);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
        *claim = mutex;
        return 1;
    }
    CloseHandle(mutex);
    return 0;
}

void ReleaseSingleCopy(HANDLE claim)
{
    if (!claim)
        return;
    ReleaseMutex(claim);
    CloseHandle(claim);
}

/*
 * The hook a killed host leaves behind. Wine removes only low-level hooks
 * with the thread that set them; a shell hook set by a host that is killed
 * stays in place, and every program started later on the desktop would
 * still get the library. The tests that kill the host read its hook handle
 * out of the host's lifecycle record first and remove the hook themselves
 * afterwards. (On Windows the hook goes with its thread, and the removal
 * of the old handle fails without effect.)
 */
#include "host_tests.h"
#include <tlhelp32.h>
#include <gtest/gtest.h>
#include "hooklib.h"

/* Where the library is mapped in the process, or NULL. */
static BYTE *LibraryBaseIn(DWORD processId)
{
    BYTE *base = nullptr;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    MODULEENTRY32 module = {};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot, &module); more && !base;
         more = Module32Next(snapshot, &module)) {
        if (lstrcmpiA(module.szModule, TP_MODULE_NAME) == 0)
            base = module.modBaseAddr;
    }
    CloseHandle(snapshot);
    return base;
}

/* The lifecycle record that InitHooksDll, given the library mapped at base,
 * and an install have filled. */
static bool IsInstalledState(const LifecycleState &s, const BYTE *base)
{
    return s.hooksInitialised == 1 && s.hookInstalled == 1 && s.hookHandle &&
           s.libraryModule == (HINSTANCE)base && s.attachCount == 0;
}

HHOOK InstalledHookOf(DWORD processId)
{
    BYTE *remoteBase = LibraryBaseIn(processId);
    HANDLE process = OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_INFORMATION, FALSE, processId);
    HMODULE image = LoadLibraryExA(TP_MODULE_NAME, nullptr, DONT_RESOLVE_DLL_REFERENCES);
    HHOOK found = nullptr;
    if (remoteBase && process && image) {
        const BYTE *local = (const BYTE *)((ULONG_PTR)image & ~(ULONG_PTR)3);
        const IMAGE_NT_HEADERS *nt =
            (const IMAGE_NT_HEADERS *)(local + ((const IMAGE_DOS_HEADER *)local)->e_lfanew);
        const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(nt);
        for (int i = 0; i < nt->FileHeader.NumberOfSections && !found; i++) {
            DWORD flags = section[i].Characteristics;
            if (!(flags & IMAGE_SCN_MEM_WRITE) || (flags & IMAGE_SCN_MEM_SHARED))
                continue;
            std::string data(section[i].Misc.VirtualSize, '\0');
            SIZE_T got = 0;
            if (!ReadProcessMemory(process, remoteBase + section[i].VirtualAddress, &data[0],
                                   data.size(), &got))
                continue;
            for (size_t at = 0; at + sizeof(LifecycleState) <= got && !found;
                 at += alignof(LifecycleState)) {
                LifecycleState state;
                memcpy(&state, data.data() + at, sizeof state);
                if (IsInstalledState(state, remoteBase))
                    found = state.hookHandle;
            }
        }
    }
    if (image)
        FreeLibrary(image);
    if (process)
        CloseHandle(process);
    return found;
}

/*
 * beyond_floor.exe: a small program built on purpose above the Windows 95 /
 * NT 4 level, for the level check to reject: Pentium Pro code (conditional
 * moves and the FCOMI compare), an import that NT 4 lacks, one from the C
 * runtime library, and PE headers that ask for Windows 2000. It is never
 * run, only read back.
 */
#include <windows.h>
#include <tlhelp32.h>
#include <stdlib.h>

/* At -march=pentiumpro GCC makes a conditional move of this... */
extern "C" __attribute__((noinline)) int Larger(int a, int b)
{
    return a > b ? a : b;
}

/* ...and an FCOMI of this. */
extern "C" __attribute__((noinline)) int Below(double a, double b)
{
    return a < b;
}

extern "C" void WINAPI BeyondEntry(void)
{
    /* Windows 95 exports it; NT 4 does not. */
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    int ticks = (int)GetTickCount();
    int result = Larger(ticks, atoi("7")) + Below(ticks * 0.5, ticks * 0.25);
    ExitProcess((UINT)result + (snapshot != INVALID_HANDLE_VALUE));
}

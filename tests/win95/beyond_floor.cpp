/*
 * beyond_floor.exe: a small program built on purpose above the Windows 95 /
 * NT 4 level, for the level check to reject: code of every processor after
 * the 486 (each form of the conditional moves, the FCOMI compares, the
 * Pentium's CMPXCHG8B, RDTSC and CPUID, MMX, SSE and the long NOP), an
 * import that NT 4 lacks, one from the C runtime library, and PE headers
 * that ask for Windows 2000. It is never run, only read back; the test's
 * list of what the check must name is in CMakeLists.txt beside it.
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

/* What a compiler makes only on request, or a library's hand-written code
 * uses: written out, one of each, so the check's rule for every form is
 * shown and not only for the ones the compiler happens to choose. Code at
 * file level, never called. */
asm(".text\n"
    "EveryForm:\n"
    /* The sixteen conditional moves (Pentium Pro). */
    "cmovo %ecx, %eax\n cmovno %ecx, %eax\n cmovb %ecx, %eax\n cmovae %ecx, %eax\n"
    "cmove %ecx, %eax\n cmovne %ecx, %eax\n cmovbe %ecx, %eax\n cmova %ecx, %eax\n"
    "cmovs %ecx, %eax\n cmovns %ecx, %eax\n cmovp %ecx, %eax\n cmovnp %ecx, %eax\n"
    "cmovl %ecx, %eax\n cmovge %ecx, %eax\n cmovle %ecx, %eax\n cmovg %ecx, %eax\n"
    /* The floating-point moves, and the compares that set the flags
     * (Pentium Pro). */
    "fcmovb %st(1), %st\n fcmove %st(1), %st\n fcmovbe %st(1), %st\n fcmovu %st(1), %st\n"
    "fcmovnb %st(1), %st\n fcmovne %st(1), %st\n fcmovnbe %st(1), %st\n"
    "fcmovnu %st(1), %st\n"
    "fcomi %st(1), %st\n fcomip %st(1), %st\n fucomi %st(1), %st\n fucomip %st(1), %st\n"
    /* The Pentium's own: the 8-byte compare-exchange, the time stamp and
     * the processor's identification; and the long NOP (Pentium Pro). */
    "cmpxchg8b (%esi)\n rdtsc\n cpuid\n nopl 0(%eax)\n"
    /* MMX. */
    "emms\n paddb %mm1, %mm0\n movq %mm1, %mm0\n movd %eax, %mm0\n pxor %mm1, %mm0\n"
    /* SSE and SSE2, with their registers and without. */
    "addps %xmm1, %xmm0\n movaps %xmm1, %xmm0\n sqrtss %xmm1, %xmm0\n paddd %xmm1, %xmm0\n"
    "ldmxcsr (%esi)\n stmxcsr (%esi)\n sfence\n prefetchnta (%esi)\n"
    "ret\n");

extern "C" void WINAPI BeyondEntry(void)
{
    /* Windows 95 exports it; NT 4 does not. */
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    int ticks = (int)GetTickCount();
    int result = Larger(ticks, atoi("7")) + Below(ticks * 0.5, ticks * 0.25);
    ExitProcess((UINT)result + (snapshot != INVALID_HANDLE_VALUE));
}

/*
 * tp_null_hook.dll: a do-nothing WH_SHELL hook without a C runtime, the
 * desktop benchmark's yardstick. Whatever a hook costs just by being loaded
 * and called, this one costs too.
 */
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    (void)module;
    (void)reason;
    (void)reserved;
    return TRUE;
}

extern "C" LRESULT CALLBACK NullShellHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

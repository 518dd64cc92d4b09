/*
 * tpsettings.exe, "Tarnpoint Settings": edits the search menu, the search
 * services, the preferences and the saved searches of the install directory
 * the registry names, and has open browsers read them again. Like
 * Tarnpoint.exe it links no C runtime; its entry point calls WinMain and
 * ends the process with its result.
 */
#include "settings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    InitCommonControls();
    LoadDocument();
    INT_PTR result = RunSettingsWindow(instance);
    FreeDocument();
    return result < 0 ? 1 : 0;
}
/* The process's entry point in place of the C runtime's. */
extern "C" __attribute__((force_align_arg_pointer)) void WINAPI SettingsEntry(void)
{
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
    ExitProcess((UINT)code);
}

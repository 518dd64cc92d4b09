/*
 * The "TP_SEARCH_SETTINGS" entry: starts the settings program, which edits
 * the menu, the search services and the preferences and then has every open
 * browser read them again.
 */
#include "menu.h"

#define TP_SETTINGS_PROGRAM "tpsettings.exe"

/* The folder of the module that holds this code, ending in "\"; 0 when it
 * cannot be told or does not fit. */
static int LibraryFolder(char *dest)
{
    if (!CodeModulePath(dest, TP_TEXT_SIZE))
        return 0;
    int cut = TextLength(dest);
    while (cut > 0 && dest[cut - 1] != '\\')
        cut--;
    dest[cut] = '\0';
    return cut > 0;
}

/* The program's path in the folder when it exists there. */
static int ProgramIn(char *path, const char *folder)
{
    return TextCopy(path, folder, TP_TEXT_SIZE) &&
           TextAppend(path, TP_SETTINGS_PROGRAM, TP_TEXT_SIZE) &&
           GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void StartSettingsProgram(void)
{
    char folder[TP_TEXT_SIZE];
    char path[TP_TEXT_SIZE];
    char commandLine[TP_TEXT_SIZE + 2];
    int found = InstallDirectory(folder) && ProgramIn(path, folder);
    if (!found)
        found = LibraryFolder(folder) && ProgramIn(path, folder);
    if (found) {
        /* Quoted: the install directory usually holds blanks. */
        TextCopy(commandLine, "\"", sizeof commandLine);
        TextAppend(commandLine, path, sizeof commandLine);
        TextAppend(commandLine, "\"", sizeof commandLine);
        STARTUPINFOA startup;
        PROCESS_INFORMATION process;
        ZeroBytes(&startup, sizeof startup);
        startup.cb = sizeof startup;
        found = CreateProcessA(path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, folder,
                               &startup, &process);
        if (found) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (!found)
        ShowWarning("Unable to start " TP_SETTINGS_PROGRAM);
}

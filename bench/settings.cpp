/*
 * The settings the benchmarks' attaches read: those the product ships,
 * copied beside the benchmarks by the build, named as the install directory
 * for the run; the user's own value is put back at its end. A first attach
 * then reads the settings files and builds the menu as an installed copy
 * does.
 */
#include <stdio.h>
#include <string.h>
#include "bench.h"
#include "tpregistry.h"

int UseShippedSettings(const char *binDir, BenchSettings *saved)
{
    memset(saved, 0, sizeof *saved);
    char dir[MAX_PATH];
    if (snprintf(dir, sizeof dir, "%sbench_settings\\", binDir) >= (int)sizeof dir)
        return 0;
    char ini[MAX_PATH + 16];
    snprintf(ini, sizeof ini, "%stpmain.ini", dir);
    if (GetFileAttributesA(ini) == INVALID_FILE_ATTRIBUTES) {
        fprintf(stderr, "no shipped settings in %s\n", dir);
        return 0;
    }
    HKEY key = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                        &key, NULL) != ERROR_SUCCESS)
        return 0;
    DWORD type = 0, size = sizeof saved->installDir - 1;
    saved->hadInstallDir = RegQueryValueExA(key, "InstallDir", NULL, &type,
                                            (BYTE *)saved->installDir, &size) == ERROR_SUCCESS &&
                           type == REG_SZ;
    saved->changed = RegSetValueExA(key, "InstallDir", 0, REG_SZ, (const BYTE *)dir,
                                    (DWORD)strlen(dir) + 1) == ERROR_SUCCESS;
    RegCloseKey(key);
    return saved->changed;
}

void PutBackSettings(const BenchSettings *saved)
{
    HKEY key = NULL;
    if (!saved->changed ||
        RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_SET_VALUE, &key) !=
            ERROR_SUCCESS)
        return;
    if (saved->hadInstallDir)
        RegSetValueExA(key, "InstallDir", 0, REG_SZ, (const BYTE *)saved->installDir,
                       (DWORD)strlen(saved->installDir) + 1);
    else
        RegDeleteValueA(key, "InstallDir");
    RegCloseKey(key);
}

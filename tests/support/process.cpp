/*
 * Starting another program from a test. Under Wine CreateProcess now and
 * then fails at once with an internal error while the server is busy
 * starting or ending other processes; a test tries a few times before it
 * reports the failure.
 */
#include "support.h"

namespace tpt {

BOOL StartProcess(const char *application, char *commandLine, BOOL inheritHandles,
                  const char *directory, STARTUPINFOA *startup, PROCESS_INFORMATION *info)
{
    const int kTries = 4;
    for (int attempt = 1;; attempt++) {
        if (CreateProcessA(application, commandLine, nullptr, nullptr, inheritHandles, 0,
                           nullptr, directory, startup, info))
            return TRUE;
        DWORD error = GetLastError();
        if (attempt == kTries)
            return FALSE;
        PumpUntil([] { return false; }, 250);
        SetLastError(error);
    }
}

} // namespace tpt

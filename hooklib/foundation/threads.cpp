/*
 * The records the library keeps per browser thread of the process: a small
 * table in the library state, looked up by thread id, so that nothing of it
 * sits on the browser's windows. The key watch and the shared tooltip of a
 * thread are kept in the same slot.
 */
#include "hooklib.h"

BrowserThread *ThreadRecord(DWORD threadId, int create)
{
    if (threadId == 0)
        return nullptr;
    BrowserThread *free = nullptr;
    for (BrowserThread &record : foundationState.threads) {
        if (record.threadId == threadId)
            return &record;
        if (!free && record.threadId == 0)
            free = &record;
    }
    /* With every slot taken the thread goes without: no search key, and its
     * buttons show no tooltip. */
    if (!create || !free)
        return nullptr;
    free->threadId = threadId;
    return free;
}

void ReleaseIfEmpty(BrowserThread *record)
{
    if (record && !record->keyHook && !record->tooltip)
        record->threadId = 0;
}

/*
 * A fresh library state for each test, and message pumping with time-outs.
 * Posted messages are marked while they are dispatched, so the spies can tell
 * them from sent ones.
 */
#include "support.h"
#include "spy_private.h"

namespace tpt {

void ResetLibraryState()
{
    lib = kInitialLibraryState;
}

static void DispatchOne(const MSG &msg)
{
    TranslateMessage(&msg);
    const MSG *outer = spy_dispatching;
    spy_dispatching = &msg;
    DispatchMessageA(&msg);
    spy_dispatching = outer;
}

bool PumpUntil(const std::function<bool()> &pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchOne(msg);
        if (pred())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return pred();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpPending()
{
    /* A few rounds, since handling a message may post another. */
    for (int round = 0; round < 20; round++) {
        MSG msg;
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchOne(msg);
            any = true;
        }
        if (!any)
            return;
    }
}

} // namespace tpt

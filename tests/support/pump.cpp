/*
 * A fresh library state for each test, and message pumping with time-outs.
 * Posted messages are marked while they are dispatched, so the spies can tell
 * them from sent ones.
 */
#include "support.h"

namespace tpt {

void ResetLibraryState()
{
    /* A key watch left by one test would see the next test's messages, and
     * its tooltip would stay among the next test's windows. */
    for (BrowserThread &thread : foundationState.threads) {
        if (thread.keyHook)
            UnhookWindowsHookEx(thread.keyHook);
        if (thread.tooltip && IsWindow(thread.tooltip))
            DestroyWindow(thread.tooltip);
    }
    ZeroLibraryState();
    /* As every process holds them from its first settings load on. */
    ApplyDefaultSettings();
}

void ZeroLibraryState()
{
    foundationState = kInitialFoundationState;
    configState = kInitialConfigState;
    menuState = kInitialMenuState;
    toolbarState = kInitialToolbarState;
    lifecycleState = kInitialLifecycleState;
}

bool PumpUntil(const std::function<bool()> &pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMarked(msg);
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
            DispatchMarked(msg);
            any = true;
        }
        if (!any)
            return;
    }
}

} // namespace tpt

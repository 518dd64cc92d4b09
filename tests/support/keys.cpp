/*
 * Modifier keys held down for a test: the thread's own key state says so
 * while the test posts its keystrokes, the way the system's would while the
 * user holds them.
 */
#include "support.h"

namespace tpt {

HeldKeys::HeldKeys(const std::vector<int> &keys)
{
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) {
        state[key] = 0x80;
        /* The generic key goes with its left-hand one. */
        if (key == VK_SHIFT)
            state[VK_LSHIFT] = 0x80;
        else if (key == VK_CONTROL)
            state[VK_LCONTROL] = 0x80;
        else if (key == VK_MENU)
            state[VK_LMENU] = 0x80;
    }
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys()
{
    SetKeyboardState(saved_);
}

} // namespace tpt

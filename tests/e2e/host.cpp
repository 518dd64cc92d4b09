/*
 * The host program as the suite starts it: Tarnpoint.exe, up once its
 * window is, and ended politely first and by force when it does not go.
 */
#include "e2e.h"

namespace e2e {

const char kHostClass[] = "TarnPointApp";
const char kHostTitle[] = "KestrAva Extension for Navigator";

bool Host::Start()
{
    if (!process_.Start("Tarnpoint.exe"))
        return false;
    bool up = tpt::PumpUntil([&] { return Window() != nullptr; }, kStartTimeoutMs);
    if (!up)
        ADD_FAILURE() << "the host program made no window \"" << kHostTitle << "\"";
    return up;
}

HWND Host::Window() const
{
    return FindWindowA(kHostClass, kHostTitle);
}

void Host::End()
{
    process_.End(Window());
}

} // namespace e2e

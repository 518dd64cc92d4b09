/*
 * "Tarnpoint.exe /close", which a setup program runs before it replaces or
 * removes the programs: it posts WM_CLOSE to the running copy's window and
 * waits, a bounded time, for that process to end; it starts no copy of its
 * own and tells by its exit code whether the other has gone.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "host_tests.h"

namespace {

const char kHostClass[] = "TarnPointApp";
const char kHostTitle[] = "KestrAva Extension for Navigator";

/* Runs "Tarnpoint.exe /close" to its end; returns its exit code, or 99. */
DWORD RunClose(DWORD timeoutMs = tpt::kProcessWaitMs)
{
    tpt::Process closer;
    if (!closer.Start("Tarnpoint.exe", "/close"))
        return 99;
    DWORD code = 99;
    if (!closer.WaitForExit(timeoutMs, &code))
        ADD_FAILURE() << "Tarnpoint.exe /close did not end within " << timeoutMs << " ms";
    return code;
}

TEST(CloseSwitch, EndsTheRunningCopy)
{
    ASSERT_EQ(FindWindowA(kHostClass, nullptr), nullptr) << "a host is already running";
    tpt::Process host;
    ASSERT_TRUE(host.Start("Tarnpoint.exe"));
    HWND window = WaitForTopLevel(host.Id(), kHostClass, kHostTitle);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(RunClose(), 0u);
    /* It waited for the process, not only the window. */
    EXPECT_FALSE(host.Running());
    DWORD code = 99;
    EXPECT_TRUE(host.WaitForExit(0, &code));
    EXPECT_EQ(code, 0u) << "the running copy ended the way WM_CLOSE ends it";
    EXPECT_EQ(FindWindowA(kHostClass, nullptr), nullptr);
}

TEST(CloseSwitch, WithNoCopyRunningStartsNone)
{
    ASSERT_EQ(FindWindowA(kHostClass, nullptr), nullptr) << "a host is already running";
    EXPECT_EQ(RunClose(), 0u);
    EXPECT_EQ(FindWindowA(kHostClass, nullptr), nullptr);
}

/* A window of the host's class that ignores WM_CLOSE, in this process, stands
 * for a copy that does not end. */
int closeRequests;
LRESULT CALLBACK StubbornProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        closeRequests++;
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

TEST(CloseSwitch, GivesUpOnACopyThatDoesNotEnd)
{
    ASSERT_EQ(FindWindowA(kHostClass, nullptr), nullptr) << "a host is already running";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StubbornProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND stubborn = CreateWindowExA(0, kHostClass, kHostTitle, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(stubborn, nullptr);
    closeRequests = 0;

    /* The bound is 10 s. The request was posted: it arrives once this
     * thread reads its queue again, and is refused. */
    EXPECT_EQ(RunClose(30000), 1u);
    EXPECT_TRUE(tpt::PumpUntil([] { return closeRequests > 0; }, tpt::kProcessWaitMs));
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(IsWindow(stubborn));
    DestroyWindow(stubborn);
    UnregisterClassA(kHostClass, wc.hInstance);
}

} // namespace

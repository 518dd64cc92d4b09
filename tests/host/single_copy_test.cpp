/*
 * One copy of Tarnpoint.exe per desktop whatever the timing: copies let go
 * at the same moment leave one running, which "/close" ends; a copy that
 * was killed does not keep the next start from running; and a copy on
 * another desktop runs beside this desktop's.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "support.h"
#include "host_tests.h"
#include "host.h"

namespace {

BOOL CALLBACK CountHostWindow(HWND window, LPARAM param)
{
    if (IsWindowClass(window, HOST_CLASS_NAME))
        (*(int *)param)++;
    return TRUE;
}

/* Windows of the host's class on this desktop, whoever made them. */
int HostWindows()
{
    int count = 0;
    EnumWindows(CountHostWindow, (LPARAM)&count);
    return count;
}

/* Windows of the host's class on another desktop. */
int HostWindowsOn(HDESK desktop)
{
    int count = 0;
    EnumDesktopWindows(desktop, CountHostWindow, (LPARAM)&count);
    return count;
}

/* Runs "Tarnpoint.exe /close" to its end, on this desktop or the one
 * named; its exit code, or 99. */
DWORD RunClose(const char *desktop = nullptr)
{
    tpt::Process closer;
    if (!closer.Start("Tarnpoint.exe", HOST_CLOSE_SWITCH, desktop))
        return 99;
    DWORD code = 99;
    closer.WaitForExit(HOST_CLOSE_WAIT_MS + tpt::kProcessWaitMs, &code);
    return code;
}

/* Whatever a failed test left running is closed the way a user would, so
 * that no extra hook stays on the desktop for the tests after it. */
void CloseEveryHost(std::vector<std::unique_ptr<tpt::Process>> &copies)
{
    for (auto &copy : copies) {
        if (!copy->Running())
            continue;
        HWND window = WaitForTopLevel(copy->Id(), HOST_CLASS_NAME, nullptr, 0);
        if (window)
            PostMessageA(window, WM_CLOSE, 0, 0);
        if (!copy->WaitForExit(tpt::kProcessWaitMs, nullptr))
            copy->Kill();
    }
}

} // namespace

/* Copies are made suspended and then let go one right after the other, so
 * all of them look for a running copy before any has made its window (the
 * logon entry and a shortcut, a double click twice). Every copy either
 * ends, with exit code 0, or runs as the host; exactly one runs, with the
 * one host window of the desktop; "/close" ends it. */
TEST(SingleCopy, CopiesStartedTogetherLeaveOne)
{
    for (int count : {2, 5, 10}) {
        SCOPED_TRACE(std::to_string(count) + " copies");
        ASSERT_EQ(HostWindows(), 0) << "a host is already running";
        std::vector<std::unique_ptr<tpt::Process>> copies;
        for (int i = 0; i < count; i++) {
            copies.push_back(std::make_unique<tpt::Process>());
            ASSERT_TRUE(copies.back()->StartSuspended("Tarnpoint.exe"));
        }
        for (auto &copy : copies)
            copy->Resume();

        /* Settled: each copy has ended or has its window. Several Wine
         * processes starting at once are slow to start, hence the bound. */
        bool settled = tpt::PumpUntil(
            [&copies] {
                for (auto &copy : copies)
                    if (copy->Running() &&
                        !WaitForTopLevel(copy->Id(), HOST_CLASS_NAME, HOST_WINDOW_TITLE, 0))
                        return false;
                return true;
            },
            tpt::kProcessWaitMs * count);
        EXPECT_TRUE(settled);
        int running = 0;
        for (auto &copy : copies) {
            if (copy->Running()) {
                running++;
                EXPECT_NE(InstalledHookOf(copy->Id()), nullptr) << "the host keeps no hook";
                continue;
            }
            DWORD code = 99;
            EXPECT_TRUE(copy->WaitForExit(0, &code));
            EXPECT_EQ(code, 0u) << "a second copy ends silently, with exit code 0";
        }
        EXPECT_EQ(running, 1);
        EXPECT_EQ(HostWindows(), 1);

        EXPECT_EQ(RunClose(), (DWORD)HOST_CLOSE_ENDED);
        for (auto &copy : copies)
            EXPECT_FALSE(copy->Running()) << "a host outlived /close";
        EXPECT_EQ(HostWindows(), 0);
        CloseEveryHost(copies);
    }
}

/* A host that is killed leaves its claim abandoned, not free: the object
 * lives on while another program holds it (here the test; in use, a copy
 * starting at that moment). The next start takes it over and runs, and the
 * copy after that ends at once again. */
TEST(SingleCopy, StartsAgainAfterTheRunningCopyWasKilled)
{
    ASSERT_EQ(HostWindows(), 0) << "a host is already running";
    char name[HOST_NAME_SIZE];
    SingleCopyName(name, sizeof name);

    tpt::Process killed;
    ASSERT_TRUE(killed.Start("Tarnpoint.exe"));
    ASSERT_NE(WaitForTopLevel(killed.Id(), HOST_CLASS_NAME, HOST_WINDOW_TITLE), nullptr);
    HANDLE held = OpenMutexA(SYNCHRONIZE, FALSE, name);
    ASSERT_NE(held, nullptr) << "the running copy holds no mutex named " << name;
    std::unique_ptr<void, BOOL(WINAPI *)(HANDLE)> release(held, CloseHandle);
    EXPECT_EQ(WaitForSingleObject(held, 0), (DWORD)WAIT_TIMEOUT) << "its thread owns it";
    /* The killed host's shell hook stays in Wine (stale_hook.cpp). */
    HHOOK leftHook = InstalledHookOf(killed.Id());
    killed.Kill();
    if (leftHook)
        UnhookWindowsHookEx(leftHook);
    ASSERT_EQ(HostWindows(), 0);

    tpt::Process next;
    ASSERT_TRUE(next.Start("Tarnpoint.exe"));
    HWND window = WaitForTopLevel(next.Id(), HOST_CLASS_NAME, HOST_WINDOW_TITLE);
    EXPECT_NE(window, nullptr) << "the start after a killed copy did not run";
    EXPECT_TRUE(next.Running());

    tpt::Process later;
    ASSERT_TRUE(later.Start("Tarnpoint.exe"));
    DWORD code = 99;
    EXPECT_TRUE(later.WaitForExit(tpt::kProcessWaitMs, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(HostWindows(), 1);

    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    code = 99;
    EXPECT_TRUE(next.WaitForExit(tpt::kProcessWaitMs, &code));
    EXPECT_EQ(code, 0u);
    /* Its claim was given back: nobody owns the mutex any more. */
    EXPECT_EQ(WaitForSingleObject(held, 0), (DWORD)WAIT_OBJECT_0);
    ReleaseMutex(held);
}

/* The rule holds per desktop, as the hook does: a copy started on another
 * desktop of the window station runs beside the one here, and "/close"
 * there ends that copy and leaves this one. */
TEST(SingleCopy, ACopyOnAnotherDesktopRunsBesideThisOne)
{
    ASSERT_EQ(HostWindows(), 0) << "a host is already running";
    tpt::Process here;
    ASSERT_TRUE(here.Start("Tarnpoint.exe"));
    HWND window = WaitForTopLevel(here.Id(), HOST_CLASS_NAME, HOST_WINDOW_TITLE);
    ASSERT_NE(window, nullptr);

    char station[MAX_PATH] = "";
    DWORD needed = 0;
    ASSERT_TRUE(GetUserObjectInformationA(GetProcessWindowStation(), UOI_NAME, station,
                                          sizeof station, &needed));
    std::string name = "TarnpointTest" + std::to_string(GetCurrentProcessId());
    HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    std::unique_ptr<HDESK__, BOOL(WINAPI *)(HDESK)> closeDesktop(desktop, CloseDesktop);
    std::string fullName = std::string(station) + "\\" + name;

    tpt::Process there;
    ASSERT_TRUE(there.Start("Tarnpoint.exe", "", fullName.c_str()));
    EXPECT_TRUE(tpt::PumpUntil([desktop] { return HostWindowsOn(desktop) == 1; },
                               tpt::kProcessWaitMs * 2))
        << "the copy on " << fullName << " did not run";
    EXPECT_TRUE(there.Running());
    EXPECT_TRUE(here.Running());
    EXPECT_EQ(HostWindows(), 1);

    EXPECT_EQ(RunClose(fullName.c_str()), (DWORD)HOST_CLOSE_ENDED);
    DWORD code = 99;
    EXPECT_TRUE(there.WaitForExit(tpt::kProcessWaitMs, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(HostWindowsOn(desktop), 0);
    EXPECT_TRUE(here.Running()) << "/close on the other desktop ended this one";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(here.WaitForExit(tpt::kProcessWaitMs, &code));
    EXPECT_EQ(code, 0u);
}

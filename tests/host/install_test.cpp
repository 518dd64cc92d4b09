/*
 * Installing and removing the system-wide hook through the built library,
 * in this process: what a new top-level window meets while the hook is in
 * place, after a second install, and after the removal.
 */
#include <gtest/gtest.h>
#include <memory>
#include "support.h"

namespace {

typedef int(WINAPI *InitFunction)(HWND, HINSTANCE);
typedef int(WINAPI *InstallFunction)(int);

/* How many WM_ACTIVATE naming the window were posted to it: the shell hook
 * posts one to every new browser window, once for each hook in place, and
 * none to other windows. */
int ActivationsPosted(HWND window)
{
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, window, WM_ACTIVATE, WM_ACTIVATE, PM_REMOVE))
        if (msg.wParam == WA_ACTIVE && msg.lParam == (LPARAM)window)
            count++;
    return count;
}

class HookInstallation : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dll_ = LoadLibraryA(TP_MODULE_NAME);
        ASSERT_NE(dll_, nullptr);
        init_ = tpt::ExportOf<InitFunction>(dll_, MAKEINTRESOURCEA(2));
        install_ = tpt::ExportOf<InstallFunction>(dll_, MAKEINTRESOURCEA(3));
        ASSERT_NE(init_, nullptr);
        ASSERT_NE(install_, nullptr);
        host_ = tpt::MakeWindow("TpTestHost", "test host");
        ASSERT_NE(host_, nullptr);
    }
    void TearDown() override
    {
        if (install_)
            install_(0);
        for (HWND w : windows_)
            DestroyWindow(w);
        DestroyWindow(host_);
        tpt::PumpPending();
        FreeLibrary(dll_);
    }
    /* A new top-level window, by default one whose title makes it a
     * browser, and what the hook posted to it while it was created. */
    int ActivationsForANewWindow(const char *title = "Welcome - Netscape")
    {
        HWND w = tpt::MakeWindow("TpPlain", title);
        EXPECT_NE(w, nullptr);
        windows_.push_back(w);
        return ActivationsPosted(w);
    }
    /* The browser windows' attach reads and writes the product key. */
    tpt::RegistrySandbox registry_;
    HMODULE dll_ = nullptr;
    InitFunction init_ = nullptr;
    InstallFunction install_ = nullptr;
    HWND host_ = nullptr;
    std::vector<HWND> windows_;
};

} // namespace

TEST_F(HookInstallation, InstallPostsToNewWindowsAndRemovalStopsIt)
{
    EXPECT_EQ(ActivationsForANewWindow(), 0);
    EXPECT_EQ(init_(host_, dll_), 0);
    EXPECT_EQ(install_(1), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 1);
    EXPECT_EQ(ActivationsForANewWindow("Calculator"), 0);
    EXPECT_EQ(install_(0), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 0);
    /* A second removal walks the desktop again and answers 1 as well. */
    EXPECT_EQ(install_(0), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 0);
}

/* A second install without a removal replaces the hook: one hook stays, and
 * one removal takes it away. A flag of 2 installs like 1. */
TEST_F(HookInstallation, SecondInstallReplacesTheHook)
{
    EXPECT_EQ(init_(host_, dll_), 0);
    EXPECT_EQ(install_(1), 1);
    EXPECT_EQ(install_(2), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 1);
    EXPECT_EQ(install_(0), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 0);
}

/* A removal where nothing was installed still answers 1. */
TEST_F(HookInstallation, RemovalWithoutInstall)
{
    EXPECT_EQ(init_(host_, dll_), 0);
    EXPECT_EQ(install_(0), 1);
    EXPECT_EQ(ActivationsForANewWindow(), 0);
}

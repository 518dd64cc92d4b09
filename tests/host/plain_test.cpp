/*
 * What the hook library does in an ordinary program that is no browser: the
 * plain program is started as a process of its own, which maps no common
 * controls; it loads the library itself, or meets it through the
 * system-wide hook that this process installs.
 */
#include <gtest/gtest.h>
#include <memory>
#include "support.h"
#include "host_tests.h"
#include "../plain/plain.h"

namespace {

typedef int(WINAPI *InitFunction)(HWND, HINSTANCE);
typedef int(WINAPI *InstallFunction)(int);

/* Runs the plain program with the arguments; its exit code, or -1 when it
 * did not start or end in time. */
int RunPlain(const std::string &arguments)
{
    tpt::Process plain;
    if (!plain.Start("tp_plain_program.exe", arguments))
        return -1;
    DWORD code = 0;
    if (!plain.WaitForExit(tpt::kProcessWaitMs, &code))
        return -1;
    return (int)code;
}

/* While alive, the library's system-wide hook is installed from this
 * process, as the host program installs it. */
class InstalledHook {
  public:
    InstalledHook()
    {
        dll_ = LoadLibraryA(TP_MODULE_NAME);
        host_ = tpt::MakeWindow("TpTestHost", "test host");
        if (!dll_ || !host_)
            return;
        init_ = tpt::ExportOf<InitFunction>(dll_, MAKEINTRESOURCEA(2));
        install_ = tpt::ExportOf<InstallFunction>(dll_, MAKEINTRESOURCEA(3));
        if (init_ && install_ && init_(host_, dll_) == 0)
            installed_ = install_(1) == 1;
    }
    ~InstalledHook()
    {
        if (installed_)
            install_(0);
        if (host_)
            DestroyWindow(host_);
        tpt::PumpPending();
        if (dll_)
            FreeLibrary(dll_);
    }
    bool Installed() const { return installed_; }

  private:
    HMODULE dll_ = nullptr;
    HWND host_ = nullptr;
    InitFunction init_ = nullptr;
    InstallFunction install_ = nullptr;
    bool installed_ = false;
};

} // namespace

/* Loading the library maps nothing more, and neither does an event for a
 * window that is no browser; the common controls come with the tooltip of
 * the first browser toolbar's search button, made when the mouse comes. */
TEST(PlainProgram, CommonControlsComeWithTheFirstBrowserToolbar)
{
    int faults = RunPlain("load");
    ASSERT_GE(faults, 0) << "the plain program did not run";
    ASSERT_FALSE(faults & LOAD_SETUP_FAILED);
    EXPECT_FALSE(faults & LOAD_COMCTL_AT_LOAD) << "comctl32.dll mapped by the load";
    EXPECT_FALSE(faults & LOAD_COMCTL_FOR_PLAIN) << "comctl32.dll mapped for a plain window";
    EXPECT_FALSE(faults & LOAD_NO_COMCTL_AT_ATTACH) << "comctl32.dll not mapped at the attach";
    EXPECT_FALSE(faults & LOAD_NO_CONTROLS);
    EXPECT_FALSE(faults & LOAD_NO_TOOLTIP);
}

/* A program that is typing into an edit control and creates a second
 * top-level window, hidden or owned, keeps its keyboard focus where it was,
 * with the hook as without it; the new window is posted no activation. */
TEST(PlainProgram, SecondTopLevelWindowLeavesTheFocusAlone)
{
    struct Case {
        const char *arguments;
        bool hooked;
    } cases[] = {
        {"focus hidden", false},
        {"focus owned", false},
        {"focus hidden", true},
        {"focus owned", true},
    };
    for (const Case &c : cases) {
        std::unique_ptr<InstalledHook> hook;
        if (c.hooked) {
            hook.reset(new InstalledHook());
            ASSERT_TRUE(hook->Installed());
        }
        int answer = RunPlain(c.arguments);
        ASSERT_GE(answer, 0) << c.arguments;
        ASSERT_NE(answer, FOCUS_SETUP_FAILED) << c.arguments;
        EXPECT_EQ(answer % FOCUS_ACTIVATION, FOCUS_ON_EDIT)
            << c.arguments << (c.hooked ? ", hooked" : ", no hook");
        EXPECT_EQ(answer / FOCUS_ACTIVATION, 0)
            << c.arguments << (c.hooked ? ", hooked" : ", no hook");
    }
}

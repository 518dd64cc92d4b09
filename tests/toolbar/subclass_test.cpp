/*
 * Subclassing by window property: the first procedure stays, the previous
 * one is kept on the window and put back once, and nothing of the library's
 * stays on a window that is put back or destroyed.
 */
#include "toolbars.h"

namespace {

int firstCalls, secondCalls;

LRESULT CALLBACK FirstProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    firstCalls++;
    return CallWindowProcA(SavedWindowProc(w), w, m, wp, lp);
}

LRESULT CALLBACK SecondProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    secondCalls++;
    return CallWindowProcA(SavedWindowProc(w), w, m, wp, lp);
}

WNDPROC ProcOf(HWND w)
{
    return (WNDPROC)GetWindowLongPtrA(w, GWLP_WNDPROC);
}

LONG_PTR PropertyOf(HWND w)
{
    return (LONG_PTR)GetPropA(w, TP_DEFPROC_PROPERTY);
}

class Subclass : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        firstCalls = secondCalls = 0;
        window_ = Keep(tpt::MakeWindow("TpPlain", "plain", WS_POPUP));
        original_ = ProcOf(window_);
    }
    HWND window_ = nullptr;
    WNDPROC original_ = nullptr;
};

} // namespace

TEST_F(Subclass, SecondSubclassKeepsTheFirst)
{
    SubclassWindow(window_, FirstProc);
    EXPECT_EQ(ProcOf(window_), FirstProc);
    EXPECT_EQ(PropertyOf(window_), (LONG_PTR)original_);
    EXPECT_EQ(SavedWindowProc(window_), original_);

    SubclassWindow(window_, SecondProc);
    SubclassWindow(window_, FirstProc);
    EXPECT_EQ(ProcOf(window_), FirstProc);
    EXPECT_EQ(PropertyOf(window_), (LONG_PTR)original_);

    SendMessageA(window_, WM_SETTEXT, 0, (LPARAM)"through");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(tpt::WindowText(window_), "through") << "the message reached the original";
}

TEST_F(Subclass, RestoreTwiceThenSubclassAgain)
{
    SubclassWindow(window_, FirstProc);
    RestoreWindowProc(window_);
    EXPECT_EQ(ProcOf(window_), original_);
    EXPECT_EQ(PropertyOf(window_), 0);
    EXPECT_EQ(SavedWindowProc(window_), nullptr);

    RestoreWindowProc(window_);
    EXPECT_EQ(ProcOf(window_), original_);
    EXPECT_EQ(PropertyOf(window_), 0);

    SubclassWindow(window_, SecondProc);
    EXPECT_EQ(ProcOf(window_), SecondProc);
    EXPECT_EQ(SavedWindowProc(window_), original_);
    SendMessageA(window_, WM_SETTEXT, 0, (LPARAM)"again");
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(Subclass, StoredOneMeansNoPreviousProcedure)
{
    /* Every window under Wine has a procedure, so the stored 1 of a window
     * that reported none is set directly. */
    SetWindowLongPtrA(window_, GWLP_WNDPROC, (LONG_PTR)AddressBoxProc);
    ASSERT_TRUE(SetPropA(window_, TP_DEFPROC_PROPERTY, (HANDLE)1));
    EXPECT_EQ(SavedWindowProc(window_), nullptr);
    /* A procedure of the library with nothing to pass on to gives the
     * default handling, not a call through a null procedure. */
    SendMessageA(window_, WM_SETTEXT, 0, (LPARAM)"default");
    EXPECT_EQ(tpt::WindowText(window_), "default");

    SubclassWindow(window_, FirstProc);
    EXPECT_EQ(ProcOf(window_), AddressBoxProc) << "already subclassed";
    EXPECT_EQ(PropertyOf(window_), 1);

    RestoreWindowProc(window_);
    EXPECT_EQ(PropertyOf(window_), 0);
    EXPECT_EQ(SavedWindowProc(window_), nullptr);
    RestoreWindowProc(window_);
    EXPECT_EQ(PropertyOf(window_), 0);
}

TEST_F(Subclass, RefusedReplacementLeavesNoProperty)
{
    /* The desktop window belongs to another process: its procedure cannot
     * be replaced from here, so nothing may claim it is subclassed. */
    HWND desktop = GetDesktopWindow();
    WNDPROC before = ProcOf(desktop);
    SubclassWindow(desktop, FirstProc);
    EXPECT_EQ(PropertyOf(desktop), 0);
    EXPECT_EQ(ProcOf(desktop), before);
    RemovePropA(desktop, TP_DEFPROC_PROPERTY);
}

namespace {
LONG_PTR propertyAtNcDestroy = -1;
LONG_PTR widthAtNcDestroy = -1;
LRESULT CALLBACK WatchNcDestroy(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_NCDESTROY) {
        propertyAtNcDestroy = (LONG_PTR)GetPropA(w, TP_DEFPROC_PROPERTY);
        widthAtNcDestroy = (LONG_PTR)GetPropA(w, "KESTRAVADLL_LAYOUTWIDTH");
    }
    return DefWindowProcA(w, m, wp, lp);
}
} // namespace

TEST_F(Subclass, DestroyedWindowTakesItsPropertiesOff)
{
    /* Each procedure of the library takes its properties off before the
     * window's own procedure sees WM_NCDESTROY. */
    const WNDPROC procs[] = {AddressBoxProc, SearchButtonProc, QueryBoxProc, WindowProc};
    for (WNDPROC proc : procs) {
        HWND w = tpt::MakeWindow("TpPlain", "", WS_POPUP);
        SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)WatchNcDestroy);
        SubclassWindow(w, proc);
        SetPropA(w, "KESTRAVADLL_LAYOUTWIDTH", (HANDLE)5);
        ASSERT_EQ(PropertyOf(w), (LONG_PTR)WatchNcDestroy);
        propertyAtNcDestroy = widthAtNcDestroy = -1;
        DestroyWindow(w);
        EXPECT_EQ(propertyAtNcDestroy, 0);
        EXPECT_EQ(widthAtNcDestroy, 0);
    }
}

namespace {
int thirdCalls;
LRESULT CALLBACK ThirdProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    thirdCalls++;
    return DefWindowProcA(w, m, wp, lp);
}
} // namespace

TEST_F(Subclass, SubclassedAgainPassesOnToTheProcedureItReplacedThen)
{
    /* The window's procedure changes while the library's is out: the next
     * subclassing replaces the new one, and that is where messages go. */
    SubclassWindow(window_, FirstProc);
    RestoreWindowProc(window_);
    SetWindowLongPtrA(window_, GWLP_WNDPROC, (LONG_PTR)ThirdProc);
    thirdCalls = 0;
    SubclassWindow(window_, FirstProc);
    EXPECT_EQ(SavedWindowProc(window_), ThirdProc);
    SendMessageA(window_, WM_SETTEXT, 0, (LPARAM)"third");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(thirdCalls, 1) << "the procedure replaced last, not the one before";
}

TEST_F(Subclass, ManyWindowsEachPassOnToTheirOwnProcedure)
{
    /* More windows than the library keeps copies of: those beyond are read
     * from their properties. Each window had one of two procedures. */
    const WNDPROC previous[] = {original_, ThirdProc};
    std::vector<HWND> windows;
    for (int i = 0; i < TP_SUBCLASS_ENTRIES + 8; i++) {
        HWND w = Keep(tpt::MakeWindow("TpPlain", "", WS_POPUP));
        SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)previous[i % 2]);
        SubclassWindow(w, FirstProc);
        windows.push_back(w);
    }
    for (size_t i = 0; i < windows.size(); i++) {
        thirdCalls = firstCalls = 0;
        SendMessageA(windows[i], WM_SETTEXT, 0, (LPARAM)"own");
        EXPECT_EQ(firstCalls, 1) << i;
        EXPECT_EQ(thirdCalls, (int)(i % 2)) << i;
        EXPECT_EQ(SavedWindowProc(windows[i]), previous[i % 2]) << i;
    }
    /* Put back, destroyed and made anew, the slots serve new windows. */
    for (HWND w : windows)
        DestroyWindow(w);
    HWND fresh = Keep(tpt::MakeWindow("TpPlain", "", WS_POPUP));
    SetWindowLongPtrA(fresh, GWLP_WNDPROC, (LONG_PTR)ThirdProc);
    SubclassWindow(fresh, SecondProc);
    thirdCalls = secondCalls = 0;
    SendMessageA(fresh, WM_SETTEXT, 0, (LPARAM)"fresh");
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(thirdCalls, 1);
}

TEST_F(Subclass, ACopyLeftByAWindowThatWentDoesNotKeepANewOneUntaken)
{
    /* A program takes the library's procedure out and the window goes
     * without its WM_NCDESTROY reaching the library: its copy stays. A new
     * window with the same handle (Windows 95 hands handles out again soon)
     * is the old one here with its procedure and property taken back. */
    SubclassWindow(window_, FirstProc);
    SetWindowLongPtrA(window_, GWLP_WNDPROC, (LONG_PTR)ThirdProc);
    RemovePropA(window_, TP_DEFPROC_PROPERTY);

    SubclassWindow(window_, SecondProc);
    EXPECT_EQ(ProcOf(window_), SecondProc);
    EXPECT_EQ(PropertyOf(window_), (LONG_PTR)ThirdProc);
    thirdCalls = secondCalls = 0;
    SendMessageA(window_, WM_SETTEXT, 0, (LPARAM)"new");
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(thirdCalls, 1) << "passed on to the procedure it replaced now";
    EXPECT_EQ(firstCalls, 0);
}

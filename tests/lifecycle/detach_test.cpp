/*
 * The detach pass over toolbars that the library attached: spies put on the
 * browser's windows before the library's procedures see what the browser's
 * own procedures receive, in order, and the browser's procedures come back.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "lifecycle/lifecycle.h"
#include "lifecycle_tests.h"

namespace {

using tpt::SENT;
using tpt::POSTED;

class DetachPass : public BrowserProcess {
  protected:
    /* Spies on the toolbar host and the address box, attaches the frame
     * and lets the layouts it asked for run. */
    void SpyAndAttach(HWND frame, HWND host, HWND comboBox)
    {
        tpt::SpyOn(host, {TP_DETACH_MESSAGE, WM_SIZE});
        tpt::SpyOn(comboBox, {TP_DETACH_MESSAGE});
        hostProc_ = (WNDPROC)GetWindowLongPtrA(host, GWLP_WNDPROC);
        comboProc_ = (WNDPROC)GetWindowLongPtrA(comboBox, GWLP_WNDPROC);
        TPShellHook(HSHELL_WINDOWCREATED, (WPARAM)frame, 0);
        tpt::PumpPending();
        ASSERT_NE(GetDlgItem(host, TP_ID_SEARCH_BUTTON), nullptr);
        ASSERT_NE(GetDlgItem(host, TP_ID_QUERY_BOX), nullptr);
        ASSERT_NE((WNDPROC)GetWindowLongPtrA(host, GWLP_WNDPROC), hostProc_);
        ASSERT_NE((WNDPROC)GetWindowLongPtrA(comboBox, GWLP_WNDPROC), comboProc_);
        tpt::SpyClear();
    }
    /* Nothing of the library is left on the host or its address box. */
    void ExpectGivenBack(HWND host, HWND comboBox)
    {
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(host, GWLP_WNDPROC), hostProc_);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(comboBox, GWLP_WNDPROC), comboProc_);
        EXPECT_EQ(GetPropA(host, TP_DEFPROC_PROPERTY), nullptr);
        EXPECT_EQ(GetPropA(comboBox, TP_DEFPROC_PROPERTY), nullptr);
        EXPECT_EQ(GetDlgItem(host, TP_ID_SEARCH_BUTTON), nullptr);
        EXPECT_EQ(GetDlgItem(host, TP_ID_QUERY_BOX), nullptr);
    }
    WNDPROC hostProc_ = nullptr;
    WNDPROC comboProc_ = nullptr;
};

} // namespace

/* The library's procedures take the detach messages; the browser's own
 * host procedure then gets WM_SIZE(0, 0) to lay its toolbar out without
 * the controls. A second pass finds nothing of the library: only the
 * extended combo box's own combo box is sent the message again, which now
 * goes to the browser's procedure. */
TEST_F(DetachPass, ExtendedComboBoxHostAttachedByTheLibrary)
{
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    SpyAndAttach(ie.frame, ie.host, ie.comboBox);
    BrowserEnumProc(ie.frame, PASS_DETACH);
    tpt::ExpectSequence({{WM_SIZE, SENT, ie.host, true, 0, 0}}, "first detach pass");
    ExpectGivenBack(ie.host, ie.comboBox);

    tpt::SpyClear();
    BrowserEnumProc(ie.frame, PASS_DETACH);
    tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ie.comboBox, true, 0, 0}},
                        "second detach pass");
    ExpectGivenBack(ie.host, ie.comboBox);
}

TEST_F(DetachPass, DialogHostAttachedByTheLibrary)
{
    NetscapeTree ns = MakeNetscapeTree();
    Keep(ns.frame);
    SpyAndAttach(ns.frame, ns.host, ns.comboBox);
    BrowserEnumProc(ns.frame, PASS_DETACH);
    tpt::ExpectSequence({{WM_SIZE, SENT, ns.host, true, 0, 0}}, "first detach pass");
    ExpectGivenBack(ns.host, ns.comboBox);

    tpt::SpyClear();
    BrowserEnumProc(ns.frame, PASS_DETACH);
    tpt::ExpectSequence({}, "second detach pass");
}

/* A host that lost its search button keeps none of the library's
 * procedures once the pass is over. */
TEST_F(DetachPass, HostThatLostItsSearchButton)
{
    for (bool netscape : {false, true}) {
        IeTree ie = {};
        NetscapeTree ns = {};
        HWND frame, host, comboBox;
        if (netscape) {
            ns = MakeNetscapeTree();
            frame = ns.frame, host = ns.host, comboBox = ns.comboBox;
        } else {
            ie = MakeIeTree();
            frame = ie.frame, host = ie.host, comboBox = ie.comboBox;
        }
        Keep(frame);
        SpyAndAttach(frame, host, comboBox);
        DestroyWindow(GetDlgItem(host, TP_ID_SEARCH_BUTTON));
        tpt::SpyClear();
        BrowserEnumProc(frame, PASS_DETACH);
        tpt::ExpectSequence({{WM_SIZE, SENT, host, true, 0, 0}},
                            netscape ? "dialog host" : "extended combo box");
        ExpectGivenBack(host, comboBox);
    }
}

namespace {

/* A browser thread of this process: it builds a Netscape tree, lets the
 * library attach it, and then stops reading messages until the test sets
 * the hold event; released, it reads what waits in its queue. */
struct BlockedBrowser {
    HANDLE ready;        /* set once the tree is attached */
    HANDLE hold;         /* held by the test; the thread waits on it */
    HANDLE released;     /* set when the thread's wait has ended */
    NetscapeTree tree;
    WNDPROC hostProc;    /* the browser's own procedures */
    WNDPROC comboProc;
    bool restored;       /* its own procedures came back after release */
};

/* Longer than the test waits for the pass, so a pass that waits for the
 * blocked thread is seen as one. */
const DWORD kHoldMs = 20000;

DWORD WINAPI RunBlockedBrowser(LPVOID param)
{
    BlockedBrowser *b = (BlockedBrowser *)param;
    b->tree = MakeNetscapeTree();
    tpt::SpyOn(b->tree.host, {TP_DETACH_MESSAGE, WM_SIZE});
    tpt::SpyOn(b->tree.comboBox, {TP_DETACH_MESSAGE});
    b->hostProc = (WNDPROC)GetWindowLongPtrA(b->tree.host, GWLP_WNDPROC);
    b->comboProc = (WNDPROC)GetWindowLongPtrA(b->tree.comboBox, GWLP_WNDPROC);
    TPShellHook(HSHELL_WINDOWCREATED, (WPARAM)b->tree.frame, 0);
    tpt::PumpPending();
    SetEvent(b->ready);

    WaitForSingleObject(b->hold, kHoldMs);
    SetEvent(b->released);
    HWND host = b->tree.host, comboBox = b->tree.comboBox;
    b->restored = tpt::PumpUntil(
        [b, host, comboBox] {
            return (WNDPROC)GetWindowLongPtrA(host, GWLP_WNDPROC) == b->hostProc &&
                   (WNDPROC)GetWindowLongPtrA(comboBox, GWLP_WNDPROC) == b->comboProc;
        },
        5000);
    tpt::PumpPending();
    DestroyWindow(b->tree.frame);
    return 0;
}

} // namespace

/* One browser thread stops answering during the pass while another (this
 * one) answers: the pass does not wait for the first beyond a moment, and
 * restores the second as before, its WM_SIZE sent. The blocked thread finds
 * the same messages posted, in the same order, when it reads its queue
 * again, and gets its own procedures back. */
TEST_F(DetachPass, BrowserThreadThatDoesNotAnswer)
{
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    SpyAndAttach(ie.frame, ie.host, ie.comboBox);

    BlockedBrowser blocked = {};
    blocked.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    blocked.hold = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    blocked.released = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, RunBlockedBrowser, &blocked, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(blocked.ready, 10000), WAIT_OBJECT_0);
    ASSERT_NE(GetPropA(blocked.tree.host, TP_DEFPROC_PROPERTY), nullptr);
    tpt::SpyClear();

    /* The blocked frame's descendants are walked as BrowserEnumProc walks a
     * browser's: recognising it here would read its title, which between
     * two threads of one process is a WM_GETTEXT sent to the blocked one
     * (from the host program, a browser's title is read without a message). */
    BeginDetachPass();
    EnumChildWindows(blocked.tree.frame, ToolbarEnumProc, PASS_DETACH);
    BrowserEnumProc(ie.frame, PASS_DETACH);
    EndDetachPass();
    EXPECT_EQ(WaitForSingleObject(blocked.released, 0), (DWORD)WAIT_TIMEOUT)
        << "the pass waited until the blocked thread gave up";
    /* Nothing has reached the blocked browser yet. */
    EXPECT_NE(GetPropA(blocked.tree.host, TP_DEFPROC_PROPERTY), nullptr);
    tpt::ExpectSequence({{WM_SIZE, SENT, ie.host, true, 0, 0}}, "during the pass");
    ExpectGivenBack(ie.host, ie.comboBox);

    tpt::SpyClear();
    SetEvent(blocked.hold);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(blocked.restored);
    tpt::ExpectSequence({{WM_SIZE, POSTED, blocked.tree.host, true, 0, 0}},
                        "after the blocked thread reads its queue");
    CloseHandle(thread);
    for (HANDLE event : {blocked.ready, blocked.hold, blocked.released})
        CloseHandle(event);
}

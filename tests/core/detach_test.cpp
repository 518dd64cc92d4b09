/*
 * The detach pass over toolbars that the library attached: spies put on the
 * browser's windows before the library's procedures see what the browser's
 * own procedures receive, in order, and the browser's procedures come back.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "core/core.h"
#include "core_tests.h"

namespace {

using tpt::SENT;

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

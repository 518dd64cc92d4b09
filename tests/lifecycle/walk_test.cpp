/*
 * The window walks: the detach pass over both kinds of toolbar host, what it
 * sends and in which order, and what the walks leave alone.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "lifecycle/lifecycle.h"
#include "lifecycle_tests.h"

namespace {

using tpt::ANY;
using tpt::SENT;

/* Stand-ins for the library's two controls, so the walk meets a host that
 * holds them without the toolbar code having made them. */
void AddControlStandIns(HWND host, bool button, bool queryBox)
{
    if (button)
        CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, host,
                        (HMENU)TP_ID_SEARCH_BUTTON, GetModuleHandleA(nullptr), nullptr);
    if (queryBox)
        CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 10, 10, host, (HMENU)TP_ID_QUERY_BOX,
                        GetModuleHandleA(nullptr), nullptr);
}

const std::vector<UINT> kWatched = {TP_DETACH_MESSAGE, WM_SIZE};

class Walk : public ::testing::Test {
  protected:
    void SetUp() override
    {
        tpt::ResetLibraryState();
        tpt::SpyClear();
    }
    void TearDown() override
    {
        for (HWND w : marked_)
            if (IsWindow(w))
                RemovePropA(w, TP_DEFPROC_PROPERTY);
        for (HWND w : frames_)
            DestroyWindow(w);
        tpt::SpyClear();
    }
    /* A property of the library's, as the subclassing leaves it; the walk
     * only asks whether it is there. */
    void MarkSubclassed(HWND w)
    {
        SetPropA(w, TP_DEFPROC_PROPERTY, (HANDLE)1);
        marked_.push_back(w);
    }
    std::vector<HWND> frames_;
    std::vector<HWND> marked_;
};

} // namespace

/* An extended combo box with both controls: the host is sent the detach
 * message and then WM_SIZE(0, 0); its combo box the detach message. */
TEST_F(Walk, DetachPassOverAnExtendedComboBoxHost)
{
    IeTree ie = MakeIeTree();
    frames_.push_back(ie.frame);
    AddControlStandIns(ie.host, true, true);
    tpt::SpyOn(ie.host, kWatched);
    tpt::SpyOn(ie.comboBox, {TP_DETACH_MESSAGE});
    BrowserEnumProc(ie.frame, PASS_DETACH);
    tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ie.host, true, 0, 0},
                         {WM_SIZE, SENT, ie.host, true, 0, 0},
                         {TP_DETACH_MESSAGE, SENT, ie.comboBox, true, 0, 0}},
                        "extended combo box with both controls");
}

/* The combo box of an extended combo box that was never attached is sent
 * the detach message all the same; the host itself nothing. */
TEST_F(Walk, DetachPassOverAnUnattachedExtendedComboBox)
{
    IeTree ie = MakeIeTree();
    frames_.push_back(ie.frame);
    tpt::SpyOn(ie.host, kWatched);
    tpt::SpyOn(ie.comboBox, {TP_DETACH_MESSAGE});
    BrowserEnumProc(ie.frame, PASS_DETACH);
    tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ie.comboBox, true, 0, 0}},
                        "extended combo box never attached");
}

/* A "#32770" host with both controls and a subclassed address box. */
TEST_F(Walk, DetachPassOverADialogHost)
{
    NetscapeTree ns = MakeNetscapeTree();
    frames_.push_back(ns.frame);
    AddControlStandIns(ns.host, true, true);
    MarkSubclassed(ns.comboBox);
    tpt::SpyOn(ns.host, kWatched);
    tpt::SpyOn(ns.comboBox, {TP_DETACH_MESSAGE});
    BrowserEnumProc(ns.frame, PASS_DETACH);
    tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ns.host, true, 0, 0},
                         {WM_SIZE, SENT, ns.host, true, 0, 0},
                         {TP_DETACH_MESSAGE, SENT, ns.comboBox, true, 0, 0}},
                        "dialog host with both controls");
}

/* A host with one control that the library never subclassed is left alone,
 * and so is a dialog's combo box without the property. */
TEST_F(Walk, HostWithOneControlAndNoProcedureOfTheLibrary)
{
    for (bool button : {true, false}) {
        NetscapeTree ns = MakeNetscapeTree();
        frames_.push_back(ns.frame);
        AddControlStandIns(ns.host, button, !button);
        tpt::SpyOn(ns.host, kWatched);
        tpt::SpyOn(ns.comboBox, {TP_DETACH_MESSAGE});
        tpt::SpyClear();
        BrowserEnumProc(ns.frame, PASS_DETACH);
        tpt::ExpectSequence({}, button ? "only the search button" : "only the query box");
    }
}

/* A host that still carries the library's procedure after losing one of
 * its controls is detached, so it keeps nothing of the library. */
TEST_F(Walk, SubclassedHostThatLostAControlIsDetached)
{
    for (bool button : {true, false}) {
        NetscapeTree ns = MakeNetscapeTree();
        frames_.push_back(ns.frame);
        AddControlStandIns(ns.host, button, !button);
        MarkSubclassed(ns.host);
        tpt::SpyOn(ns.host, kWatched);
        tpt::SpyClear();
        BrowserEnumProc(ns.frame, PASS_DETACH);
        tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ns.host, true, 0, 0},
                             {WM_SIZE, SENT, ns.host, true, 0, 0}},
                            button ? "kept the search button" : "kept the query box");
    }
}

/* A control of the library's whose host was never subclassed still gets
 * the detach message, so it gives back its own procedure. */
TEST_F(Walk, LeftoverControlOfAnUnsubclassedHostIsDetached)
{
    NetscapeTree ns = MakeNetscapeTree();
    frames_.push_back(ns.frame);
    AddControlStandIns(ns.host, false, true);
    HWND queryBox = GetDlgItem(ns.host, TP_ID_QUERY_BOX);
    MarkSubclassed(queryBox);
    tpt::SpyOn(ns.host, kWatched);
    tpt::SpyOn(queryBox, {TP_DETACH_MESSAGE});
    BrowserEnumProc(ns.frame, PASS_DETACH);
    tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, queryBox, true, 0, 0}}, "leftover query box");
}

/* Only the two modes do anything: others send nothing and create nothing. */
TEST_F(Walk, OtherModesDoNothing)
{
    for (LPARAM mode : {(LPARAM)2, (LPARAM)-1, (LPARAM)0x10000}) {
        IeTree ie = MakeIeTree();
        NetscapeTree ns = MakeNetscapeTree();
        frames_.push_back(ie.frame);
        frames_.push_back(ns.frame);
        AddControlStandIns(ie.host, true, true);
        AddControlStandIns(ns.host, true, true);
        MarkSubclassed(ns.comboBox);
        for (HWND w : {ie.host, ie.comboBox, ns.host, ns.comboBox})
            tpt::SpyOn(w, kWatched);
        tpt::SpyClear();
        EnumChildWindows(ie.frame, ToolbarEnumProc, mode);
        EnumChildWindows(ns.frame, ToolbarEnumProc, mode);
        BrowserEnumProc(ie.frame, mode);
        tpt::ExpectSequence({}, "mode other than attach or detach");
        EXPECT_EQ(CountDescendantsWithId(ie.frame, TP_ID_SEARCH_BUTTON), 1);
        EXPECT_EQ(CountDescendantsWithId(ns.frame, TP_ID_QUERY_BOX), 1);
        EXPECT_EQ(lifecycleState.libraryPinned, 0);
    }
}

/* The uninstall walks browser windows whole; in any other window (a title
 * can stop looking like a browser's) only what carries the library's
 * procedure is detached. */
TEST_F(Walk, BrowserEnumProcChoosesTheWindowsToWalk)
{
    struct Case {
        const char *title;
        bool subclassed;
        LPARAM mode;
        bool detached;
    } cases[] = {
        {"Netscape - [Welcome]", false, PASS_DETACH, true},
        {"Calculator", false, PASS_DETACH, false},
        {"Calculator", true, PASS_DETACH, true},
        {"Calculator", true, PASS_ATTACH, false},
    };
    for (const Case &c : cases) {
        NetscapeTree ns = MakeNetscapeTree(c.title);
        frames_.push_back(ns.frame);
        AddControlStandIns(ns.host, true, true);
        if (c.subclassed)
            MarkSubclassed(ns.host);
        tpt::SpyOn(ns.host, kWatched);
        tpt::SpyOn(ns.comboBox, {TP_DETACH_MESSAGE});
        tpt::SpyClear();
        EXPECT_TRUE(BrowserEnumProc(ns.frame, c.mode));
        if (c.detached)
            tpt::ExpectSequence({{TP_DETACH_MESSAGE, SENT, ns.host, true, 0, 0},
                                 {WM_SIZE, SENT, ns.host, true, 0, 0}},
                                c.title);
        else
            tpt::ExpectSequence({}, c.title);
    }
}

/* Both walks always go on to the end. */
TEST_F(Walk, EnumProcsNeverStopTheEnumeration)
{
    IeTree ie = MakeIeTree();
    frames_.push_back(ie.frame);
    HWND plain = tpt::MakeWindow("TpPlain", "Calculator");
    frames_.push_back(plain);
    for (LPARAM mode : {(LPARAM)PASS_ATTACH, (LPARAM)PASS_DETACH, (LPARAM)7}) {
        EXPECT_TRUE(ToolbarEnumProc(ie.comboBox, mode));
        EXPECT_TRUE(ToolbarEnumProc(plain, mode));
        EXPECT_TRUE(BrowserEnumProc(plain, mode));
    }
}

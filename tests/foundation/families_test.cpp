/*
 * The browser family records and their look-ups: every family has a kind
 * of its own, a toolbar host class that finds it, and a tail; a window of
 * any other class is no family's host.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "support.h"

TEST(BrowserFamilies, EachKindAndHostClassFindsItsOwnRecord)
{
    std::set<int> kinds;
    std::set<std::string> hostClasses;
    for (const BrowserFamily &family : kBrowserFamilies) {
        EXPECT_TRUE(kinds.insert(family.kind).second) << "kind " << family.kind << " twice";
        EXPECT_TRUE(hostClasses.insert(family.hostClass).second) << family.hostClass;
        EXPECT_EQ(FamilyOfKind(family.kind), &family);
        EXPECT_TRUE(family.tailPref == PREF_IE_SVX || family.tailPref == PREF_NS_SVX)
            << "kind " << family.kind;
        /* A family is recognised by at least one frame class or title rule. */
        EXPECT_TRUE(family.frameClasses[0] || family.titlePrefixes[0] || family.titleSuffix)
            << "kind " << family.kind;

        HWND host = CreateWindowExA(0, family.hostClass, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
        if (!host) {
            /* A class of the common controls is registered once they load. */
            INITCOMMONCONTROLSEX init = {sizeof init, ICC_USEREX_CLASSES};
            InitCommonControlsEx(&init);
            host = CreateWindowExA(0, family.hostClass, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, nullptr, nullptr);
        }
        ASSERT_NE(host, nullptr) << family.hostClass;
        EXPECT_EQ(FamilyOfHost(host), &family) << family.hostClass;
        EXPECT_EQ(HostIsComboEx(host), family.hostIsComboEx) << family.hostClass;
        DestroyWindow(host);
    }
    EXPECT_EQ(kinds.count(TP_BROWSER_BY_CLASS), 1u);
    EXPECT_EQ(kinds.count(TP_BROWSER_BY_TITLE), 1u);
}

TEST(BrowserFamilies, OtherWindowsAreNoFamilysHost)
{
    HWND plain = tpt::MakeWindow("TpPlain", "Netscape");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(FamilyOfHost(plain), nullptr);
    EXPECT_FALSE(HostIsComboEx(plain));
    DestroyWindow(plain);
    /* A kind no family has (0: nothing recognised yet) reads the last
     * family's tail, as the title-recognised browsers always have. */
    EXPECT_EQ(FamilyOfKind(0), &kBrowserFamilies[TP_BROWSER_FAMILIES - 1]);
}

/*
 * The browser family records and their look-ups: every family has a kind
 * of its own, a toolbar host class that finds it, an address box, a way in
 * and a tail; a window of any other class is no family's host.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "support.h"

TEST(BrowserFamilies, EachKindAndHostClassFindsItsOwnRecord)
{
    std::set<int> kinds;
    std::set<std::string> hostClasses;
    for (const BrowserFamily *const *entry = kBrowserFamilies; *entry; entry++) {
        const BrowserFamily &family = **entry;
        EXPECT_TRUE(kinds.insert(family.kind).second) << "kind " << family.kind << " twice";
        EXPECT_TRUE(hostClasses.insert(family.hostClass).second) << family.hostClass;
        EXPECT_EQ(FamilyOfKind(family.kind), &family);
        EXPECT_NE(family.kind, 0) << "0 is the kind of nothing recognised yet";
        /* The tail is a preference of the table, kept in the preferences
         * section. */
        ASSERT_TRUE(family.tailPref >= 0 && family.tailPref < PREF_COUNT) << family.kind;
        EXPECT_TRUE(kPreferences[family.tailPref].counted) << "kind " << family.kind;
        ASSERT_NE(family.addressClass, nullptr) << "kind " << family.kind;
        EXPECT_TRUE(family.handIn == HAND_IN_TO_HOST || family.handIn == HAND_IN_TO_ADDRESS_BOX)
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
        EXPECT_EQ(HostTraits(host), family.hostTraits) << family.hostClass;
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
    EXPECT_EQ(HostTraits(plain), 0);
    DestroyWindow(plain);
    /* A kind no family has (0: nothing recognised yet) reads as a browser
     * recognised by title, whatever the table's order. */
    EXPECT_EQ(FamilyOfKind(0), &kNavigatorFamily);
    EXPECT_EQ(FamilyOfKind(99), &kNavigatorFamily);
}

/*
 * The library state's load-time values, and the shared section that holds
 * the host window.
 */
#include <gtest/gtest.h>
#include "support.h"

TEST(LibraryState, HoldsTheLoadTimeValues)
{
    const LibraryState &s = kInitialLibraryState;
    EXPECT_EQ(s.hooksInitialised, 0);
    EXPECT_EQ(s.libraryModule, nullptr);
    EXPECT_EQ(s.hookHandle, nullptr);
    EXPECT_EQ(s.platformId, 0);
    EXPECT_EQ(s.newShellFlag, 0);
    EXPECT_EQ(s.browserKind, 1);
    EXPECT_EQ(s.attachCount, 0);
    EXPECT_EQ(s.searchMenu, nullptr);
    EXPECT_EQ(s.logoBitmap, nullptr);
    EXPECT_EQ(s.currentSearch, nullptr);
    EXPECT_EQ(s.saveSetting, 0);
    EXPECT_EQ(s.mainMenuList, nullptr);
    EXPECT_EQ(s.collectionsList, nullptr);
    EXPECT_EQ(s.savedSearchMenu, nullptr);
    EXPECT_EQ(s.savedSearchAnchor, nullptr);
    EXPECT_EQ(s.editingItem, nullptr);
    EXPECT_EQ(s.commandIdCounter, 0);
    for (MenuItem *slot : s.commandTable)
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(s.tooltipWindow, nullptr);
    EXPECT_EQ(s.relayoutEnabled, 1);
    EXPECT_EQ(s.rightGap, 54);
    EXPECT_EQ(s.ButtonWidth, 70);
    EXPECT_STREQ(s.appendString, "&sv=I2");
    EXPECT_STREQ(s.logoResourceName, "TP_LOGO");
    EXPECT_STREQ(s.productName, "Kestrava Tarnpoint");
    EXPECT_STREQ(s.DefaultURL, "");
    EXPECT_EQ(s.defaultType, 0);
    EXPECT_EQ(s.searchKey, 'K');
    EXPECT_EQ(s.searchKeyModifiers, TP_KEY_CTRL);
    for (const KeyWatch &watch : s.keyWatches) {
        EXPECT_EQ(watch.threadId, 0u);
        EXPECT_EQ(watch.hook, nullptr);
    }
    EXPECT_STREQ(s.savedSearchesPath, "");
    EXPECT_STREQ(s.savedSearchesSection, "");
    EXPECT_STREQ(s.addAppendPath, "");
    EXPECT_STREQ(s.addMenuItemsSection, "");
    EXPECT_STREQ(s.appendServiceSection, "");
    EXPECT_STREQ(s.titleBuffer, "");
    EXPECT_EQ(s.census.buttons + s.census.comboBoxes + s.census.comboEdits + s.census.statics +
                  s.census.others + s.census.reject + s.census.exciteSeen,
              0);
}

/* The built library carries the host window in a section of its own that
 * every process shares. */
TEST(LibraryState, HostWindowLivesInASharedSection)
{
    HMODULE dll = LoadLibraryExA(TP_MODULE_NAME, nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(dll, nullptr);
    const BYTE *base = (const BYTE *)((ULONG_PTR)dll & ~(ULONG_PTR)3);
    const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)base;
    const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(nt);
    const IMAGE_SECTION_HEADER *found = nullptr;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; i++) {
        if (memcmp(section[i].Name, ".TPSEC", 7) == 0)
            found = &section[i];
    }
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->Characteristics & IMAGE_SCN_MEM_SHARED, 0u);
    EXPECT_NE(found->Characteristics & IMAGE_SCN_MEM_WRITE, 0u);
    EXPECT_GE(found->Misc.VirtualSize, sizeof(HWND));
    FreeLibrary(dll);
}

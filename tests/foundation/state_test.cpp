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
    EXPECT_EQ(s.browserKind, 0) << "none recognised yet; read as 1";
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
    EXPECT_EQ(s.relayoutHeld, 0);
    for (const LayoutMemo &memo : s.layoutMemos) {
        EXPECT_EQ(memo.host, nullptr);
        EXPECT_EQ(memo.queued, 0);
    }
    EXPECT_EQ(s.rightGap, 0) << "every layout sets it before reading it";
    /* The settings fields are empty until the first settings load. */
    EXPECT_EQ(s.ButtonWidth, 0);
    EXPECT_STREQ(s.appendString, "");
    EXPECT_STREQ(s.logoResourceName, "");
    EXPECT_STREQ(s.productName, "");
    EXPECT_STREQ(s.DefaultURL, "");
    EXPECT_EQ(s.defaultType, 0);
    EXPECT_EQ(s.searchKey, 0);
    EXPECT_EQ(s.searchKeyModifiers, 0);
    for (const BrowserThread &thread : s.threads) {
        EXPECT_EQ(thread.threadId, 0u);
        EXPECT_EQ(thread.keyHook, nullptr);
        EXPECT_EQ(thread.tooltip, nullptr);
    }
    EXPECT_STREQ(s.savedSearchesPath, "");
    EXPECT_STREQ(s.savedSearchesSection, "");
    EXPECT_STREQ(s.addAppendPath, "");
    EXPECT_STREQ(s.addMenuItemsSection, "");
    EXPECT_STREQ(s.appendServiceSection, "");
    /* Every byte is zero, so the record takes no room in the library's
     * file; a field given a value here would bring the 4 KB back. */
    const unsigned char *bytes = (const unsigned char *)&s;
    size_t nonZero = 0;
    for (size_t i = 0; i < sizeof s; i++)
        nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
}

/* The values the settings hold from a process's first settings load on,
 * before any file is read. */
TEST(LibraryState, DefaultSettings)
{
    LibraryState saved = lib;
    lib = kInitialLibraryState;
    ApplyDefaultSettings();
    EXPECT_EQ(lib.browserKind, TP_BROWSER_BY_CLASS);
    EXPECT_EQ(lib.ButtonWidth, 70);
    EXPECT_STREQ(lib.appendString, "&sv=I2");
    EXPECT_STREQ(lib.logoResourceName, "TP_LOGO");
    EXPECT_STREQ(lib.productName, "Kestrava Tarnpoint");
    EXPECT_STREQ(lib.DefaultURL, "");
    EXPECT_EQ(lib.searchKey, 'K');
    EXPECT_EQ(lib.searchKeyModifiers, TP_KEY_CTRL);
    /* A browser already recognised keeps its kind. */
    lib.browserKind = TP_BROWSER_BY_TITLE;
    ApplyDefaultSettings();
    EXPECT_EQ(lib.browserKind, TP_BROWSER_BY_TITLE);
    lib = saved;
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

/*
 * The load-time values of every layer's record of the library state, and
 * the shared section that holds the host window.
 */
#include <gtest/gtest.h>
#include "support.h"

/* Every byte of a record is zero, so it takes no room in the library's
 * file; a field given a value there would bring its kilobytes back. */
template <class Record> size_t NonZeroBytes(const Record &record)
{
    const unsigned char *bytes = (const unsigned char *)&record;
    size_t nonZero = 0;
    for (size_t i = 0; i < sizeof record; i++)
        nonZero += bytes[i] != 0;
    return nonZero;
}

TEST(LibraryState, HoldsTheLoadTimeValues)
{
    EXPECT_EQ(NonZeroBytes(kInitialFoundationState), 0u);
    EXPECT_EQ(NonZeroBytes(kInitialConfigState), 0u);
    EXPECT_EQ(NonZeroBytes(kInitialMenuState), 0u);
    EXPECT_EQ(NonZeroBytes(kInitialToolbarState), 0u);
    EXPECT_EQ(NonZeroBytes(kInitialLifecycleState), 0u);
    /* What the zeros mean. */
    EXPECT_EQ(kInitialFoundationState.browserKind, 0) << "none recognised yet; read as 1";
    EXPECT_EQ(kInitialFoundationState.threads[0].threadId, 0u) << "a free slot";
    EXPECT_EQ(kInitialLifecycleState.attachCount, 0);
    EXPECT_EQ(kInitialMenuState.currentSearch, nullptr);
    EXPECT_EQ(kInitialToolbarState.rightGap, 0) << "every layout sets it before reading it";
    /* The settings fields are empty until the first settings load. */
    EXPECT_EQ(kInitialConfigState.ButtonWidth, 0);
    EXPECT_STREQ(kInitialConfigState.productName, "");
}

/* The values the settings hold from a process's first settings load on,
 * before any file is read. */
TEST(LibraryState, DefaultSettings)
{
    ConfigState savedConfig = configState;
    FoundationState savedFoundation = foundationState;
    configState = kInitialConfigState;
    foundationState = kInitialFoundationState;
    ApplyDefaultSettings();
    EXPECT_EQ(foundationState.browserKind, TP_BROWSER_BY_CLASS);
    EXPECT_EQ(configState.ButtonWidth, 70);
    EXPECT_STREQ(configState.appendString, "&sv=I2");
    EXPECT_STREQ(configState.logoResourceName, "TP_LOGO");
    EXPECT_STREQ(configState.productName, "Kestrava Tarnpoint");
    EXPECT_STREQ(configState.DefaultURL, "");
    EXPECT_EQ(configState.searchKey, 'K');
    EXPECT_EQ(configState.searchKeyModifiers, TP_KEY_CTRL);
    /* A browser already recognised keeps its kind. */
    foundationState.browserKind = TP_BROWSER_BY_TITLE;
    ApplyDefaultSettings();
    EXPECT_EQ(foundationState.browserKind, TP_BROWSER_BY_TITLE);
    configState = savedConfig;
    foundationState = savedFoundation;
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

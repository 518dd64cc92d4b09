/*
 * The search button's logo as loaded from the library's own resources: a
 * 16-colour device-independent bitmap whose background entry shows the
 * button-face colour.
 */
#include <gtest/gtest.h>
#include "support.h"

namespace {

/* The standard 16-colour Windows palette, as red, green, blue. */
const BYTE kStandardPalette[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

class Logo : public ::testing::Test {
  protected:
    void SetUp() override
    {
        tpt::ResetLibraryState();
        dll_ = LoadLibraryA(TP_MODULE_NAME);
        ASSERT_NE(dll_, nullptr);
    }
    void TearDown() override
    {
        if (toolbarState.logoBitmap)
            DeleteObject(toolbarState.logoBitmap);
        tpt::ResetLibraryState();
        FreeLibrary(dll_);
    }
    HMODULE dll_ = nullptr;
};

} // namespace

TEST_F(Logo, DefaultLogoKeepsThePaletteAndTakesTheButtonFace)
{
    LoadLogoBitmap();
    ASSERT_NE(toolbarState.logoBitmap, nullptr);
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectA(toolbarState.logoBitmap, sizeof dib, &dib), (int)sizeof dib);
    EXPECT_EQ(dib.dsBm.bmWidth, 60);
    EXPECT_EQ(dib.dsBm.bmHeight, 12);
    EXPECT_EQ(dib.dsBmih.biBitCount, 4);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, toolbarState.logoBitmap);
    RGBQUAD table[16] = {};
    UINT entries = GetDIBColorTable(dc, 0, 16, table);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ASSERT_EQ(entries, 16u);
    for (int i = 0; i < 15; i++) {
        EXPECT_EQ(table[i].rgbRed, kStandardPalette[i][0]) << "entry " << i;
        EXPECT_EQ(table[i].rgbGreen, kStandardPalette[i][1]) << "entry " << i;
        EXPECT_EQ(table[i].rgbBlue, kStandardPalette[i][2]) << "entry " << i;
    }
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(table[15].rgbRed, GetRValue(face));
    EXPECT_EQ(table[15].rgbGreen, GetGValue(face));
    EXPECT_EQ(table[15].rgbBlue, GetBValue(face));
    EXPECT_EQ(table[15].rgbReserved, 0);
    /* The background is not white any more, whatever the window colour. */
    EXPECT_NE(RGB(table[15].rgbRed, table[15].rgbGreen, table[15].rgbBlue), RGB(255, 255, 255));
}

/* A name that names no bitmap of the library leaves the logo none, and a
 * later load with a good name succeeds. */
TEST_F(Logo, UnknownNameLeavesNoLogo)
{
    lstrcpyA(configState.logoResourceName, "NO_SUCH_LOGO");
    LoadLogoBitmap();
    EXPECT_EQ(toolbarState.logoBitmap, nullptr);
    lstrcpyA(configState.logoResourceName, "TP_LOGO");
    LoadLogoBitmap();
    EXPECT_NE(toolbarState.logoBitmap, nullptr);
}

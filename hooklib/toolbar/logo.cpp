/*
 * The search button's logo: a bitmap of the library's resources, loaded as
 * a device-independent bitmap whose background entry is then given the
 * button-face colour.
 */
#include "toolbar.h"

/* Loads the bitmap named by the logo resource name into the logo bitmap.
 * LR_LOADTRANSPARENT gives the colour-table entry of the first pixel the
 * window colour; the last entry of the table (15 for the 16-colour logos,
 * where their background is drawn) then takes the button-face colour, so
 * the logo sits on the button's own grey. A bitmap of more than 8 bits per
 * pixel has no colour table and is used as loaded. A name that names no
 * bitmap leaves the logo bitmap none; the next attach tries again. */
void LoadLogoBitmap(void)
{
    HMODULE module = LibraryResources();
    if (!module)
        return;
    HBITMAP bitmap = (HBITMAP)LoadImageA(module, configState.logoResourceName, IMAGE_BITMAP, 0, 0,
                                         LR_CREATEDIBSECTION | LR_LOADTRANSPARENT);
    if (!bitmap)
        return;

    DIBSECTION dib;
    ZeroBytes(&dib, sizeof dib);
    int bits = 0;
    if (GetObjectA(bitmap, sizeof dib, &dib) == (int)sizeof dib)
        bits = dib.dsBmih.biBitCount;
    if (bits >= 1 && bits <= 8) {
        HDC dc = CreateCompatibleDC(nullptr);
        if (dc) {
            HGDIOBJ previous = SelectObject(dc, bitmap);
            COLORREF face = GetSysColor(COLOR_BTNFACE);
            RGBQUAD entry;
            entry.rgbBlue = GetBValue(face);
            entry.rgbGreen = GetGValue(face);
            entry.rgbRed = GetRValue(face);
            entry.rgbReserved = 0;
            SetDIBColorTable(dc, (1u << bits) - 1, 1, &entry);
            SelectObject(dc, previous);
            DeleteDC(dc);
        }
    }
    toolbarState.logoBitmap = bitmap;
}

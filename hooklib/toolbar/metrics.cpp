/*
 * Measurements and moves for the layout: a window's rectangle in its
 * parent's coordinates, the query box's height from the toolbar's font, the
 * width of the button's caption, and moves that skip unchanged windows.
 */
#include "toolbar.h"

void RectInParent(HWND window, RECT *rect)
{
    SetRectEmpty(rect);
    if (!GetWindowRect(window, rect))
        return;
    MapWindowPoints(HWND_DESKTOP, GetParent(window), (POINT *)rect, 2);
}

void MoveIfChanged(HWND window, int x, int y, int width, int height, int show)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    RECT now;
    RectInParent(window, &now);
    /* The style, not IsWindowVisible: a toolbar that does not show yet
     * still gets its windows shown, to appear with it. */
    if (show && !(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE))
        flags |= SWP_SHOWWINDOW;
    else if (now.left == x && now.top == y && now.right - now.left == width &&
             now.bottom - now.top == height)
        flags = 0;
    if (flags)
        SetWindowPos(window, nullptr, x, y, width, height, flags);
    /* Hidden the way ShowWindow hides: a window that had the focus passes
     * it to its parent. Hiding a hidden window does nothing. */
    if (!show)
        ShowWindow(window, SW_HIDE);
}

/* The height of a font as a device context of the window reports it. */
static int FontHeight(HDC dc, HGDIOBJ font)
{
    TEXTMETRICA metrics;
    ZeroBytes(&metrics, sizeof metrics);
    SelectObject(dc, font);
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

int QueryBoxHeight(HWND queryBox, HFONT font, int height)
{
    HDC dc = GetDC(queryBox);
    if (!dc)
        return height;
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    int systemHeight = FontHeight(dc, GetStockObject(SYSTEM_FONT));
    int fontHeight = FontHeight(dc, font);
    SelectObject(dc, previous);
    ReleaseDC(queryBox, dc);

    height = fontHeight + (systemHeight < fontHeight ? systemHeight : fontHeight) / 2;
    if (foundationState.newShellFlag)
        height += 2 * GetSystemMetrics(SM_CYEDGE);
    return height;
}

int ButtonTextWidth(HWND button)
{
    /* A button that cannot be measured keeps the configured width. */
    HDC dc = GetDC(button);
    if (!dc)
        return configState.ButtonWidth;
    HFONT font = (HFONT)SendMessageA(button, WM_GETFONT, 0, 0);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    char caption[TP_TEXT_SIZE];
    caption[0] = '\0';
    GetWindowTextA(button, caption, sizeof caption);
    SIZE size;
    size.cx = 0;
    size.cy = 0;
    GetTextExtentPoint32A(dc, caption, TextLength(caption), &size);
    if (previous)
        SelectObject(dc, previous);
    ReleaseDC(button, dc);
    return size.cx + 20;
}

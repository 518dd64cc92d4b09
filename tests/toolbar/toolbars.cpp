/*
 * The toolbar hosts of the tests, built from real Win32 and common controls
 * windows, and the fixture that cleans up after each test.
 */
#include "toolbars.h"
#include <map>

namespace tbt {

HWND MakeFrame(int width, int height)
{
    HWND frame = tpt::MakeWindow("TpTestFrame", "Frame", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 0,
                                 width, height);
    EXPECT_NE(frame, nullptr);
    return frame;
}

HWND MakeDialogHost(HWND parent, int x, int y, int width, int height)
{
    HWND host = CreateWindowExA(0, "#32770", "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(host, nullptr);
    return host;
}

HWND AddAddressBox(HWND host, int x, int y, int width, bool visible)
{
    HWND box = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL |
                                   (visible ? WS_VISIBLE : 0),
                               x, y, width, 200, host, (HMENU)1001, GetModuleHandleA(nullptr),
                               nullptr);
    EXPECT_NE(box, nullptr);
    return box;
}

HWND AddStatic(HWND host, int x, int y, int width, const char *text)
{
    return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE, x, y, width, 20, host,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND AddButton(HWND host, int x, int y, int width, int height, const char *text, bool visible)
{
    return CreateWindowExA(0, "Button", text, WS_CHILD | (visible ? WS_VISIBLE : 0), x, y, width,
                           height, host, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The ComboBoxEx class must be registered through InitCommonControlsEx before CreateWindowExA can
// make a WC_COMBOBOXEXA window.
HWND MakeExtendedHost(HWND parent, int x, int y, int width)
{
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&init);
    HWND host = CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, x, y,
                                width, 200, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(host, nullptr);
    return host;
}

HWND InnerCombo(HWND extendedHost)
{
    return (HWND)SendMessageA(extendedHost, CBEM_GETCOMBOCONTROL, 0, 0);
}

// This returns the combo box's first child: an "Edit" for CBS_DROPDOWN, and null for a
// CBS_DROPDOWNLIST box, which has no edit.
HWND InnerEdit(HWND combo)
{
    return GetWindow(combo, GW_CHILD);
}

HWND MakeChild(const char *className, HWND parent, int x, int y, int width, int height)
{
    return tpt::MakeWindow(className, "", WS_CHILD | WS_VISIBLE, parent, 0, x, y, width, height);
}

// NewMenuItem fills item through its out-pointer. On failure a test failure is recorded and null
// is returned, and the caller has nothing to free.
MenuItem *MakeSearch(int kind, const char *prefix, const char *suffix)
{
    MenuItem *item = nullptr;
    NewMenuItem(&item);
    EXPECT_NE(item, nullptr);
    if (!item)
        return nullptr;
    item->kind = kind;
    TextCopy(item->url, prefix, TP_TEXT_SIZE);
    TextCopy(item->suffix, suffix, TP_TEXT_SIZE);
    return item;
}

RECT Where(HWND window)
{
    RECT rect;
    RectInParent(window, &rect);
    return rect;
}

int WidthOf(HWND window)
{
    RECT r = Where(window);
    return r.right - r.left;
}

int HeightOf(HWND window)
{
    RECT r = Where(window);
    return r.bottom - r.top;
}

// A negative height asks GDI for the character height, not the cell height. Fonts are cached per
// height and never deleted, so every call with the same height returns the same handle.
HFONT TestFont(int height)
{
    static std::map<int, HFONT> fonts;
    HFONT &font = fonts[height];
    if (!font)
        font = CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                           "Tahoma");
    return font;
}

HWND ThreadTooltip()
{
    for (const BrowserThread &thread : foundationState.threads)
        if (thread.threadId == GetCurrentThreadId())
            return thread.tooltip;
    return nullptr;
}

void Hover(HWND button)
{
    SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
}

// The comparison adds 1 for each logged entry with the given message.
int CountLogged(UINT message)
{
    int n = 0;
    for (const tpt::SpyMessage &m : tpt::SpyLog())
        n += m.message == message;
    return n;
}

void ToolbarTest::SetUp()
{
    tpt::ResetLibraryState();
    tpt::SpyClear();
}

// Windows are destroyed in the reverse order Keep received them, and IsWindow skips any that are
// already gone, such as those a test destroyed itself. A null that Keep recorded is skipped the
// same way. Pumping after the frees drains messages posted during the test so they don't reach the
// next one; the spy log it fills is then cleared, and the library's state is reset last.
void ToolbarTest::TearDown()
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (IsWindow(*it))
            DestroyWindow(*it);
    windows_.clear();
    for (MenuItem *item : items_)
        FreeMenuItem(item);
    items_.clear();
    tpt::PumpPending();
    tpt::SpyClear();
    tpt::ResetLibraryState();
}

HWND ToolbarTest::Keep(HWND window)
{
    EXPECT_NE(window, nullptr);
    windows_.push_back(window);
    return window;
}

MenuItem *ToolbarTest::Search(int kind, const char *prefix, const char *suffix)
{
    MenuItem *item = MakeSearch(kind, prefix, suffix);
    if (item)
        items_.push_back(item);
    return item;
}

// Only the frame is kept, so the host and its children go when the frame is destroyed. With the
// defaults, width 600 and x 0, the frame is 700 wide, leaving 100 pixels to the right of the host.
Toolbar ToolbarTest::Dialog(int width, int x, int addressWidth)
{
    Toolbar bar;
    bar.frame = Keep(MakeFrame(x + width + 100));
    bar.host = MakeDialogHost(bar.frame, x, 0, width);
    AddStatic(bar.host, 0, 10, 50);
    bar.address = AddAddressBox(bar.host, 60, 8, addressWidth);
    bar.edit = InnerEdit(bar.address);
    EXPECT_TRUE(bar.edit && IsWindowClass(bar.edit, "Edit"));
    return bar;
}

// The nesting is frame, an optional "Worker", a "TpBand" at (10, 0), then the extended host. With
// the default width 400, the frame is 500 wide, the worker 450 and the band 420.
Toolbar ToolbarTest::Extended(int width, bool worker)
{
    Toolbar bar;
    bar.frame = Keep(MakeFrame(width + 100));
    HWND outer = worker ? MakeChild("Worker", bar.frame, 0, 0, width + 50, 80) : bar.frame;
    HWND band = MakeChild("TpBand", outer, 10, 0, width + 20, 60);
    bar.host = MakeExtendedHost(band, 0, 0, width);
    bar.address = InnerCombo(bar.host);
    bar.edit = InnerEdit(bar.address);
    EXPECT_TRUE(bar.address && IsWindowClass(bar.address, "ComboBox"));
    EXPECT_TRUE(bar.edit && IsWindowClass(bar.edit, "Edit"));
    return bar;
}

// Attach runs in a fixed order: the controls are created, then laid out, then the host is
// subclassed. The button and query box are looked up by ID only afterwards, because before
// CreateSearchControls they don't exist.
void ToolbarTest::Attach(Toolbar *bar, bool hostProc)
{
    CreateSearchControls(bar->host);
    LayoutToolbar(bar->host);
    if (hostProc)
        SubclassWindow(bar->host, WindowProc);
    bar->button = GetDlgItem(bar->host, TP_ID_SEARCH_BUTTON);
    bar->query = GetDlgItem(bar->host, TP_ID_QUERY_BOX);
}

// The library's procedure is taken off first so the spy subclasses the control's own procedure.
// Subclassing again then puts the library's procedure on top, so the spy sees only what the
// library passes on.
void ToolbarTest::SpyBeneath(HWND control, WNDPROC libraryProc, const std::vector<UINT> &watch)
{
    RestoreWindowProc(control);
    tpt::SpyOn(control, watch);
    SubclassWindow(control, libraryProc);
}

} // namespace tbt

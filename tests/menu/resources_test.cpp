/*
 * The library's dialog templates, read back from the built DLL: caption,
 * size, font and every control with its id, class, text, style and place,
 * in tab order; and the icon and the further logo they come with.
 */
#include "menufixture.h"
#include "resources/resource.h"

namespace {

// One dialog item as read from a template; positions and sizes are in dialog units.
struct Control {
    int id;
    std::string className;
    std::string text;
    DWORD style;
    int x, y, w, h;
    // All eight fields count, so a changed place, style or text fails the vector comparison.
    bool operator==(const Control &o) const
    {
        return id == o.id && className == o.className && text == o.text && style == o.style &&
               x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

// Lets gtest print a mismatching control, with its style in hex for comparing bits.
std::ostream &operator<<(std::ostream &out, const Control &c)
{
    return out << "{" << c.id << ", " << c.className << ", \"" << c.text << "\", 0x" << std::hex
               << c.style << std::dec << ", " << c.x << "," << c.y << "," << c.w << "," << c.h
               << "}";
}

// Filled by ReadDialog. The controls are kept in template order, which is the dialog's tab order.
struct Dialog {
    DWORD style;
    std::string caption;
    int w, h;
    int pointSize;
    std::string font;
    std::vector<Control> controls;
};

/* Reads a name or ordinal field of a template; ordinals of the predefined
 * classes are given their names. */
const WORD *ReadField(const WORD *p, std::string *out, bool isClass)
{
    // These are the predefined class ordinals 0x80 to 0x85, in order, indexed by ordinal minus
    // 0x80.
    static const char *kAtoms[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR",
                                   "COMBOBOX"};
    out->clear();
    // The 0xFFFF marker is followed by one ordinal word, so two words are consumed. Otherwise a
    // zero-ended UTF-16 string is read, with each WORD narrowed to char so only ASCII survives. An
    // empty field is a single 0 and yields "".
    if (*p == 0xFFFF) {
        WORD ordinal = p[1];
        if (isClass && ordinal >= 0x80 && ordinal <= 0x85)
            *out = kAtoms[ordinal - 0x80];
        else
            *out = "#" + std::to_string(ordinal);
        return p + 2;
    }
    while (*p)
        *out += (char)*p++;
    // Class names are upper-cased so "Button" and ordinal 0x80 both compare as "BUTTON".
    if (isClass)
        for (char &c : *out)
            c = (char)toupper((unsigned char)c);
    return p + 1;
}

const WORD *AlignDword(const WORD *p, const void *base)
{
    // Rounds the offset from the start of the resource up to a multiple of 4: 18 becomes 20, and
    // 20 stays 20. Each item template begins on such a boundary.
    size_t offset = (const BYTE *)p - (const BYTE *)base;
    return (const WORD *)((const BYTE *)base + ((offset + 3) & ~(size_t)3));
}

bool ReadDialog(HMODULE module, const char *name, Dialog *dialog)
{
    HRSRC found = FindResourceA(module, name, (LPCSTR)RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *base = loaded ? LockResource(loaded) : nullptr;
    // A missing, unloadable or unlockable resource all end here with false.
    if (!base)
        return false;
    const DLGTEMPLATE *header = (const DLGTEMPLATE *)base;
    // An extended template begins with a version word and then 0xFFFF, and those read as the high
    // word of this "style".
    if (HIWORD(header->style) == 0xFFFF)
        return false; /* an extended template */
    dialog->style = header->style;
    dialog->w = header->cx;
    dialog->h = header->cy;
    const WORD *p = (const WORD *)(header + 1);
    std::string menu, className;
    // After the header come the menu, class and caption fields in this order, then, only with
    // DS_SETFONT, a point-size word and the face name.
    p = ReadField(p, &menu, false);
    p = ReadField(p, &className, true);
    p = ReadField(p, &dialog->caption, false);
    if (header->style & DS_SETFONT) {
        dialog->pointSize = *p++;
        p = ReadField(p, &dialog->font, false);
    }
    for (int i = 0; i < header->cdit; i++) {
        p = AlignDword(p, base);
        const DLGITEMTEMPLATE *item = (const DLGITEMTEMPLATE *)p;
        Control c;
        // The id word is read as signed, so the 0xFFFF that static texts carry becomes -1, as the
        // expected lists have it.
        c.id = (short)item->id;
        c.style = item->style;
        c.x = item->x;
        c.y = item->y;
        c.w = item->cx;
        c.h = item->cy;
        p = (const WORD *)(item + 1);
        p = ReadField(p, &c.className, true);
        p = ReadField(p, &c.text, false);
        // The creation data is a byte count followed by that many bytes, all skipped; a count of 0
        // skips nothing.
        WORD extra = *p++;
        p = (const WORD *)((const BYTE *)p + extra);
        dialog->controls.push_back(c);
    }
    return true;
}

// Expected styles must match the template bit for bit, so each group of flags is spelled out once
// here.
const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kDefault = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
const DWORD kPush = kChild | BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kText = kChild | SS_LEFT | WS_GROUP;
const DWORD kIcon = kChild | SS_ICON;
const DWORD kEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
const DWORD kCombo = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD kList = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL |
                    WS_TABSTOP;
const char kHint[] = "Type a specific question, \"phrase in quotes\" or Capitalized Name";

// The three input fields come first in both search dialogs, ahead of the buttons.
std::vector<Control> SearchFields()
{
    return {
        {1009, "EDIT", "", kEdit, 10, 48, 215, 12},
        {1008, "COMBOBOX", "", kCombo, 10, 81, 215, 77},
        {1007, "EDIT", "", kEdit, 10, 116, 215, 14},
    };
}

// Listed in template order, which is not top to bottom: the hint at y 141 comes before the label
// at y 132.
std::vector<Control> SearchTexts()
{
    return {
        {-1, "STATIC", "BUTTONICON", kIcon, 10, 10, 18, 20},
        {1016, "STATIC", "Kestrava", kText, 36, 16, 189, 8},
        {-1, "STATIC", "Search Label:", kText, 10, 38, 215, 8},
        {-1, "STATIC", "Where to Search:", kText, 10, 71, 215, 8},
        {-1, "STATIC", kHint, kText, 10, 141, 215, 8},
        {-1, "STATIC", "For Web Searches:", kText, 10, 132, 215, 8},
        {-1, "STATIC", "What to Search for:", kText, 10, 105, 215, 8},
    };
}

// a is taken by value and extended. The expected order is fields, then buttons, then texts,
// matching the search templates.
std::vector<Control> Join(std::vector<Control> a, const std::vector<Control> &b,
                          const std::vector<Control> &c)
{
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

} // namespace

struct TemplateCase {
    const char *name;
    const char *caption;
    int w, h;
    std::vector<Control> controls;
};

TEST(MenuResources, DialogTemplatesAreAsDesigned)
{
    HMODULE module = LoadLibraryA(TP_MODULE_NAME);
    ASSERT_NE(module, nullptr);
    std::vector<Control> about = {
        {1, "BUTTON", "OK", kDefault, 105, 61, 50, 14},
        {1016, "STATIC", "Kestrava Tarnpoint", kText, 40, 17, 209, 8},
    };
    const TemplateCase cases[] = {
        {"ABOUTBOX", "About", 259, 85, about},
        {"CREATE_SEARCH", "Create Search", 235, 183,
         Join(SearchFields(),
              {{1, "BUTTON", "OK", kDefault, 53, 159, 50, 14},
               {2, "BUTTON", "Cancel", kPush, 133, 159, 50, 14}},
              SearchTexts())},
        {"EDIT_SEARCH", "Edit Search", 235, 183,
         Join(SearchFields(),
              {{1, "BUTTON", "OK", kDefault, 23, 159, 50, 14},
               {1006, "BUTTON", "Remove", kPush, 92, 159, 50, 14},
               {2, "BUTTON", "Cancel", kPush, 159, 159, 50, 14}},
              SearchTexts())},
        {"PICK_SEARCH", "Select Search", 206, 153,
         {{1014, "LISTBOX", "", kList, 10, 52, 186, 68},
          {1, "BUTTON", "OK", kDefault, 35, 129, 50, 14},
          {2, "BUTTON", "Cancel", kPush, 120, 129, 50, 14},
          {-1, "STATIC", "Select Saved Search to Edit:", kText, 10, 41, 159, 8},
          {-1, "STATIC", "BUTTONICON", kIcon, 10, 10, 18, 20},
          {1016, "STATIC", "Kestrava", kText, 36, 16, 159, 8}}},
    };
    for (const TemplateCase &c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        ASSERT_TRUE(ReadDialog(module, c.name, &dialog));
        EXPECT_EQ(dialog.style, (DWORD)(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                        DS_SETFONT));
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.w, c.w);
        EXPECT_EQ(dialog.h, c.h);
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.font, "MS Sans Serif");
        // The About box reads five controls. Entries 2 and 3 are checked only by shape and prefix,
        // and entry 4 is the icon. resize(2) keeps the OK button and the title for the exact
        // comparison.
        if (strcmp(c.name, "ABOUTBOX") == 0) {
            /* The notice and the version lines are the About box's own. */
            ASSERT_EQ(dialog.controls.size(), 5u);
            EXPECT_EQ(dialog.controls[4], (Control{-1, "STATIC", "BUTTONICON", kIcon, 10, 10,
                                                   18, 20}));
            Control notice = dialog.controls[2], version = dialog.controls[3];
            EXPECT_EQ(notice.className, "STATIC");
            EXPECT_EQ(notice.id, -1);
            EXPECT_EQ(notice.style, kText);
            EXPECT_FALSE(notice.text.empty());
            EXPECT_EQ((std::vector<int>{notice.x, notice.y, notice.w, notice.h}),
                      (std::vector<int>{40, 42, 209, 11}));
            EXPECT_EQ(version.id, -1);
            EXPECT_EQ(version.style, kText);
            // rfind at position 0 tests for a prefix: the version line has to start with "Version
            // 3.2".
            EXPECT_EQ(version.text.rfind("Version 3.2", 0), 0u) << version.text;
            EXPECT_EQ((std::vector<int>{version.x, version.y, version.w, version.h}),
                      (std::vector<int>{40, 29, 209, 8}));
            dialog.controls.resize(2);
        }
        EXPECT_EQ(dialog.controls, c.controls);
    }
    FreeLibrary(module);
}

/* The icon of the dialogs, and a further 16-colour logo of the button's
 * size that "CustomLogoID" can name. */
TEST(MenuResources, TheIconAndTheFurtherLogoLoad)
{
    HMODULE module = LoadLibraryA(TP_MODULE_NAME);
    ASSERT_NE(module, nullptr);
    // A size of 0,0 with no flags loads the icon at its default size.
    HICON icon = (HICON)LoadImageA(module, TP_BUTTON_ICON_NAME, IMAGE_ICON, 0, 0, 0);
    EXPECT_NE(icon, nullptr);
    if (icon)
        DestroyIcon(icon);
    for (const char *name : {TP_LOGO_NAME, TP_LOGO_GREEN_NAME}) {
        SCOPED_TRACE(name);
        // LR_CREATEDIBSECTION keeps the file's own bit depth. Only for a DIB section does
        // GetObjectA fill, and return the size of, a whole DIBSECTION.
        HBITMAP logo = (HBITMAP)LoadImageA(module, name, IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION);
        ASSERT_NE(logo, nullptr);
        DIBSECTION dib = {};
        ASSERT_EQ(GetObjectA(logo, sizeof dib, &dib), (int)sizeof dib);
        EXPECT_EQ(dib.dsBm.bmWidth, 60);
        EXPECT_EQ(dib.dsBm.bmHeight, 12);
        // 4 bits per pixel gives the 16 colours; 60 by 12 is the button's size.
        EXPECT_EQ(dib.dsBm.bmBitsPixel, 4);
        DeleteObject(logo);
    }
    FreeLibrary(module);
}

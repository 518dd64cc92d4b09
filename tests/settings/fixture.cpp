/*
 * The settings window's fixture: files, registry, the window and its pages,
 * and the add-on's own reading of what was written.
 */
#include "settings_tests.h"

// Gives each test its own scratch folder named after the test, deletes the settings files an
// earlier run left there, and points the sandboxed registry's InstallDir at it. The looping tests
// call TearDown and then SetUp between cases to start fresh in the same folder.
void SettingsWindow::SetUp()
{
    tpt::ResetLibraryState();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Characters that cannot stand in a folder name become '_', so a name such as "Case/1" gives
    // the folder "Case_1".
    for (char &c : name)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    dir_ = tpt::ScratchDir() + name + "\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
    for (const char *file : {"tpmain.ini", "tpmain.ini.bak", "mytp.ini", "mytp.ini.bak", "tp.ini"})
        DeleteFileA((dir_ + file).c_str());
    registry_.reset(new tpt::RegistrySandbox());
    registry_->SetString("InstallDir", dir_.c_str());
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
}

// The window is destroyed before the document and the search menu are freed, and the library state
// is reset last, after the registry sandbox is dropped.
void SettingsWindow::TearDown()
{
    if (window_)
        DestroyWindow(window_);
    FreeDocument();
    FreeSearchMenu();
    registry_.reset();
    tpt::ResetLibraryState();
}

// When saved is null, no mytp.ini is written. The document is loaded before the window is created
// so the window opens on these files. A null window ends only this helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void SettingsWindow::Open(const std::vector<std::string> &prefs, const std::string &sections,
                          const char *saved)
{
    tpt::WriteMainSettings(dir_, prefs, sections);
    if (saved)
        tpt::WriteFile(dir_ + "mytp.ini", saved);
    LoadDocument();
    window_ = CreateSettingsWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(window_, nullptr);
}

// Returns the first direct child of the window that holds a control with this id. With no match it
// records a non-fatal failure and returns null.
HWND SettingsWindow::Page(int controlId)
{
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, controlId))
            return child;
    ADD_FAILURE() << "no page holds control " << controlId;
    return nullptr;
}

// Searches depth-first through each node's children before its later siblings. A prefix is enough,
// so "Home" finds "Home page". Text is read into a 600-byte buffer.
static HTREEITEM FindNode(HWND tree, HTREEITEM node, const std::string &label)
{
    for (; node; node = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)node)) {
        char text[600] = "";
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = node;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item);
        if (std::string(text).compare(0, label.size(), label) == 0)
            return node;
        HTREEITEM child = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)node);
        if (HTREEITEM found = FindNode(tree, child, label))
            return found;
    }
    return nullptr;
}

void SettingsWindow::SelectEntry(const char *label)
{
    HWND tree = GetDlgItem(Page(IDC_TREE), IDC_TREE);
    HTREEITEM root = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM node = FindNode(tree, root, label);
    ASSERT_NE(node, nullptr) << label;
    // TVGN_CARET makes the node the tree's current item, which the page's buttons then act on.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)node);
}

void SettingsWindow::Press(HWND page, int id)
{
    // Sends the BN_CLICKED notification straight to the page's handler instead of clicking the
    // control.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
}

void SettingsWindow::PressOnEntry(const char *select, int button, const EntryFields &fields)
{
    SelectEntry(select);
    // The driver must exist before the press, because the button opens a modal dialog that the
    // driver fills and confirms.
    tpt::DialogDriver driver([&](HWND dialog) {
        FillEntry(dialog, fields);
        tpt::ClickButton(dialog, IDOK);
    });
    Press(Page(IDC_TREE), button);
}

void SettingsWindow::Save()
{
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDC_SAVE, BN_CLICKED),
                 (LPARAM)GetDlgItem(window_, IDC_SAVE));
}

std::string SettingsWindow::Status()
{
    return tpt::DialogItemText(window_, IDC_STATUS);
}

std::string SettingsWindow::MainFile()
{
    return tpt::ReadFile(dir_ + "tpmain.ini");
}

std::string SettingsWindow::AddOnMenu()
{
    // The window's document is freed and the library reset, so the add-on builds its menu only
    // from the files on disk.
    FreeDocument();
    tpt::ResetLibraryState();
    menuState.searchMenu = CreateSearchMenu();
    return tpt::DescribeMenu(menuState.searchMenu, tpt::MENU_LABELS);
}

void FillEntry(HWND dialog, const EntryFields &fields)
{
    if (fields.kindIndex >= 0) {
        SendDlgItemMessageA(dialog, IDC_KIND, CB_SETCURSEL, fields.kindIndex, 0);
        // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand to let the dialog
        // react to the new kind.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_KIND, CBN_SELCHANGE),
                     (LPARAM)GetDlgItem(dialog, IDC_KIND));
    }
    if (fields.label)
        SetDlgItemTextA(dialog, IDC_LABEL, fields.label);
    if (fields.url)
        SetDlgItemTextA(dialog, IDC_URL, fields.url);
    if (fields.suffix)
        SetDlgItemTextA(dialog, IDC_SUFFIX, fields.suffix);
    if (fields.keyword)
        SetDlgItemTextA(dialog, IDC_KEYWORD, fields.keyword);
    // The box is always set, so a false append clears a checked box.
    CheckDlgButton(dialog, IDC_APPEND, fields.append ? BST_CHECKED : BST_UNCHECKED);
}

/*
 * The search menu's test fixture: settings files, registry, the real library
 * for its resources, a browser-like address bar, and readers for menus and
 * the saved-search chain (tpt::DescribeMenu writes a menu out as text).
 */
#include "menufixture.h"

// Gives each test a fresh library state, its own scratch folder with no leftover settings files,
// and a registry sandbox naming that folder.
void MenuTest::SetUp()
{
    // The library's globals are cleared before loading and again after unloading, so no test sees
    // menu or config state left by another test.
    tpt::ResetLibraryState();
    /* The dialogs come from the library's own module. */
    library_ = LoadLibraryA(TP_MODULE_NAME);
    ASSERT_NE(library_, nullptr);
    // Makes a folder name such as "MenuReload-WaitsForCreateSearch". Parameterized names contain
    // '/', so "Suite/P-Case/0" becomes "Suite_P-Case_0", a single path component.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    name += "-";
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char &c : name)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    dir_ = tpt::ScratchDir() + name + "\\";
    // Creating a folder that already exists just fails, so the three settings files are deleted to
    // keep an earlier run's files from being read.
    CreateDirectoryA(dir_.c_str(), nullptr);
    DeleteFileA((dir_ + "tpmain.ini").c_str());
    DeleteFileA((dir_ + "tp.ini").c_str());
    DeleteFileA((dir_ + "mytp.ini").c_str());
    registry_.reset(new tpt::RegistrySandbox());
    // InstallDir holds the folder with its trailing backslash.
    registry_->SetString("InstallDir", dir_.c_str());
}

void MenuTest::TearDown()
{
    // The menu is freed first, while the registry sandbox and the loaded module still exist.
    Teardown();
    registry_.reset();
    if (library_)
        FreeLibrary(library_);
    tpt::ResetLibraryState();
}

void MenuTest::WriteMain(const std::string &prefs, const std::string &sections)
{
    // The check value comes from prefs as given, with "\n" separators, while the file gets "\r\n"
    // lines. For example, "A=B" sums 65+61+66=192, so ver=5*192+24=984.
    std::string text = "[TPCheck]\r\nver=" + std::to_string(mt::CheckValue(prefs)) +
                       "\r\n[TarnpointPrefs]\r\n";
    size_t start = 0;
    // Splits on '\n' and ends each piece with "\r\n". A trailing '\n' adds no empty line, because
    // start then equals the size. Empty prefs add no lines at all.
    while (start < prefs.size()) {
        size_t end = prefs.find('\n', start);
        if (end == std::string::npos)
            end = prefs.size();
        text += prefs.substr(start, end - start) + "\r\n";
        start = end + 1;
    }
    text += sections;
    tpt::WriteFile(dir_ + "tpmain.ini", text);
}

void MenuTest::WriteAddAppend(const std::string &text)
{
    tpt::WriteFile(dir_ + "tp.ini", text);
}

void MenuTest::WriteSaved(const std::string &text)
{
    tpt::WriteFile(dir_ + "mytp.ini", text);
}

std::string MenuTest::SavedFile()
{
    return tpt::ReadFile(dir_ + "mytp.ini");
}

HMENU MenuTest::Build()
{
    menuState.searchMenu = CreateSearchMenu();
    return menuState.searchMenu;
}

void MenuTest::Teardown()
{
    FreeSearchMenu();
    menuState.searchMenu = nullptr;
    menuState.currentSearch = nullptr;
}

namespace mt {

int CheckValue(const std::string &prefs)
{
    /* The section as the profile functions deliver it: the lines without
     * their line ends, each ended by a zero byte, which adds nothing. */
    int sum = 0;
    // Line ends are skipped. Each char is added as signed, so a byte above 0x7F lowers the sum.
    for (char c : prefs)
        if (c != '\n')
            sum += (signed char)c;
    return 5 * sum + 24;
}

std::vector<std::string> Checked(HMENU menu)
{
    std::vector<std::string> out;
    int count = GetMenuItemCount(menu);
    // An entry with a submenu contributes the checked labels of its submenu and is never itself
    // tested for a check mark.
    for (int i = 0; i < count; i++) {
        HMENU sub = GetSubMenu(menu, i);
        if (sub) {
            for (const std::string &label : Checked(sub))
                out.push_back(label);
            continue;
        }
        if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) {
            // Labels longer than 255 chars come back truncated.
            char text[256] = "";
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            out.push_back(text);
        }
    }
    return out;
}

std::vector<HMENU> Popups(HMENU menu)
{
    // Pre-order: the menu comes first, then each submenu followed by its own popups.
    std::vector<HMENU> out{menu};
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++)
        if (HMENU sub = GetSubMenu(menu, i))
            for (HMENU popup : Popups(sub))
                out.push_back(popup);
    return out;
}

std::vector<std::string> Chain()
{
    std::vector<std::string> out;
    // Returns an empty list when there is no anchor.
    if (!menuState.savedSearchAnchor)
        return out;
    // Walks from the record after the anchor to the end of the list. Records of other kinds are
    // skipped without stopping the walk, and each match appears as, say, "102:Rain".
    for (MenuItem *item = menuState.savedSearchAnchor->next; item; item = item->next)
        if (item->kind == KIND_KV_GOTO || item->kind == KIND_OT_GOTO ||
            item->kind == KIND_SAVED_SEARCH || item->kind == REMOVED_SEARCH)
            out.push_back(std::to_string(item->kind) + ":" + item->label);
    return out;
}

static MenuItem *FindLabel(MenuItem *item, const char *label)
{
    // Depth first: an item's children are searched before its later siblings, and the first match
    // wins.
    for (; item; item = item->next) {
        if (strcmp(item->label, label) == 0)
            return item;
        if (MenuItem *found = FindLabel(item->children, label))
            return found;
    }
    return nullptr;
}

MenuItem *Item(const char *label)
{
    MenuItem *found = FindLabel(configState.mainMenuList, label);
    // The collections list is searched only when the main menu list has no record with this label.
    return found ? found : FindLabel(configState.collectionsList, label);
}

} // namespace mt

AddressBar::AddressBar()
{
    // The ComboBoxEx window class is not usable until ICC_USEREX_CLASSES has been registered.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&classes);
    frame = tpt::MakeWindow("TPMenuTestFrame", "Menu test frame", WS_OVERLAPPEDWINDOW, nullptr,
                            0, 0, 0, 640, 200);
    host = CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0,
                           600, 200, frame, (HMENU)1001, GetModuleHandleA(nullptr), nullptr);
    // If the inner ComboBox or its child is missing, edit stays null and Text returns "".
    HWND combo = FindWindowExA(host, nullptr, "ComboBox", nullptr);
    edit = combo ? GetWindow(combo, GW_CHILD) : nullptr;
}

AddressBar::~AddressBar()
{
    // Destroying the frame also destroys its child windows, host and edit among them.
    if (frame)
        DestroyWindow(frame);
}

std::string AddressBar::Text()
{
    char text[2048] = "";
    if (edit)
        GetWindowTextA(edit, text, sizeof text);
    return text;
}

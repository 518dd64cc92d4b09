/*
 * The search menu's test fixture: the three settings files written into a
 * folder of the test's own, the registry pointing at it, the real library
 * loaded for its dialogs, and readers that describe a built menu.
 */
#ifndef TP_MENU_FIXTURE_H
#define TP_MENU_FIXTURE_H

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "support.h"

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /* tpmain.ini: the preferences (lines "Key=Value", separated by "\n")
     * under the check value they need, and further sections as written. */
    void WriteMain(const std::string &prefs, const std::string &sections);
    /* tp.ini and mytp.ini. */
    void WriteAddAppend(const std::string &text);
    void WriteSaved(const std::string &text);
    std::string SavedFile();
    /* The build as the attach sequence does it. */
    HMENU Build();
    /* The teardown as the last detach does it. */
    void Teardown();

    std::string dir_;
    std::unique_ptr<tpt::RegistrySandbox> registry_;
    HMODULE library_ = nullptr;
};

/* A test program's view of the built menu, beside tpt::DescribeMenu. */
namespace mt {

/* Labels of the check-marked entries, in menu order, depth first. */
std::vector<std::string> Checked(HMENU menu);
/* Every popup reachable from the menu, the menu itself first. */
std::vector<HMENU> Popups(HMENU menu);
/* The saved searches of the saved-search chain (go-to, unmatched and
 * removed records after the anchor), as "kind:label" each. */
std::vector<std::string> Chain();
/* The record carrying this label, anywhere in the main menu list (saved
 * searches included) or the collections list. */
MenuItem *Item(const char *label);
/* The check value the preferences need. */
int CheckValue(const std::string &prefs);
} // namespace mt

/* A toolbar host shaped like a browser's: a "ComboBoxEx32" holding a
 * "ComboBox" with an Edit, in a top-level frame. */
struct AddressBar {
    AddressBar();
    ~AddressBar();
    HWND frame = nullptr;
    HWND host = nullptr; /* the ComboBoxEx32 */
    HWND edit = nullptr; /* the Edit inside its ComboBox */
    std::string Text();
};

#endif

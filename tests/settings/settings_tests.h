/*
 * The settings program's tests: its window made in the test's own process
 * (its code and resources are linked in), real INI files in a folder of the
 * test's own, the registry redirected to a sandbox, and the add-on's own
 * loading to read the result back.
 */
#ifndef TP_SETTINGS_TESTS_H
#define TP_SETTINGS_TESTS_H

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "support.h"
#include "settings.h"

/* The place of "This page, through a reader" in the dialog's kind list. */
const int kPageServiceKind = 11;

/* One field of an entry dialog, filled by a driver action. */
struct EntryFields {
    int kindIndex; /* position in the kind list; -1 leaves it */
    const char *label;
    const char *url;
    const char *suffix;
    bool append;
    const char *keyword = nullptr; /* a search service's; nullptr leaves it */
};

class SettingsWindow : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /* tpmain.ini with these preference lines (under their check value) and
     * sections, then the document loaded and the window made. */
    void Open(const std::vector<std::string> &prefs, const std::string &sections,
              const char *saved = nullptr);
    /* The page that holds the control id. */
    HWND Page(int controlId);
    /* Selects the tree entry whose text begins with label. */
    void SelectEntry(const char *label);
    /* Presses a page button. One that opens a dialog returns after the
     * driver's action has closed it. */
    void Press(HWND page, int id);
    /* Selects the tree entry whose text begins with select and presses the
     * tree page's button; an entry dialog it opens is filled with fields
     * and closed with OK. */
    void PressOnEntry(const char *select, int button, const EntryFields &fields);
    void Save();
    std::string Status();
    std::string MainFile();
    /* The menu the add-on builds from the files now, its labels as
     * tpt::DescribeMenu writes them; the program's records are released
     * first. */
    std::string AddOnMenu();

    std::string dir_;
    std::unique_ptr<tpt::RegistrySandbox> registry_;
    HWND window_ = nullptr;
};

void FillEntry(HWND dialog, const EntryFields &fields);

#endif

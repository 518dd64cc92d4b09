/*
 * Helpers the configuration tests share: INI fixtures in a folder of their
 * own per test, and the release of the record trees that a parse built.
 */
#ifndef TP_CONFIG_TESTS_H
#define TP_CONFIG_TESTS_H

#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "support.h"

namespace cfgt {

/* A folder of the scratch directory for one test, ending in "\". */
inline std::string TestDir(const std::string &name)
{
    std::string dir = tpt::ScratchDir() + name + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

/* Writes an INI fixture into the test's folder; returns its path. */
inline std::string WriteIni(const std::string &dir, const std::string &file,
                            const std::string &text)
{
    std::string path = dir + file;
    tpt::WriteFile(path, text);
    return path;
}

/* The check value under which these preference lines load: five times the
 * sum of their bytes, each signed, plus 24 (the hand-worked cases are in
 * the settings tests). */
inline int CheckValueFor(const std::vector<std::string> &prefs)
{
    int sum = 0;
    for (const std::string &line : prefs)
        for (char c : line)
            sum += (signed char)c;
    return 5 * sum + 24;
}

/* A main settings file "tpmain.ini" in dir: the check value, the
 * preferences (written "Key=Value", as the profile functions deliver them)
 * and further sections. */
inline std::string WriteMainSettings(const std::string &dir, const std::vector<std::string> &prefs,
                                     const std::string &sections = "",
                                     const std::string &file = "tpmain.ini")
{
    std::string text = "[TPCheck]\r\nver=" + std::to_string(CheckValueFor(prefs)) +
                       "\r\n[TarnpointPrefs]\r\n";
    for (const std::string &line : prefs)
        text += line + "\r\n";
    return WriteIni(dir, file, text + sections);
}

/* Releases a list, its submenus and add-menu items, record by record. */
inline void FreeTree(MenuItem *item)
{
    while (item) {
        MenuItem *next = item->next;
        FreeTree(item->children);
        FreeMenuItem(item);
        item = next;
    }
}

/* The records of a list in parse order: each record, then its children,
 * then the records after it. */
inline void Flatten(MenuItem *item, std::vector<MenuItem *> *out)
{
    for (; item; item = item->next) {
        out->push_back(item);
        Flatten(item->children, out);
    }
}

/* Tests that load settings: each starts from the load-time library state
 * and releases the lists that a load built. */
class LoadingTest : public ::testing::Test {
  protected:
    void SetUp() override { tpt::ResetLibraryState(); }
    void TearDown() override
    {
        FreeTree(configState.mainMenuList);
        FreeTree(configState.collectionsList);
        tpt::ResetLibraryState();
    }
};

} // namespace cfgt

#endif

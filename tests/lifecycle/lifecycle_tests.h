/*
 * What the hook core's tests share: browser-like window trees built from
 * real windows in the test's own process, and a browser process as the tests
 * set it up (settings files, a private registry, the library's module).
 */
#ifndef TP_LIFECYCLE_TESTS_H
#define TP_LIFECYCLE_TESTS_H

#include <windows.h>
#include "hooklib.h"

/* An Internet Explorer frame ("IEFrame") holding a real "ComboBoxEx32",
 * whose "ComboBox" holds an "Edit". */
struct IeTree {
    HWND frame;
    HWND host;      /* the ComboBoxEx32 */
    HWND comboBox;  /* its ComboBox, the address box */
};
IeTree MakeIeTree(const char *title = "Start - Microsoft Internet Explorer");

/* A Netscape frame titled as given, holding a "#32770" location toolbar:
 * five buttons, a "Static" "Location:" and the address "ComboBox" with its
 * "Edit". */
struct NetscapeTree {
    HWND frame;
    HWND host;      /* the #32770 */
    HWND comboBox;  /* the address box */
};
NetscapeTree MakeNetscapeTree(const char *title = "Netscape - [Welcome]");

/* Children of parent with this control id, at any depth. */
int CountDescendantsWithId(HWND parent, int id);

/* The window-created and window-destroyed events, as the system hands them
 * to the shell hook procedure; its answer. */
inline int Created(HWND w)
{
    return (int)TPShellHook(HSHELL_WINDOWCREATED, (WPARAM)w, 0);
}
inline int Destroyed(HWND w)
{
    return (int)TPShellHook(HSHELL_WINDOWDESTROYED, (WPARAM)w, 0);
}

#include <gtest/gtest.h>
#include <memory>
#include "support.h"

/* Command ids of the fixture's menu, in the order the parser numbers it. */
enum { WEB_SEARCH = 7551, OTHER_ENGINE = 7552, HOME_LINK = 7554, BOOKS = 7555 };

static const char kMenus[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://search.example/find?q=,&from=tp\r\n"
    "2=OT_SEARCH_URL,Other engine,http://other.example/?q=,\r\n"
    "3=TP_SEPARATOR\r\n"
    "4=KV_GOTO_URL,Home,http://home.example/\r\n"
    "\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Books,http://books.example/?q=,\r\n";

/* Tests that attach browser windows in this process; the windows kept go
 * at the end, and whatever the library still holds is released. */
class BrowserProcess : public ::testing::Test {
  protected:
    void SetUp() override
    {
        tpt::ResetLibraryState();
        /* The logo is loaded from the library's own module. */
        dll_ = LoadLibraryA(TP_MODULE_NAME);
        ASSERT_NE(dll_, nullptr);
        registry_ = std::make_unique<tpt::RegistrySandbox>();
        std::string dir = tpt::ScratchDir() + "browser\\";
        CreateDirectoryA(dir.c_str(), nullptr);
        tpt::WriteMainSettings(dir, {"ProductName=Kestrava Tarnpoint"}, kMenus);
        registry_->SetString("InstallDir", dir.c_str());
        /* No attach may stop at a message box; one that comes fails. */
        boxes_ = std::make_unique<tpt::DialogDriver>([](HWND box) {
            ADD_FAILURE() << "unexpected box: " << tpt::WindowText(box);
            EndDialog(box, IDOK);
        });
    }
    void TearDown() override
    {
        for (HWND w : frames_)
            DestroyWindow(w);
        tpt::PumpPending();
        if (menuState.searchMenu || configState.mainMenuList || configState.collectionsList)
            FreeSearchMenu();
        if (toolbarState.logoBitmap)
            DeleteObject(toolbarState.logoBitmap);
        tpt::ResetLibraryState();
        boxes_.reset();
        registry_.reset();
        FreeLibrary(dll_);
    }
    HWND Keep(HWND frame)
    {
        frames_.push_back(frame);
        return frame;
    }
    void RememberSearch(DWORD save, DWORD collection)
    {
        registry_->SetDword("SaveSetting", save);
        registry_->SetDword("Collection", collection);
    }
    HMODULE dll_ = nullptr;
    std::unique_ptr<tpt::RegistrySandbox> registry_;
    std::unique_ptr<tpt::DialogDriver> boxes_;
    std::vector<HWND> frames_;
};

#endif

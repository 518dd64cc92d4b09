/*
 * What the host program's tests share: windows of the programs they start
 * (Tarnpoint.exe and the browser stand-in, started with tpt::Process), with
 * waits that always end; and the add-on's registry key as those processes
 * read it.
 */
#ifndef TP_HOST_TESTS_H
#define TP_HOST_TESTS_H

#include <string>
#include <windows.h>
#include "support.h"

/* The first visible-or-not top-level window of the process with the class
 * (and, when given, the title), waited for; NULL when none came. */
HWND WaitForTopLevel(DWORD processId, const char *className, const char *title,
                     DWORD timeoutMs = tpt::kProcessWaitMs);
/* The first descendant of root of the class; with id non-zero it must also
 * have that control id. NULL when there is none. */
HWND FindDescendant(HWND root, const char *className, int id = 0);
/* The window's text, read across processes. */
std::string TextOf(HWND window);

/* The handle of the hook that the library in the process installed, read
 * from its library state; NULL when there is none (stale_hook.cpp). */
HHOOK InstalledHookOf(DWORD processId);

#include <vector>

/* While alive, "Software\KestrAva\Tarnpoint" of the real HKEY_CURRENT_USER
 * names installDir and remembers no search; the values it replaced, or
 * the key's absence, come back at its end. */
class ProductKey {
  public:
    explicit ProductKey(const std::string &installDir);
    ~ProductKey();
    ProductKey(const ProductKey &) = delete;
    ProductKey &operator=(const ProductKey &) = delete;

  private:
    struct Saved {
        std::string name;
        bool present;
        DWORD type;
        std::vector<BYTE> data;
    };
    HKEY key_ = nullptr;
    bool created_ = false;
    std::vector<Saved> saved_;
};

#endif

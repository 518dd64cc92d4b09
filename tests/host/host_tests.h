/*
 * What the host program's tests share: the programs they start (Tarnpoint.exe
 * and the browser stand-in), each a process of its own, with waits that always
 * end; and the add-on's registry key as those processes read it.
 */
#ifndef TP_HOST_TESTS_H
#define TP_HOST_TESTS_H

#include <string>
#include <windows.h>

/* How long a test waits for another process to start, answer or end. */
const DWORD kProcessWaitMs = 15000;

/* The folder of the test program, where the built programs lie; ends in "\". */
std::string BinDir();

/* A started program; ended and released when it goes out of scope. */
class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;
    /* Starts BinDir() + file with the arguments, on the desktop named
     * "station\desktop" (or this program's); false when it cannot. */
    bool Start(const std::string &file, const std::string &arguments = "",
               const char *desktop = nullptr);
    /* Makes the process with its thread suspended: nothing of the program
     * runs until Resume, so several can be let go at one moment. */
    bool StartSuspended(const std::string &file, const std::string &arguments = "");
    void Resume();
    /* Waits, pumping this thread's messages, until the program ends; true
     * when it did, with its exit code. */
    bool WaitForExit(DWORD timeoutMs, DWORD *exitCode);
    bool Running() const;
    void Kill();
    DWORD Id() const { return info_.dwProcessId; }

  private:
    PROCESS_INFORMATION info_ = {};
};

/* The first visible-or-not top-level window of the process with the class
 * (and, when given, the title), waited for; NULL when none came. */
HWND WaitForTopLevel(DWORD processId, const char *className, const char *title,
                     DWORD timeoutMs = kProcessWaitMs);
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

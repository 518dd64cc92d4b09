/*
 * Test support shared by every test program: a fresh library state, message
 * pumping with time-outs, message spies compared against expected tables,
 * scratch files, a private registry root, and modal boxes driven from the
 * test's own thread.
 */
#ifndef TP_TEST_SUPPORT_H
#define TP_TEST_SUPPORT_H

#include <string>
#include <vector>
#include <functional>
#include "hooklib.h"

namespace tpt {

/* Puts the library state back to its load-time values. Records and menus
 * that a test made are its own to release first. */
void ResetLibraryState();

/* Dispatches this thread's messages until pred is true or timeoutMs passes;
 * returns pred's last answer. Every wait in a test goes through here. */
bool PumpUntil(const std::function<bool()> &pred, DWORD timeoutMs);
/* Dispatches whatever is queued now (posted messages included), several
 * rounds, and returns when the queue stays empty. */
void PumpPending();
/* Translates and dispatches one message taken from the queue, marked for
 * the spies as posted. */
void DispatchMarked(const MSG &msg);

/* ---- Message spies ---- */
enum SpyFlags {
    SENT = 1,     /* delivered by SendMessage (or a direct call) */
    POSTED = 2,   /* dispatched from the queue */
    ANY = 3,
};

struct SpyMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int flags;
};

/* One line of an expected sequence. With checkParams false only the window
 * (when not null), the message and the flags are compared. */
struct Expected {
    UINT message;
    int flags;
    HWND window;
    bool checkParams;
    WPARAM wParam;
    LPARAM lParam;
};

/* Installs a spy procedure on the window, in front of its current one. The
 * spy records the messages in watch (all messages when watch is empty) and
 * passes everything on. */
void SpyOn(HWND window, const std::vector<UINT> &watch = {});
/* Removes the spy procedure (only when it is still the window's procedure). */
void SpyOff(HWND window);
void SpyClear();
const std::vector<SpyMessage> &SpyLog();
/* Compares the log with the expected table and reports every difference as
 * a test failure naming the context. */
void ExpectSequence(const std::vector<Expected> &expected, const char *context);
std::string DescribeLog();

/* ---- Windows ---- */
/* A top-level window of a class registered on demand with DefWindowProcA. */
HWND MakeWindow(const char *className, const char *title, DWORD style = WS_OVERLAPPEDWINDOW,
                HWND parent = nullptr, int id = 0, int x = 0, int y = 0, int w = 100,
                int h = 30);

/* An export of a loaded module as the function type F; name may be an
 * ordinal made with MAKEINTRESOURCEA. */
template <class F> F ExportOf(HMODULE module, const char *name)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}

/* ---- Processes ---- */
/* CreateProcessA with the default security and flags, tried a few times:
 * Wine now and then refuses a start with an internal error. */
BOOL StartProcess(const char *application, char *commandLine, BOOL inheritHandles,
                  const char *directory, STARTUPINFOA *startup, PROCESS_INFORMATION *info);

/* ---- Files ---- */
/* A scratch folder of this test program, emptied at first use; ends in "\". */
std::string ScratchDir();
/* Deletes everything inside dir (which ends in "\"), folders included. */
void EmptyFolder(const std::string &dir);
void WriteFile(const std::string &path, const std::string &text);
std::string ReadFile(const std::string &path);
/* The check value that makes these preference lines ("Key=Value") load. */
int PrefsCheckValue(const std::vector<std::string> &prefs);
/* Writes dir + "tpmain.ini": the check value, the preferences and the given
 * menu sections (INI text); "InstallDir" pointed at dir then loads them.
 * Returns the file's path. */
std::string WriteMainSettings(const std::string &dir, const std::vector<std::string> &prefs,
                              const std::string &sections);

/* ---- Registry ---- */
/* Deletes a key with everything below it. */
void DeleteRegistryTree(HKEY parent, const char *name);

/* While alive, HKEY_CURRENT_USER is redirected to a private key, emptied at
 * the start and deleted at the end, so tests see only their own values. With
 * Wine does not refuse writes below a root opened read-only, so refusals
 * are made with ReadOnlyProductKey or VolatileRoot instead. */
class RegistrySandbox {
  public:
    RegistrySandbox();
    ~RegistrySandbox();
    /* Sets a value under "Software\KestrAva\Tarnpoint" of the sandbox. */
    void SetString(const char *name, const char *value);
    void SetDword(const char *name, DWORD value);
    void SetBinary(const char *name, const void *data, DWORD size);
    bool KeyExists();
    bool GetDword(const char *name, DWORD *value);
    bool GetString(const char *name, std::string *value);

  private:
    HKEY root_ = nullptr;
};

/* While alive, the product key "Software\KestrAva\Tarnpoint" of the current
 * HKEY_CURRENT_USER (create a RegistrySandbox first) grants everyone read
 * access only, so opening it for every access is refused. */
class ReadOnlyProductKey {
  public:
    ReadOnlyProductKey();
    ~ReadOnlyProductKey();
};

/* While alive, HKEY_CURRENT_USER (create a RegistrySandbox first) is an
 * empty volatile key, under which no lasting key can be created. */
class VolatileRoot {
  public:
    VolatileRoot();
    ~VolatileRoot();

  private:
    HKEY outer_ = nullptr;
    HKEY root_ = nullptr;
};

/* ---- Modal boxes ---- */
/* While alive, every dialog or message box that this thread creates is
 * handed to the action once it is up (from a timer on this thread), with its
 * window. The action usually reads it and closes it. */
class DialogDriver {
  public:
    explicit DialogDriver(std::function<void(HWND)> action);
    ~DialogDriver();
    /* Dialog windows that were handed to the action, in order. */
    const std::vector<HWND> &Seen() const;
};

/* ---- Keys and popup menus ---- */
/* While alive, the thread's key state has these keys down (VK_CONTROL,
 * VK_SHIFT, VK_MENU, ...); the state before is put back at the end. */
class HeldKeys {
  public:
    explicit HeldKeys(const std::vector<int> &keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

  private:
    BYTE saved_[256];
};

/* What the watch saw of a popup menu: whether one showed, and where. */
struct MenuSeen {
    bool opened = false;
    RECT rect{};
};
/* Runs open(), which is to track a popup menu on this thread; once the menu
 * shows, the keys are pressed in it (Down, Return picks the first entry). */
MenuSeen WatchMenu(const std::function<void()> &open, const std::vector<UINT> &keys);

/* The text and caption of a message box, as a driver action reads them. */
std::string WindowText(HWND window);
std::string DialogItemText(HWND dialog, int id);
/* Presses a dialog's button the way a click does. */
void ClickButton(HWND dialog, int id);

} // namespace tpt

#endif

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
#include <gtest/gtest.h>
#include "hooklib.h"

namespace tpt {

/* Puts the library state back to its load-time values, with the settings'
 * defaults that the first settings load gives. Records and menus that a
 * test made are its own to release first. */
void ResetLibraryState();
/* Every layer's record at its load-time values (all zero), nothing else
 * done. */
void ZeroLibraryState();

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

/* ---- Processes (process.cpp) ---- */
/* Waits for other processes are bounds, not expectations, generous enough
 * for an emulated PC on a busy machine (the 32-bit build runs in one where
 * the kernel refuses 32-bit programs, about 8 times slower than natively). */
/* How long a test waits for another process to start, answer or end. */
const DWORD kProcessWaitMs = 60000;
/* How long a test waits for another process to answer a message or to
 * carry out what a posted key or click asked for. */
const DWORD kAnswerWaitMs = 30000;
/* How long a process asked to close with WM_CLOSE gets before it is ended. */
const DWORD kPoliteEndMs = 5000;
/* How long the test's own windows get to settle after a change (their
 * layouts and repaints run on the test's thread). */
const DWORD kSettleMs = 30000;

/* CreateProcessA with the default security and flags, tried a few times:
 * Wine now and then refuses a start with an internal error. Each refusal is
 * said in the output with its error; GetLastError holds the last one. */
BOOL StartProcess(const char *application, char *commandLine, BOOL inheritHandles,
                  const char *directory, STARTUPINFOA *startup, PROCESS_INFORMATION *info);
/* The folder of the test program, where the built programs lie; ends in "\". */
std::string BinDir();

/* A program this test started, in BinDir() as its current folder; the
 * destructor ends it if it still runs. program is a built program's file
 * name (found in BinDir()) or any program's full path. */
class Process {
  public:
    Process() = default;
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    /* Starts the program with the arguments, on the desktop named
     * "station\desktop" (or this program's), and waits until its first
     * thread is idle; a start that fails is a test failure, and false. */
    bool Start(const std::string &program, const std::string &arguments = "",
               const char *desktop = nullptr);
    /* Makes the process with its thread suspended: nothing of the program
     * runs until Resume, so several can be let go at one moment. */
    bool StartSuspended(const std::string &program, const std::string &arguments = "");
    void Resume();
    bool Running() const;
    DWORD Id() const { return info_.dwProcessId; }
    /* Waits, pumping this thread's messages, until the program ends; true
     * when it did, with its exit code. */
    bool WaitForExit(DWORD timeoutMs, DWORD *exitCode);
    /* Asks politely with WM_CLOSE to closeWindow (when given) and waits
     * kPoliteEndMs, then forces. */
    void End(HWND closeWindow = nullptr);
    /* Ends it by force at once. */
    void Kill();

  private:
    PROCESS_INFORMATION info_ = {};
};

/* Runs a command line to its end (at most timeoutMs) and collects what it
 * wrote on both its outputs. */
bool RunAndCapture(const std::string &commandLine, DWORD *exitCode, std::string *output,
                   DWORD timeoutMs = kProcessWaitMs);

/* ---- Windows of other processes (windows.cpp) ---- */
std::string ClassOf(HWND window);
/* The process's top-level windows, in the system's order (topmost first). */
std::vector<HWND> TopWindowsOf(DWORD processId);
/* The first visible top-level window of the process with that class (any
 * class when null), waited for; null when none came. */
HWND WaitForTopWindow(DWORD processId, const char *className, DWORD timeoutMs);
/* Every descendant of root, in the system's enumeration order. */
std::vector<HWND> Descendants(HWND root);

/* ---- A browser and the add-on's controls in it (browser.cpp) ---- */
struct SearchControls {
    HWND host = nullptr;       /* the toolbar host that holds them */
    HWND button = nullptr;     /* control id TP_ID_SEARCH_BUTTON */
    HWND queryBox = nullptr;   /* control id TP_ID_QUERY_BOX */
    HWND addressBox = nullptr; /* the browser's ComboBox in the host */
};
/* Waits until a descendant of frame (a "#32770" or "ComboBoxEx32" toolbar
 * host) holds both controls. */
bool WaitForSearchControls(HWND frame, SearchControls *found, DWORD timeoutMs);
/* Every window with either control id below root. */
std::vector<HWND> AddOnControlsBelow(HWND root);

/* A browser this test started: a stand-in of tests/fixtures, or Wine's own
 * Internet Explorer; ended when it goes out of scope. The usual start is
 *     ASSERT_TRUE(browser.Start("ie4"));
 *     ASSERT_TRUE(browser.WaitForControls(&controls));
 */
class Browser {
  public:
    ~Browser() { End(); }
    /* Starts tp_browser_fixture with kind as it takes it (extra switches
     * follow) and waits for its first visible window, the frame. */
    bool Start(const std::string &kind, const std::string &extra = "");
    /* Starts Wine's iexplore.exe on the address and waits for its frame. */
    bool StartWineExplorer(const std::string &address);
    /* Waits until the frame holds the add-on's controls. */
    ::testing::AssertionResult WaitForControls(SearchControls *controls);
    HWND Frame() const { return frame_; }
    /* The stand-in's invisible window that takes the test's requests. */
    HWND ControlWindow();
    DWORD Id() const { return process_.Id(); }
    Process &Proc() { return process_; }
    /* Opens one more frame in the same process (File > New Window). */
    HWND OpenFrame();
    /* The stand-in's log: one line for each address it went to. */
    const std::string &LogPath() const { return log_; }
    std::vector<std::string> Navigations() const;
    /* Waits until the browser went to url; reports what it went to. */
    ::testing::AssertionResult WaitForNavigation(const std::string &url, DWORD timeoutMs);
    /* Closes it the way a user does, and by force when it does not go. */
    void End();

  private:
    Process process_;
    HWND frame_ = nullptr;
    std::string log_; /* empty for Wine's browser, which keeps none */
};

/* ---- Code pages (codepage.cpp) ---- */
/* The code page this run was started for (TP_EXPECT_CODEPAGE, set by the
 * code-page entries); 0 when it was started for none. */
UINT CodePageStartedFor();
/* A character of the run's double-byte code page whose second byte is 0x5C,
 * the byte of "\" (932 and 950); "" under any other code page. */
std::string CharacterEndingInBackslash();

/* ---- A full disk (fulldisk.cpp) ---- */
/* A folder of that name, made empty, on the small drive that the full-disk
 * entry mounts (TP_FULL_DISK); "" in any other run, whose tests skip. Ends
 * in "\". */
std::string FullDiskFolder(const std::string &name);
/* While alive, a filler file in folder takes every byte left on its drive. */
class FullDisk {
  public:
    explicit FullDisk(const std::string &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

  private:
    std::string path_;
    bool full_ = false;
};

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

/* ---- A built menu read back as text (menutext.cpp) ---- */
enum MenuDetail {
    MENU_LABELS,         /* "Label"; "-" for a separator */
    MENU_IDS_AND_CHECKS, /* "Label 7551"; "-7553" for a separator with its id;
                          * a check-marked entry ends in " *" */
};
/* The menu's entries joined by " | ", a pull-right as "Label > [...]". */
std::string DescribeMenu(HMENU menu, MenuDetail detail = MENU_IDS_AND_CHECKS);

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
/* The message of a message box. */
std::string BoxText(HWND box);
/* Presses a dialog's button the way a click does. */
void ClickButton(HWND dialog, int id);

} // namespace tpt

#endif

/*
 * The end-to-end suite's own helpers: processes it starts and always ends,
 * a prepared installation (INI files and registry values), windows of other
 * processes found and driven with posted keystrokes, and a loopback HTTP
 * listener that a real browser's requests reach.
 */
#ifndef TP_E2E_H
#define TP_E2E_H

#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support.h"

namespace e2e {

/* Waits: bounds, not expectations, long enough for an emulated PC on a
 * loaded machine (the 32-bit build runs in one where the kernel refuses
 * 32-bit programs, about 8 times slower). */
const DWORD kStartTimeoutMs = 60000;
const DWORD kActionTimeoutMs = 30000;

/* The folder of this program, Tarnpoint.exe and tp32hook.dll; ends in "\". */
std::string BinDir();

/* ---- Processes ---- */
/* A process this test started; the destructor ends it if it still runs. */
class Process {
  public:
    Process() = default;
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    /* Starts the command line and waits until its first thread is idle. */
    bool Start(const std::string &commandLine);
    bool Running() const;
    DWORD Id() const { return info_.dwProcessId; }
    /* Waits for the end; true with its exit code when it ended in time. */
    bool WaitForExit(DWORD timeoutMs, DWORD *exitCode);
    /* Asks politely with WM_CLOSE to closeWindow (when given), then forces. */
    void End(HWND closeWindow = nullptr);

  private:
    PROCESS_INFORMATION info_ = {};
};

/* Runs a program to its end (at most timeoutMs) and collects what it wrote
 * on both its outputs. */
bool RunAndCapture(const std::string &commandLine, DWORD *exitCode, std::string *output,
                   DWORD timeoutMs = kStartTimeoutMs);

/* ---- Windows of other processes ---- */
std::vector<HWND> TopWindowsOf(DWORD processId);
/* The first visible top-level window of the process with that class (any
 * class when null), waited for. */
HWND WaitForTopWindow(DWORD processId, const char *className, DWORD timeoutMs);
/* Every descendant of root, in the system's enumeration order. */
std::vector<HWND> Descendants(HWND root);
HWND FindDescendant(HWND root, const char *className, int id = -1);
std::string ClassOf(HWND window);
/* The window's text through WM_GETTEXT, as its own process answers it. */
std::string TextOf(HWND window);
/* The window's rectangle in its parent's client coordinates. */
RECT RectInParent(HWND window);
std::string DescribeTree(HWND root);

/* ---- The add-on's controls in a browser ---- */
struct SearchControls {
    HWND host = nullptr;       /* the toolbar host that holds them */
    HWND button = nullptr;     /* control id 1552 */
    HWND queryBox = nullptr;   /* control id 1553 */
    HWND addressBox = nullptr; /* the browser's ComboBox in the host */
};
/* Waits until a descendant of frame holds both controls. */
bool WaitForSearchControls(HWND frame, SearchControls *found, DWORD timeoutMs);
/* Every window with either control id below root. */
std::vector<HWND> AddOnControlsBelow(HWND root);

/* ---- Typing and the mouse, posted as the keyboard would deliver them ---- */
void TypeText(HWND window, const std::string &text);
void PressKey(HWND window, UINT virtualKey);
/* Opens the search menu with a posted right-button press on the search
 * button; returns the popup menu window once it is up, or null. */
HWND OpenSearchMenu(const SearchControls &controls, DWORD processId);
/* Presses the keys in the open menu and waits until it has closed. */
bool ChooseInMenu(HWND menuWindow, const std::vector<UINT> &keys);
/* A top-level dialog of the process with that caption, waited for. */
HWND WaitForDialog(DWORD processId, const char *caption, DWORD timeoutMs);

/* ---- A browser stand-in (tests/fixtures) ---- */
class Browser {
  public:
    ~Browser() { End(); }
    /* kind as tp_browser_fixture takes it; extra switches follow. */
    bool Start(const std::string &kind, const std::string &extra = "");
    HWND Frame() const { return frame_; }
    HWND ControlWindow();
    DWORD Id() const { return process_.Id(); }
    /* Opens one more frame in the same process (File > New Window). */
    HWND OpenFrame();
    const std::string &LogPath() const { return log_; }
    std::vector<std::string> Navigations() const;
    /* Waits until the browser went to url; reports what it went to. */
    ::testing::AssertionResult WaitForNavigation(const std::string &url, DWORD timeoutMs);
    void End();

  private:
    Process process_;
    HWND frame_ = nullptr;
    std::string log_;
};

/* ---- The host program ---- */
class Host {
  public:
    bool Start();
    HWND Window() const;
    DWORD Id() const { return process_.Id(); }
    Process &Proc() { return process_; }
    void End();

  private:
    Process process_;
};
extern const char kHostClass[];
extern const char kHostTitle[];

/* ---- The installation: three INI files and the registry key ---- */
struct Installation {
    std::string dir;           /* ends in "\" */
    int port = 0;              /* the loopback listener's, used in every URL */
    std::string MainFile() const { return dir + "tpmain.ini"; }
    std::string SavedFile() const { return dir + "mytp.ini"; }
    std::string Url(const std::string &pathAndQuery) const;
};
/* Writes the sample files (with the search-service path given) into a fresh
 * folder, stores the check value with tpcheck.exe, and points the registry
 * at the folder; the test fails when any step does. */
void Install(Installation *install, const std::string &webPath = "/web");
/* Rewrites only the menu sections, so the check value stays right. */
void RewriteMenus(const Installation &install, const std::string &webPath);
void DeleteProductKey();
bool ReadProductDword(const char *name, DWORD *value);

/* The URL a search builds for the sample services: the Web service takes
 * the append string ("&sv=T1" and the browser kind's svx), News does not. */
std::string WebSearchUrl(const Installation &install, const std::string &encodedQuery,
                         bool netscape, const std::string &webPath = "/web");
std::string NewsSearchUrl(const Installation &install, const std::string &encodedQuery);

/* ---- The suite's base: an installation and a running host per test ---- */
class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    Installation install;
    Host host;
};

/* ---- Loopback HTTP listener ---- */
class HttpListener {
  public:
    bool Start();
    void Stop();
    int Port() const { return port_; }
    /* Accepts and answers whatever has arrived; call it from a wait. */
    void Poll();
    /* Request lines ("GET /path HTTP/1.1") received so far. */
    const std::vector<std::string> &Requests() const { return requests_; }

  private:
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::vector<std::string> requests_;
};
/* The suite's one listener, started with the first test. */
HttpListener &Listener();

} // namespace e2e

#endif

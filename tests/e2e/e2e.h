/*
 * The end-to-end suite's own helpers: the host program it starts and always
 * ends, a prepared installation (INI files and registry values), windows of
 * other processes read and driven with posted keystrokes, and a loopback
 * HTTP listener that a real browser's requests reach. Processes, browsers
 * and their search controls come from tests/support.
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

/* Waits: long enough for a loaded machine, short enough to fail fast. */
const DWORD kStartTimeoutMs = tpt::kProcessWaitMs;
const DWORD kActionTimeoutMs = tpt::kAnswerWaitMs;

/* The shared helpers of tests/support that the suite names unqualified. */
using tpt::AddOnControlsBelow;
using tpt::Browser;
using tpt::ClassOf;
using tpt::Descendants;
using tpt::SearchControls;
using tpt::TopWindowsOf;
using tpt::WaitForSearchControls;
using tpt::WaitForTopWindow;

/* ---- Windows of other processes (tpt:: has the finding) ---- */
HWND FindDescendant(HWND root, const char *className, int id = -1);
/* The window's text through WM_GETTEXT, as its own process answers it. */
std::string TextOf(HWND window);
/* The window's rectangle in its parent's client coordinates. */
RECT RectInParent(HWND window);
std::string DescribeTree(HWND root);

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

/* ---- The host program ---- */
class Host {
  public:
    bool Start();
    HWND Window() const;
    DWORD Id() const { return process_.Id(); }
    tpt::Process &Proc() { return process_; }
    void End();

  private:
    tpt::Process process_;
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
/* How many requests the listener has had so far; those after it are new. */
size_t RequestsSoFar();
/* Waits until the listener has had "GET pathAndQuery" among the requests
 * after the first earlier ones; the failure names what it had instead. */
::testing::AssertionResult WaitForRequest(const std::string &pathAndQuery, size_t earlier);
/* The path and query of an address on the listener. */
std::string PathOf(const std::string &url);

} // namespace e2e

#endif

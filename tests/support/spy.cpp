/*
 * Spy window procedures: they record what a window receives (message,
 * parameters, sent or posted) and pass everything on unchanged, and the log
 * is compared with an expected table.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <cstdio>
#include "support.h"

namespace tpt {

/* The queued message being dispatched, so the spies can tell it was posted. */
static const MSG *spy_dispatching = nullptr;

void DispatchMarked(const MSG &msg)
{
    TranslateMessage(&msg);
    const MSG *outer = spy_dispatching;
    spy_dispatching = &msg;
    DispatchMessageA(&msg);
    spy_dispatching = outer;
}

struct SpyEntry {
    WNDPROC previous;
    std::set<UINT> watch;
};

static std::map<HWND, SpyEntry> spies;
static std::vector<SpyMessage> spyLog;

static LRESULT CALLBACK SpyProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = spies.find(window);
    if (it == spies.end())
        return DefWindowProcA(window, msg, wParam, lParam);
    WNDPROC previous = it->second.previous;
    if (it->second.watch.empty() || it->second.watch.count(msg)) {
        const MSG *d = spy_dispatching;
        bool posted = d && d->hwnd == window && d->message == msg && d->wParam == wParam &&
                      d->lParam == lParam;
        spyLog.push_back({window, msg, wParam, lParam, posted ? POSTED : SENT});
    }
    if (msg == WM_NCDESTROY) {
        spies.erase(it);
        SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)previous);
    }
    return CallWindowProcA(previous, window, msg, wParam, lParam);
}

void SpyOn(HWND window, const std::vector<UINT> &watch)
{
    SpyEntry entry;
    entry.watch.insert(watch.begin(), watch.end());
    entry.previous = (WNDPROC)GetWindowLongPtrA(window, GWLP_WNDPROC);
    spies[window] = entry;
    SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)SpyProc);
}

void SpyOff(HWND window)
{
    auto it = spies.find(window);
    if (it == spies.end())
        return;
    if ((WNDPROC)GetWindowLongPtrA(window, GWLP_WNDPROC) == SpyProc)
        SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)it->second.previous);
    /* Left in the map otherwise: a library procedure in front still calls
     * the spy, which passes the message on. */
    else
        return;
    spies.erase(it);
}

void SpyClear()
{
    spyLog.clear();
}

const std::vector<SpyMessage> &SpyLog()
{
    return spyLog;
}

static std::string Describe(const SpyMessage &m)
{
    char line[160];
    snprintf(line, sizeof line, "  %p msg 0x%04x wp %#llx lp %#llx %s\n", (void *)m.window,
             m.message, (unsigned long long)m.wParam, (unsigned long long)m.lParam,
             m.flags == POSTED ? "posted" : "sent");
    return line;
}

std::string DescribeLog()
{
    std::string text;
    for (const SpyMessage &m : spyLog)
        text += Describe(m);
    return text;
}

void ExpectSequence(const std::vector<Expected> &expected, const char *context)
{
    size_t n = std::max(expected.size(), spyLog.size());
    bool ok = expected.size() == spyLog.size();
    for (size_t i = 0; ok && i < n; i++) {
        const Expected &e = expected[i];
        const SpyMessage &m = spyLog[i];
        if (e.message != m.message || !(e.flags & m.flags) ||
            (e.window && e.window != m.window) ||
            (e.checkParams && (e.wParam != m.wParam || e.lParam != m.lParam)))
            ok = false;
    }
    if (ok)
        return;
    std::string want;
    for (const Expected &e : expected) {
        char line[160];
        snprintf(line, sizeof line, "  %p msg 0x%04x wp %#llx lp %#llx %s%s\n", (void *)e.window,
                 e.message, (unsigned long long)e.wParam, (unsigned long long)e.lParam,
                 e.flags == POSTED ? "posted" : e.flags == SENT ? "sent" : "any",
                 e.checkParams ? "" : " (params not compared)");
        want += line;
    }
    ADD_FAILURE() << context << ": message sequence differs\nexpected:\n"
                  << want << "seen:\n"
                  << DescribeLog();
}

HWND MakeWindow(const char *className, const char *title, DWORD style, HWND parent, int id, int x,
                int y, int w, int h)
{
    WNDCLASSA wc;
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc) &&
        !GetClassInfoA(nullptr, className, &wc)) {
        ZeroMemory(&wc, sizeof wc);
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, className, title, style, x, y, w, h, parent,
                           (HMENU)(INT_PTR)id, GetModuleHandleA(nullptr), nullptr);
}

} // namespace tpt

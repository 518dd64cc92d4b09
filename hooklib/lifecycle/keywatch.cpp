/*
 * The watch for the search key: one WH_GETMESSAGE hook for each thread of
 * the process that owns a counted browser window, set for that thread alone
 * when its first window is counted and removed when its last one goes,
 * together with the rest of the thread's record (its shared tooltip).
 * Other programs, and threads without browser windows, carry no hook.
 *
 * The hook sees every message the thread takes from its queue, before the
 * browser's accelerators, dialog keys and TranslateMessage; each pays one
 * comparison, and only the search key itself goes further. The search key,
 * once it has put the focus into a query box, is swallowed there; in any
 * other window, and every other key, the message goes on unchanged.
 */
#include "lifecycle.h"

/* The modifiers as the thread's key state has them when the key arrives
 * must be exactly the search key's: Ctrl+Alt (AltGr on many keyboards) is not
 * Ctrl, and Ctrl+Shift+K is not Ctrl+K. The first one that differs ends the
 * look, so the letter typed alone costs one query of the key state. */
static int ModifiersMatch(int wanted)
{
    static const struct {
        int key;
        int bit;
    } kModifierKeys[] = {{VK_CONTROL, TP_KEY_CTRL}, {VK_MENU, TP_KEY_ALT}, {VK_SHIFT, TP_KEY_SHIFT}};
    for (const auto &modifier : kModifierKeys) {
        int held = GetKeyState(modifier.key) < 0 ? modifier.bit : 0;
        if (held != (wanted & modifier.bit))
            return 0;
    }
    return 1;
}

/* The search key reached a window of a browser window that this process
 * counted, which shows a query box: the focus is there now. */
static int TakeSearchKey(const MSG *msg)
{
    if (!ModifiersMatch(configState.searchKeyModifiers))
        return 0;
    HWND frame = TopLevelWindowOf(msg->hwnd);
    if (!frame || !IsCountedWindow(frame))
        return 0;
    return FocusQueryBox(frame);
}

int WatchMessage(MSG *msg)
{
    /* The one test every message pays. */
    if ((msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) ||
        msg->wParam != (WPARAM)configState.searchKey || configState.searchKey == 0 ||
        !TakeSearchKey(msg))
        return 0;
    /* Dispatched as a message that nothing acts on: the browser never sees
     * the key, and no character is made from it. */
    msg->message = WM_NULL;
    msg->wParam = 0;
    msg->lParam = 0;
    return 1;
}

LRESULT CALLBACK KeyWatchProc(int code, WPARAM removal, LPARAM lParam)
{
    /* A message only looked at (PM_NOREMOVE) comes again when it is taken. */
    if (code == HC_ACTION && removal == PM_REMOVE && lParam)
        WatchMessage((MSG *)lParam);
    BrowserThread *thread = ThreadRecord(GetCurrentThreadId(), 0);
    return CallNextHookEx(thread ? thread->keyHook : nullptr, code, removal, lParam);
}

void WatchThreadKeys(HWND window)
{
    /* The hook points into the library's code, which stays in the process
     * only once the library holds itself there, that is once a toolbar has
     * been attached; before that there is no query box to go to either. */
    if (!lifecycleState.libraryPinned)
        return;
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    if (!threadId || processId != GetCurrentProcessId())
        return;
    /* With every slot taken the thread goes without the search key. */
    BrowserThread *thread = ThreadRecord(threadId, 1);
    if (!thread || thread->keyHook)
        return;
    thread->keyHook = SetWindowsHookExA(WH_GETMESSAGE, KeyWatchProc, nullptr, threadId);
    ReleaseIfEmpty(thread);
}

/* The thread's tooltip goes with its last counted window, and so does the
 * rest of its record; a button of the thread that is still about (a window
 * past the counted table's end) makes a tooltip again when the mouse comes.
 * A tooltip of another thread, whose windows went unseen, is asked to close
 * there: a window is destroyed by its own thread only. The slot is given up
 * first, so the destroyed event of the tooltip finds nothing to do. */
static void ReleaseThread(BrowserThread *thread)
{
    HWND tooltip = thread->tooltip;
    if (thread->keyHook)
        UnhookWindowsHookEx(thread->keyHook);
    ZeroBytes(thread, sizeof *thread);
    if (!tooltip)
        return;
    if (GetWindowThreadProcessId(tooltip, nullptr) == GetCurrentThreadId())
        DestroyWindow(tooltip);
    else
        PostMessageA(tooltip, WM_CLOSE, 0, 0);
}

/* Runs on the thread whose window went, so its own record is released
 * there; the record of a thread whose windows went unseen goes too. */
void ReleaseThreads(void)
{
    for (BrowserThread &thread : foundationState.threads) {
        if (thread.threadId && CountedWindowsOfThread(thread.threadId) == 0)
            ReleaseThread(&thread);
    }
}

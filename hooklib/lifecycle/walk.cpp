/*
 * The two window walks: over the descendants of one browser window, to
 * attach its toolbar hosts or to give them their own procedures back, and
 * over the desktop's top-level windows for the uninstall.
 */
#include "lifecycle.h"

static int IsSubclassed(HWND window)
{
    return GetPropA(window, TP_DEFPROC_PROPERTY) != nullptr;
}

/* Attach pass, in the browser's process: each accepted toolbar host gets the
 * controls, its layout and the library's procedure, in that order (a host
 * that does not show yet is laid out from the queue, once shown). The
 * library pins itself first, since from here on windows of the process
 * point into its code. The layout's own resizing of the address box asks
 * for no second layout; the host asks again only once it changes. */
static void AttachHost(HWND window)
{
    /* A toolbar host is a window of a family's host class that holds what
     * that family's toolbar holds. */
    const BrowserFamily *family = FamilyOfHost(window);
    if (!family || !IsToolbarHost(window, family))
        return;
    PinLibrary();
    LayOutAttachedHost(window);
    SubclassWindow(window, WindowProc);
}

/* How long the detach pass waits for one message to be handled by a thread
 * of another process, and for all of them together. A browser can be busy
 * on a slow page, stuck in a modal loop or stopped in a debugger; the host
 * program, and whoever waits for it to end, must not wait with it. */
static const UINT kAnswerMs = 1000;
static const DWORD kWalkMs = 3000;

void BeginDetachPass(void)
{
    ZeroBytes(&lifecycleState.detachWalk, sizeof lifecycleState.detachWalk);
    lifecycleState.detachWalk.running = 1;
    lifecycleState.detachWalk.startTick = GetTickCount();
}

void EndDetachPass(void)
{
    lifecycleState.detachWalk.running = 0;
}

static int IsSilentThread(DWORD thread)
{
    for (int i = 0; i < lifecycleState.detachWalk.silentCount; i++)
        if (lifecycleState.detachWalk.silentThreads[i] == thread)
            return 1;
    return 0;
}

/* A thread that did not answer is not waited for again in this pass. Past
 * the table's end the overall bound still holds. */
static void NoteSilentThread(DWORD thread)
{
    if (!lifecycleState.detachWalk.running ||
        lifecycleState.detachWalk.silentCount >= TP_SILENT_THREADS)
        return;
    lifecycleState.detachWalk.silentThreads[lifecycleState.detachWalk.silentCount++] = thread;
}

static int WalkOverTime(void)
{
    return lifecycleState.detachWalk.running &&
           GetTickCount() - lifecycleState.detachWalk.startTick >= kWalkMs;
}

/* Hands one message of the detach pass to the window's own thread. It is
 * sent and waited for while the thread answers; a thread that does not
 * answer within the bound (or that the system already counts as hung) gets
 * this and every later message of the pass posted instead, so each window
 * still receives its messages in the same order. The library stays loaded
 * in that browser (it pinned itself when it attached), and the browser
 * handles them when it next reads its queue: its toolbar then gets its own
 * procedures back as if it had answered at once. A sent message that timed
 * out may or may not still be delivered, depending on the system; a second
 * detach message goes to the browser's own procedure, which ignores it. */
static void DeliverDetach(HWND window, UINT msg)
{
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!IsSilentThread(thread) && !WalkOverTime()) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutA(window, msg, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerMs,
                                &ignored))
            return;
        if (!IsWindow(window))
            return;
        NoteSilentThread(thread);
    }
    PostMessageA(window, msg, 0, 0);
}

/* Detach pass, usually from the host program's process: every window the
 * library changed is sent the detach message, which its own thread handles
 * before the walk goes on (or, for a thread that does not answer, finds in
 * its queue later). A toolbar host is detached when it holds both
 * controls, and also when it still carries the library's procedure after
 * losing one of them; its WM_SIZE then lets the browser lay the toolbar out
 * without them. An address box is detached when it carries the library's
 * procedure, and always in a family whose host holds its address box shown
 * or hidden (the browser's own procedure ignores the message). Any other
 * window still carrying the library's procedure, such as a control whose
 * host was never subclassed, is sent the message too; the controls of a
 * detached host are gone by the time the walk reaches them. */
static void DetachWindow(HWND window)
{
    if (FamilyOfHost(window)) {
        int bothControls = GetDlgItem(window, TP_ID_SEARCH_BUTTON) != nullptr &&
                           GetDlgItem(window, TP_ID_QUERY_BOX) != nullptr;
        if (bothControls || IsSubclassed(window)) {
            DeliverDetach(window, TP_DETACH_MESSAGE);
            DeliverDetach(window, WM_SIZE);
        }
        return;
    }
    const BrowserFamily *family = FamilyOfHost(GetParent(window));
    int heldAddressBox = family && (family->hostTraits & HOST_ADDRESS_HIDDEN_TOO) &&
                         IsWindowClass(window, family->addressClass);
    if (heldAddressBox || IsSubclassed(window))
        DeliverDetach(window, TP_DETACH_MESSAGE);
}

/* Called by EnumChildWindows for every descendant of a browser window, its
 * children's children included. Modes other than the two do nothing. */
BOOL CALLBACK ToolbarEnumProc(HWND window, LPARAM mode)
{
    if (mode == PASS_ATTACH)
        AttachHost(window);
    else if (mode == PASS_DETACH)
        DetachWindow(window);
    return TRUE;
}

/* The uninstall's walk of a window that does not look like a browser (any
 * more: a title can change after the attachment): only windows that carry
 * the library's procedure are sent the detach message. */
static BOOL CALLBACK DetachSubclassedProc(HWND window, LPARAM unused)
{
    (void)unused;
    if (IsSubclassed(window))
        DetachWindow(window);
    return TRUE;
}

/* Called by EnumWindows for every top-level window. Browser windows get the
 * whole detach pass; in every other window only what the library subclassed
 * is put back, so the uninstall leaves no window pointing into the library,
 * whatever became of its title. */
BOOL CALLBACK BrowserEnumProc(HWND window, LPARAM mode)
{
    if (IsBrowserWindow(window))
        EnumChildWindows(window, ToolbarEnumProc, mode);
    else if (mode == PASS_DETACH)
        EnumChildWindows(window, DetachSubclassedProc, 0);
    return TRUE;
}

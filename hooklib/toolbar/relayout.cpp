/*
 * When a toolbar host is laid out again. A host asks for a layout by posting
 * itself the relayout message, so a layout never runs inside another message
 * of the same host. The requests are kept down to what changes something:
 *   - while a layout runs, its own resizing of the address box asks for none;
 *   - a host has at most one request queued; more asks wait for that one;
 *   - a repaint asks only when what the layout reads changed since the last
 *     layout (a browser may move, show or hide a window of its toolbar
 *     without resizing anything; the repaint that follows shows it). A
 *     resize, an Enter key and a reload always ask.
 * What the last layout of each host saw, the right edge a host that is
 * being sized is going to have, and its search button, are kept in a small
 * table of the library state, not on the browser's windows.
 */
#include "toolbar.h"

/* The host's memo; with create, a slot is taken for it (a free one, or one
 * whose host is gone). NULL when it has none, or every slot is in use: the
 * host then asks every time, as if nothing were remembered. */
static LayoutMemo *MemoOf(HWND host, int create)
{
    LayoutMemo *free = nullptr;
    for (LayoutMemo &memo : toolbarState.layoutMemos) {
        if (memo.host == host)
            return &memo;
        if (!free && (!memo.host || !IsWindow(memo.host)))
            free = &memo;
    }
    if (!create || !free)
        return nullptr;
    ZeroBytes(free, sizeof *free);
    free->host = host;
    return free;
}

static DWORD Mix(DWORD sum, LONG value)
{
    return sum * 31 + (DWORD)value;
}

static DWORD MixRect(DWORD sum, const RECT *rect, LONG dx, LONG dy)
{
    sum = Mix(sum, rect->left - dx);
    sum = Mix(sum, rect->top - dy);
    sum = Mix(sum, rect->right - dx);
    return Mix(sum, rect->bottom - dy);
}

static DWORD MixChild(DWORD sum, HWND child, const RECT *origin)
{
    RECT rect;
    GetWindowRect(child, &rect);
    sum = Mix(sum, (LONG)(LONG_PTR)child);
    sum = Mix(sum, GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE);
    return MixRect(sum, &rect, origin->left, origin->top);
}

/* A digest of what the layout reads: the host's rectangle in its parent and
 * whether it shows, and each child of the host by handle, visibility and
 * rectangle relative to the host. A window moved, sized, shown, hidden,
 * made or destroyed in the toolbar changes it; moving the whole frame on
 * the screen does not. Captions and fonts are left out: a browser changes
 * them together with the size of what shows them, or not at all. The
 * children are the ones listed (count of them), or, with count -1, walked
 * here. */
static DWORD LayoutInputs(HWND host, const HWND *children, int count)
{
    RECT rect;
    RectInParent(host, &rect);
    DWORD sum = MixRect(IsWindowVisible(host), &rect, 0, 0);
    RECT origin;
    GetWindowRect(host, &origin);
    if (count >= 0) {
        for (int i = 0; i < count; i++)
            sum = MixChild(sum, children[i], &origin);
        return sum;
    }
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        sum = MixChild(sum, child, &origin);
    return sum;
}

void AskForLayout(HWND host, int always)
{
    if (toolbarState.relayoutHeld)
        return;
    LayoutMemo *memo = MemoOf(host, 1);
    if (memo && memo->queued)
        return;
    if (!always && memo && memo->inputs == LayoutInputs(host, nullptr, -1))
        return;
    if (PostMessageA(host, TP_RELAYOUT_MESSAGE, 0, 0) && memo)
        memo->queued = 1;
}

void NoteLayoutDone(HWND host, const HWND *children, int count)
{
    LayoutMemo *memo = MemoOf(host, 1);
    if (memo)
        memo->inputs = LayoutInputs(host, children, count);
}

void LayOutHost(HWND host)
{
    toolbarState.relayoutHeld = 1;
    CreateSearchControls(host);
    LayoutToolbar(host);
    toolbarState.relayoutHeld = 0;
}

/* A host that does not show yet (a browser makes its frame hidden and shows
 * it after, often resized, maximized) gets its controls now and its layout
 * from the queue, once the show has given the toolbar its size: laid out
 * now, it would be laid out again then, moving every window of the
 * toolbar twice for nothing anyone sees. Its address box is taken now, so
 * that it takes the layout's width in the show's resize. */
void LayOutAttachedHost(HWND host)
{
    if (IsWindowVisible(host)) {
        LayOutHost(host);
        return;
    }
    CreateSearchControls(host);
    AdoptAddressBox(host);
    AskForLayout(host, 1);
}

void RunQueuedLayout(HWND host)
{
    LayoutMemo *memo = MemoOf(host, 0);
    if (memo)
        memo->queued = 0;
    LayOutHost(host);
}

/* Each host keeps its own note in its memo: the browser's threads size
 * their toolbars at the same time (the taskbar tiling the windows). */
void NoteHostSizing(HWND host, const WINDOWPOS *pos)
{
    int sizing = pos && !(pos->flags & SWP_NOSIZE) && (HostTraits(host) & HOST_FITS_ITS_BOX);
    LayoutMemo *memo = MemoOf(host, sizing);
    if (!memo)
        return;
    memo->sizing = sizing;
    if (!sizing)
        return;
    RECT rect;
    RectInParent(host, &rect);
    memo->comingRight = ((pos->flags & SWP_NOMOVE) ? rect.left : pos->x) + pos->cx;
}

int HostRightEdge(HWND host)
{
    LayoutMemo *memo = MemoOf(host, 0);
    if (memo && memo->sizing)
        return memo->comingRight;
    RECT rect;
    RectInParent(host, &rect);
    return rect.right;
}

/* Every message to the host and to its query box asks for the button, and
 * a lookup among a window's children is a round trip to the window server
 * under Wine: the memo keeps the one found while it is still the host's. */
HWND SearchButtonOf(HWND host)
{
    LayoutMemo *memo = MemoOf(host, 1);
    HWND button = memo ? memo->button : nullptr;
    if (button && IsWindow(button) && GetParent(button) == host &&
        GetDlgCtrlID(button) == TP_ID_SEARCH_BUTTON)
        return button;
    button = GetDlgItem(host, TP_ID_SEARCH_BUTTON);
    if (memo)
        memo->button = button;
    return button;
}

void ForgetLayout(HWND host)
{
    LayoutMemo *memo = MemoOf(host, 0);
    if (memo)
        ZeroBytes(memo, sizeof *memo);
}

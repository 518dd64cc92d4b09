/*
 * Subclassing by window property: a window's previous procedure is kept in
 * the property "KESTRAVADLL_DEFPROC" on the window itself, so that no window
 * is subclassed twice and every procedure of the library finds where to
 * pass a message on. The property is the record; the library state keeps a
 * copy of each value it wrote, because every message to a subclassed window
 * reads it, and a property read is a round trip to the window server under
 * Wine. A window the copies do not hold is read from its property.
 */
#include "toolbar.h"

/* A previous procedure of 0 is stored as this value: a property of 0 could
 * not be told from an absent one. */
static const LONG_PTR kNoPreviousProc = 1;

/* ---- The copies of the properties ----
 * Several browser threads subclass windows at once: a slot is taken by an
 * atomic exchange of its window, and its value written after, so that a
 * reader meets 0 (and reads the property) until the value is there. A slot
 * is emptied on the thread of its window only, which is the one thread that
 * reads it: at the window's WM_NCDESTROY or when its procedure is put back. */

static SubclassEntry *EntryOf(HWND window)
{
    for (SubclassEntry &entry : toolbarState.subclassed)
        if (entry.window == window)
            return &entry;
    return nullptr;
}

/* A slot whose window is gone without its WM_NCDESTROY reaching the library
 * (a program took the library's procedure out) is taken again; one that
 * holds the window's handle already is written over. */
static void KeepCopy(HWND window, LONG_PTR stored)
{
    SubclassEntry *entry = EntryOf(window);
    for (int i = 0; !entry && i < TP_SUBCLASS_ENTRIES; i++) {
        SubclassEntry *slot = &toolbarState.subclassed[i];
        HWND seen = slot->window;
        if ((!seen || !IsWindow(seen)) && __sync_bool_compare_and_swap(&slot->window, seen, window))
            entry = slot;
    }
    if (entry)
        entry->stored = stored;
}

static void DropCopy(HWND window)
{
    SubclassEntry *entry = EntryOf(window);
    if (!entry)
        return;
    entry->stored = 0;
    __sync_synchronize();
    entry->window = nullptr;
}

static LONG_PTR StoredProc(HWND window)
{
    SubclassEntry *entry = EntryOf(window);
    if (entry && entry->stored)
        return entry->stored;
    return (LONG_PTR)GetPropA(window, TP_DEFPROC_PROPERTY);
}

/* ---- Subclassing ---- */

void SubclassWindow(HWND window, WNDPROC proc)
{
    /* The first subclassing stays; its stored procedure is not touched.
     * Asked of the property itself: a copy left by a window that went
     * without its WM_NCDESTROY reaching the library may carry the handle
     * that a new window has now, and the new one must still be taken. */
    if (GetPropA(window, TP_DEFPROC_PROPERTY))
        return;
    SetLastError(0);
    LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)proc);
    /* 0 with an error means the procedure was not replaced (a window of
     * another process refuses); the window is then not subclassed at all. */
    if (previous == 0 && GetLastError() != 0)
        return;
    HANDLE stored = (HANDLE)(previous ? previous : kNoPreviousProc);
    /* Without the property the previous procedure could never be called or
     * put back, so a window that cannot take it gets its procedure back. */
    if (!SetPropA(window, TP_DEFPROC_PROPERTY, stored)) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
        return;
    }
    KeepCopy(window, (LONG_PTR)stored);
}

void RestoreWindowProc(HWND window)
{
    LONG_PTR stored = StoredProc(window);
    if (!stored)
        return;
    SetLastError(0);
    LONG_PTR replaced = SetWindowLongPtrA(window, GWLP_WNDPROC,
                                          stored == kNoPreviousProc ? 0 : stored);
    /* A window whose procedure could not be set back stays subclassed, and
     * keeps the property that says so. */
    if (replaced == 0 && GetLastError() != 0)
        return;
    ForgetProperties(window);
}

void ForgetProperties(HWND window)
{
    DropCopy(window);
    RemovePropA(window, TP_DEFPROC_PROPERTY);
    RemovePropA(window, TP_LAYOUT_WIDTH_PROPERTY);
    RemovePropA(window, TP_FOCUS_BACK_PROPERTY);
}

int IsSubclassed(HWND window)
{
    return StoredProc(window) != 0;
}

WNDPROC SavedWindowProc(HWND window)
{
    LONG_PTR stored = StoredProc(window);
    if (stored == kNoPreviousProc)
        return nullptr;
    return (WNDPROC)stored;
}

LRESULT PassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedWindowProc(window);
    if (!saved)
        return DefWindowProcA(window, msg, wParam, lParam);
    return CallWindowProcA(saved, window, msg, wParam, lParam);
}

LRESULT ForgetAndPassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedWindowProc(window);
    /* The window goes: nothing of the library's may stay on it. */
    ForgetProperties(window);
    if (!saved)
        return DefWindowProcA(window, msg, wParam, lParam);
    return CallWindowProcA(saved, window, msg, wParam, lParam);
}

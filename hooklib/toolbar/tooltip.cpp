/*
 * The tooltip of the search buttons: one tooltip window for each browser
 * thread, kept in the thread's record and shared by all its search buttons,
 * each button a tool of it. It is made when the mouse first comes to a
 * button of the thread, not at the attachment, so a frame whose button is
 * never pointed at costs no window for it.
 *
 * The tooltip has no owner. A popup made with a child as its parent is owned
 * by that child's frame, and the system destroys it with that frame, while
 * the buttons of the thread's other frames still use it. Unowned, it lives
 * until the thread's last counted window goes (the lifecycle releases the
 * thread's record then) or until no button of the thread is left as a tool,
 * whichever comes first; a button still about makes it again when the mouse
 * comes.
 */
#include "toolbar.h"

/* Size of the tool record the tooltip expects from the oldest common
 * controls: the record up to and including the text pointer. */
static const UINT kToolRecordSize = TTTOOLINFOA_V1_SIZE;

typedef void(WINAPI *InitCommonControlsFunction)(void);

/* The tooltip class comes from the common controls, which the library does
 * not import: an import would map comctl32.dll into every GUI process the
 * hook reaches, browser or not. The first tooltip of a process loads it,
 * and it stays loaded while the process lives, since the tooltips need it;
 * the classes are registered again at every creation, as the oldest common
 * controls want. */
static void InitTooltipClass(void)
{
    if (!toolbarState.commonControls)
        toolbarState.commonControls = LoadLibraryA("comctl32.dll");
    if (!toolbarState.commonControls)
        return;
    FARPROC init = GetProcAddress(toolbarState.commonControls, "InitCommonControls");
    if (init)
        reinterpret_cast<InitCommonControlsFunction>(reinterpret_cast<void (*)(void)>(init))();
}

/* The button as a tool: the tooltip asks the button itself for its text
 * (TTN_NEEDTEXT, each time it shows) and knows it by its handle. */
static void DescribeTool(TOOLINFOA *tool, HWND button)
{
    ZeroBytes(tool, sizeof *tool);
    tool->cbSize = kToolRecordSize;
    tool->uFlags = TTF_IDISHWND;
    tool->hwnd = button;
    tool->uId = (UINT_PTR)button;
    tool->lpszText = LPSTR_TEXTCALLBACKA;
}

/* The calling thread's tooltip, made when it has none (or when the one it
 * had is gone); none when it cannot be made. */
static HWND ThreadTooltip(BrowserThread *thread, HINSTANCE instance)
{
    if (thread->tooltip && IsWindow(thread->tooltip))
        return thread->tooltip;
    InitTooltipClass();
    thread->tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    return thread->tooltip;
}

HWND ButtonTooltip(HWND button)
{
    BrowserThread *thread = ThreadRecord(GetCurrentThreadId(), 1);
    if (!thread)
        return nullptr;
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(button, GWLP_HINSTANCE);
    HWND tooltip = ThreadTooltip(thread, instance);
    if (!tooltip) {
        ReleaseIfEmpty(thread);
        return nullptr;
    }
    TOOLINFOA tool;
    DescribeTool(&tool, button);
    if (!SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, (LPARAM)&tool)) {
        DescribeTool(&tool, button);
        SendMessageA(tooltip, TTM_ADDTOOLA, 0, (LPARAM)&tool);
    }
    return tooltip;
}

void ForgetButtonTool(HWND button)
{
    BrowserThread *thread = ThreadRecord(GetCurrentThreadId(), 0);
    if (!thread || !thread->tooltip)
        return;
    HWND tooltip = thread->tooltip;
    TOOLINFOA tool;
    DescribeTool(&tool, button);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, (LPARAM)&tool);
    /* Without a button left the tooltip has nothing to show: it goes, so
     * that a toolbar given back its own procedures (the uninstall) leaves
     * no window of the library's behind. */
    if (SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0) > 0)
        return;
    thread->tooltip = nullptr;
    DestroyWindow(tooltip);
    ReleaseIfEmpty(thread);
}

/*
 * Stepping through the recent searches in the query box: Up shows the next
 * older one, Down the next newer one, and Down past the newest gives back
 * what the box held when stepping began. The list is read at every step,
 * so a search made meanwhile in another browser is there. One box of the
 * process steps at a time: the one the user types in.
 */
#include "toolbar.h"

static void ShowText(HWND queryBox, const char *text)
{
    SendMessageA(queryBox, WM_SETTEXT, 0, (LPARAM)text);
    int length = TextLength(text);
    SendMessageA(queryBox, EM_SETSEL, (WPARAM)length, (LPARAM)length);
}

void EndRecentStep(HWND queryBox)
{
    if (toolbarState.recentStep.box == queryBox)
        toolbarState.recentStep.box = nullptr;
}

int StepRecentSearches(HWND queryBox, int older)
{
    RecentStep *step = &toolbarState.recentStep;
    if (step->box != queryBox) {
        if (!older)
            return 0;
        step->box = queryBox;
        step->index = -1;
        step->typed[0] = '\0';
        GetWindowTextA(queryBox, step->typed, sizeof step->typed);
    }
    char list[TP_RECENT_BYTES + 2];
    int count = ReadRecentSearches(list);
    int index = step->index + (older ? 1 : -1);
    /* The list may have shrunk since the last step. */
    if (index >= count)
        index = count - 1;
    if (index < 0) {
        ShowText(queryBox, step->typed);
        step->box = nullptr;
        return 1;
    }
    const char *entry = list;
    for (int i = 0; i < index; i++)
        entry += TextLength(entry) + 1;
    step->index = index;
    ShowText(queryBox, entry);
    return 1;
}

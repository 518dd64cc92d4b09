/*
 * Query submission: builds the address from the query box and the current
 * search (or takes a finished one), writes it into the browser's address
 * box and presses Enter there, so the browser goes there as if typed.
 */
#include "toolbar.h"

/* The query box is read a little beyond the query's limit, so that the cut
 * can see whether a double-byte character would be parted there. */
static const int kQueryReadSize = TP_QUERY_LIMIT + 3;

HWND FindAddressBox(HWND host)
{
    for (HWND child = GetWindow(host, GW_CHILD); child && IsChild(host, child);
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowClass(child, "ComboBox"))
            return child;
    }
    return nullptr;
}

/* The search address for an encoded query; 0 when the current search cannot
 * take it, and the default address is used instead. */
static int BuildSearchUrl(char *url, const char *encoded)
{
    const MenuItem *search = lib.currentSearch;
    if (!search || !IsSearchService(search->kind))
        return 0;
    TextCopy(url, search->url, TP_URL_SIZE);
    TextAppend(url, encoded, TP_URL_SIZE);
    TextAppend(url, search->suffix, TP_URL_SIZE);
    if (search->kind == KIND_KV_SEARCH)
        TextAppend(url, lib.appendString, TP_URL_SIZE);
    return 1;
}

static void BuildDefaultUrl(char *url)
{
    TextCopy(url, lib.DefaultURL, TP_URL_SIZE);
    if (lib.defaultType == KIND_KV_GOTO)
        TextAppend(url, lib.appendString, TP_URL_SIZE);
}

void SubmitQuery(HWND host, const char *givenUrl)
{
    /* The longest search address (3,051 characters) fits whole. */
    char url[TP_URL_SIZE];
    BOOL extended = HostIsComboEx(host);

    if (givenUrl) {
        TextCopy(url, givenUrl, TP_URL_SIZE);
    } else {
        char typed[kQueryReadSize];
        char query[TP_ENCODED_QUERY_SIZE];
        HWND queryBox = GetDlgItem(host, TP_ID_QUERY_BOX);
        typed[0] = '\0';
        if (queryBox)
            GetWindowTextA(queryBox, typed, kQueryReadSize);
        CutWholeCharacters(typed, TP_QUERY_LIMIT);
        /* Encoded as the current search reads it; without one the query
         * is not used, only tested for being empty. */
        EncodeQuery(query, sizeof query, typed,
                    lib.currentSearch ? lib.currentSearch->queryEncoding : TP_QUERY_UTF8);
        /* A hidden query box, an empty question or a search that cannot
         * take one all fall back to the default address. */
        if (!queryBox || !IsWindowVisible(queryBox) || !query[0] || !BuildSearchUrl(url, query))
            BuildDefaultUrl(url);
    }

    HWND addressBox = FindAddressBox(host);
    if (!addressBox)
        return;
    HWND edit = GetWindow(addressBox, GW_CHILD);
    if (!edit)
        return;

    /* An extended combo box takes the text itself and passes it to its edit,
     * and its browser navigates while the Enter key is handled. A dialog's
     * address box takes the text, and the key waits in the queue. */
    if (extended) {
        SendMessageA(host, WM_SETTEXT, 0, (LPARAM)url);
        SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    } else {
        SendMessageA(addressBox, WM_SETTEXT, 0, (LPARAM)url);
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    }
}

/*
 * Query submission: builds the address from the query box (a web address
 * typed there, else its question on the current search) or takes a
 * finished one, writes it into the browser's address box and presses Enter
 * there, so the browser goes there as if typed.
 */
#include "toolbar.h"

/* The query box is read one byte beyond the longest address, so that a
 * longer text is seen to be one; a question is then cut to its limit. */
static const int kTypedReadSize = TP_ADDRESS_LIMIT + 2;

/* The first child of the host's family's address class. */
static HWND AddressBoxOf(const BrowserFamily *family, HWND host)
{
    if (!family)
        return nullptr;
    for (HWND child = GetWindow(host, GW_CHILD); child && IsChild(host, child);
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowClass(child, family->addressClass))
            return child;
    }
    return nullptr;
}

HWND FindAddressBox(HWND host)
{
    return AddressBoxOf(FamilyOfHost(host), host);
}

/* The search address for an encoded query; 0 when the search cannot take
 * it, and the default address is used instead. */
static int BuildSearchUrl(char *url, const MenuItem *search, const char *encoded)
{
    if (!search || !IsSearchService(search->kind))
        return 0;
    TextCopy(url, search->url, TP_URL_SIZE);
    TextAppend(url, encoded, TP_URL_SIZE);
    TextAppend(url, search->suffix, TP_URL_SIZE);
    if (search->kind == KIND_KV_SEARCH)
        TextAppend(url, configState.appendString, TP_URL_SIZE);
    return 1;
}

static void BuildDefaultUrl(char *url)
{
    TextCopy(url, configState.DefaultURL, TP_URL_SIZE);
    if (configState.defaultType == KIND_KV_GOTO)
        TextAppend(url, configState.appendString, TP_URL_SIZE);
}

/* The address of the query box's text, shown says whether the box is: a
 * keyword's service searched for the rest, a web address opened, or the
 * current search searched for the whole text. A keyword leaves the current
 * search as it was. */
static void BuildTypedOrSearchUrl(char *url, char *typed, int length, int shown)
{
    const MenuItem *search = menuState.currentSearch;
    char *question = typed;
    if (shown) {
        const MenuItem *named = KeywordShortcut(typed, &question);
        if (named)
            search = named;
        else if (BuildTypedUrl(url, typed, length))
            return;
    }
    char query[TP_ENCODED_QUERY_SIZE];
    CutWholeCharacters(question, TP_QUERY_LIMIT);
    /* Encoded as the search reads it; without one the query is not used,
     * only tested for being empty. */
    EncodeQuery(query, sizeof query, question, search ? search->queryEncoding : TP_QUERY_UTF8);
    /* A hidden query box, an empty question or a search that cannot take
     * one all fall back to the default address. */
    if (!shown || !query[0] || !BuildSearchUrl(url, search, query))
        BuildDefaultUrl(url);
}

void ReadPageAddress(HWND host, char *dest)
{
    /* The address box's edit holds the address: an extended combo box
     * draws its combo box's selection, not the text typed. */
    char text[kTypedReadSize];
    const BrowserFamily *family = FamilyOfHost(host);
    HWND addressBox = AddressBoxOf(family, host);
    HWND edit = addressBox ? AddressEditOf(family, addressBox) : nullptr;
    text[0] = '\0';
    if (edit)
        GetWindowTextA(edit, text, sizeof text);
    CutWholeCharacters(text, TP_ADDRESS_LIMIT);
    /* Blanks around the address are no part of it. */
    TrimBlanks(text);
    TextCopy(dest, text, TP_ADDRESS_LIMIT + 1);
}

void SubmitQuery(HWND host, const char *givenUrl)
{
    /* The longest search address (3,051 characters) fits whole. */
    char url[TP_URL_SIZE];

    if (givenUrl) {
        TextCopy(url, givenUrl, TP_URL_SIZE);
    } else {
        char typed[kTypedReadSize];
        HWND queryBox = GetDlgItem(host, TP_ID_QUERY_BOX);
        int length = 0;
        typed[0] = '\0';
        if (queryBox)
            length = GetWindowTextA(queryBox, typed, kTypedReadSize);
        int shown = queryBox && IsWindowVisible(queryBox);
        /* What was searched from the box is offered again by Up. */
        if (shown) {
            EndRecentStep(queryBox);
            RememberSearch(typed);
        }
        BuildTypedOrSearchUrl(url, typed, length, shown);
    }

    const BrowserFamily *family = FamilyOfHost(host);
    HWND addressBox = AddressBoxOf(family, host);
    if (!addressBox)
        return;
    HWND edit = AddressEditOf(family, addressBox);
    if (!edit)
        return;

    /* The family's way in (HAND_IN_TO_HOST: an extended combo box takes the
     * text itself and passes it to its edit, and its browser navigates while
     * the Enter key is handled; HAND_IN_TO_ADDRESS_BOX: a dialog's address
     * box takes the text, and the key waits in the queue). */
    if (family->handIn == HAND_IN_TO_HOST) {
        SendMessageA(host, WM_SETTEXT, 0, (LPARAM)url);
        SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    } else {
        SendMessageA(addressBox, WM_SETTEXT, 0, (LPARAM)url);
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    }
}

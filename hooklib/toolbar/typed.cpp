/*
 * What the query box's text says besides a question: a keyword before it
 * picks the service, and a web address typed there is opened, not searched.
 * The old browsers speak plain HTTP only, so an https address goes through
 * the reader service the preferences name, which fetches the page and
 * serves it over HTTP. Any other text is a question for the current search.
 */
#include "toolbar.h"

/* What a text beginning with prefix (ASCII case ignored) opens: the text
 * behind before, or, for before NULL, the text as a form field of the
 * reader service. */
typedef struct AddressRule {
    const char *prefix;
    const char *before;
} AddressRule;

static const AddressRule kAddressRules[] = {
    {kHttpScheme, ""},
    {"www.", kHttpScheme},
    {kHttpsScheme, nullptr},
};

static int IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int BuildTypedUrl(char *url, const char *typed, int length)
{
    /* A longer text than an address may be is a question, however it
     * begins. */
    if (length > TP_ADDRESS_LIMIT)
        return 0;
    char text[TP_ADDRESS_LIMIT + 1];
    TextCopy(text, typed, sizeof text);
    int count = TrimBlanks(text);
    /* No address holds a blank, a line break or a control character: such
     * a text is a question that begins like one. */
    for (int i = 0; i < count; i++)
        if ((unsigned char)text[i] <= ' ')
            return 0;

    for (unsigned r = 0; r < sizeof kAddressRules / sizeof kAddressRules[0]; r++) {
        const AddressRule *rule = &kAddressRules[r];
        int prefixLength = TextLength(rule->prefix);
        if (TextEqualNoCase(text, rule->prefix, prefixLength) != 0)
            continue;
        /* The prefix alone names no page. */
        if (count <= prefixLength)
            return 0;
        if (!rule->before) {
            if (!configState.httpsReader[0])
                return 0;
            TextCopy(url, configState.httpsReader, TP_URL_SIZE);
            int used = TextLength(url);
            EncodeFormField(url + used, TP_URL_SIZE - used, text, TP_QUERY_UTF8);
            return 1;
        }
        TextCopy(url, rule->before, TP_URL_SIZE);
        TextAppend(url, text, TP_URL_SIZE);
        return 1;
    }
    return 0;
}

const MenuItem *KeywordShortcut(char *typed, char **question)
{
    int start = 0;
    while (IsBlank(typed[start]))
        start++;
    int end = start;
    while (typed[end] && !IsBlank(typed[end]))
        end++;
    int rest = end;
    while (IsBlank(typed[rest]))
        rest++;
    /* A keyword alone, or with blanks only after it, is a question. */
    if (!typed[rest] || end - start >= TP_KEYWORD_SIZE)
        return nullptr;
    char word[TP_KEYWORD_SIZE];
    TextCopy(word, typed + start, end - start + 1);
    const MenuItem *service =
        FindKeywordService(configState.mainMenuList, configState.collectionsList, word, nullptr);
    if (service)
        *question = typed + rest;
    return service;
}

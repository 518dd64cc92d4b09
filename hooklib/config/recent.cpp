/*
 * The recent searches: the queries searched from the query box, newest
 * first, without duplicates, the last configState.recentLimit of them. They are kept
 * for the user in one binary value of the product key, written whole by the
 * registry, so every browser of the user reads the same list at once, the
 * browsers already open included. The value is read whenever the list is
 * asked for, and trusted in nothing: see ReadRecentSearches.
 */
#include "config.h"

/* A recent search as it may be shown in the query box. */
static int IsGoodEntry(const char *entry, int length)
{
    if (length == 0 || length > TP_QUERY_LIMIT)
        return 0;
    for (int i = 0; i < length; i++)
        if ((unsigned char)entry[i] < ' ')
            return 0;
    return 1;
}

/* Byte for byte: a locale's comparison would take some different queries
 * for the same. */
static int SameBytes(const char *a, const char *b)
{
    int i = 0;
    while (a[i] && a[i] == b[i])
        i++;
    return a[i] == b[i];
}

int ReadRecentSearches(char *list)
{
    int size = ReadRecentValue(list, TP_RECENT_BYTES);
    list[size] = '\0';
    list[size + 1] = '\0';
    /* The good entries are moved together in place; the writing position
     * never passes the reading one. */
    int out = 0;
    int count = 0;
    for (int at = 0; at < size && count < TP_RECENT_MAX;) {
        int length = TextLength(list + at);
        if (IsGoodEntry(list + at, length)) {
            for (int i = 0; i <= length; i++)
                list[out + i] = list[at + i];
            out += length + 1;
            count++;
        }
        at += length + 1;
    }
    list[out] = '\0';
    return count;
}

void ClearRecentSearches(void)
{
    StoreRecentValue(nullptr, 0);
}

void RememberSearch(const char *query)
{
    char entry[TP_QUERY_LIMIT + 3];
    TextCopy(entry, query, sizeof entry);
    TrimBlanks(entry);
    CutWholeCharacters(entry, TP_QUERY_LIMIT);
    int length = TrimBlanks(entry);
    if (!IsGoodEntry(entry, length))
        return;
    if (configState.recentLimit <= 0) {
        ClearRecentSearches();
        return;
    }
    char old[TP_RECENT_BYTES + 2];
    char list[TP_RECENT_BYTES + 2];
    int count = ReadRecentSearches(old);
    TextCopy(list, entry, sizeof list);
    int used = length + 1;
    int kept = 1;
    for (int at = 0, i = 0; i < count && kept < configState.recentLimit; i++) {
        const char *older = old + at;
        at += TextLength(older) + 1;
        if (SameBytes(older, entry))
            continue;
        TextCopy(list + used, older, sizeof list - used);
        used += TextLength(older) + 1;
        kept++;
    }
    StoreRecentValue(list, used);
}

/*
 * The menu format written: an entry's line as the parser reads it back, its
 * key, its keyword and the fields its kind carries by the keyword table, each
 * escaped. Tarnpoint Settings writes its menu sections with it.
 */
#include "config.h"

void PutSectionNumber(SectionWriter *writer, int n)
{
    char digits[12];
    int length = 0;
    do {
        digits[length++] = (char)('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (length > 0)
        PutSectionChar(writer, digits[--length]);
}

void PutMenuEntry(SectionWriter *writer, const MenuItem *item, int key)
{
    const char *fields[TP_ENTRY_FIELDS + 2];
    int count = MenuEntryFields(item, fields);
    /* A search or page service of the system code page ends with the word
     * that says so. For UTF-8, the default, the word is written where the
     * line read had it, so a line stays as its writer made it, and where a
     * keyword follows: the keyword's place is after the word, which an
     * older reader takes and stops at. */
    int keyword = IsSearchService(item->kind) && item->keyword[0];
    const char *word = QueryEncodingWord(item->queryEncoding, keyword || item->encodingNamed);
    if (TakesQueryEncoding(item->kind) && word)
        fields[count++] = word;
    if (keyword)
        fields[count++] = item->keyword;
    PutSectionNumber(writer, key);
    PutSectionChar(writer, '=');
    PutSectionText(writer, MenuKeyword(item->kind));
    for (int f = 0; f < count; f++) {
        PutSectionChar(writer, ',');
        PutSectionField(writer, fields[f]);
    }
    EndSectionLine(writer, count > 0 ? fields[count - 1] : "");
}

/*
 * The lines of a menu section that the program shows nothing of but writes
 * back: comments, blank lines, entries whose keyword the add-on does not
 * know (the parser passes over them; a later release may know them), and
 * entries past what the add-on's section buffer holds.
 * Each stays in front of the record of the entry that followed it in the
 * file, and moves with that record; those after the last entry stay at the
 * section's end. A removed record takes its comments with it, while an
 * entry kept in front of it passes to the record after it.
 */
#include "settings.h"

/* What a line of a menu section is, for the add-on's parser: -1 a comment,
 * a blank line or a line without "="; 0 an entry with a keyword the add-on
 * does not know (*value: where the text after its "=" begins); else the
 * kind of the entry. */
static int LineKind(const char *line, int length, int *value)
{
    int i = SkipBlanks(line, length, 0);
    if (i >= length || line[i] == ';')
        return -1;
    while (i < length && line[i] != '=')
        i++;
    if (i >= length)
        return -1;
    *value = SkipBlanks(line, length, i + 1);
    char keyword[TP_TEXT_SIZE];
    CopyLineField(line, length, *value, ',', keyword);
    return MenuKeywordKind(keyword);
}

/* The first record at or after item that the program writes an entry for:
 * records of entries the parser passed over have none. */
static const MenuItem *NextWritten(const MenuItem *item)
{
    while (item && !MenuKeyword(item->kind))
        item = item->next;
    return item;
}

/* The index of a section's name among those with kept lines at their end,
 * added when new; -1 when the table is full. */
static int SectionIndex(const char *name, int add)
{
    for (int i = 0; i < doc.keptSectionCount; i++)
        if (lstrcmpiA(doc.keptSections[i], name) == 0)
            return i;
    if (!add || doc.keptSectionCount >= TPS_MAX_SECTIONS)
        return -1;
    TextCopy(doc.keptSections[doc.keptSectionCount], name, TP_TEXT_SIZE);
    return doc.keptSectionCount++;
}

/* Adds a line, not yet placed; 0 when the table or its text is full, and
 * the line is then not kept. */
static int AddLine(const char *text, int length, int isEntry)
{
    if (doc.keptCount >= TPS_MAX_KEPT || doc.keptTextUsed + length > TPS_KEPT_TEXT)
        return 0;
    KeptLine *line = &doc.kept[doc.keptCount++];
    ZeroBytes(line, sizeof *line);
    line->section = -1;
    line->isEntry = isEntry;
    line->start = doc.keptTextUsed;
    line->length = length;
    for (int i = 0; i < length; i++)
        doc.keptText[doc.keptTextUsed++] = text[i];
    return 1;
}

/* Takes back the lines from index from on. */
static void TakeBack(int from)
{
    if (from < doc.keptCount)
        doc.keptTextUsed = doc.kept[from].start;
    doc.keptCount = from;
}

/* Places the lines from index from on: in front of before, or (before
 * NULL) at the end of the section. A section read a second time, because
 * two pull-rights name it, has its end placed already: the repeated lines
 * are taken back. */
static void PlaceLines(int from, const MenuItem *before, const char *section)
{
    int index = -1;
    if (!before && (SectionIndex(section, 0) >= 0 || (index = SectionIndex(section, 1)) < 0)) {
        TakeBack(from);
        return;
    }
    for (int i = from; i < doc.keptCount; i++) {
        doc.kept[i].before = before;
        doc.kept[i].section = index;
    }
}

/* A section some of whose lines were not kept must not be rewritten. */
static void MarkLost(const char *name)
{
    int index = SectionIndex(name, 1);
    if (index >= 0)
        doc.keptLost[index] = 1;
    else
        doc.keptTableFull = 1;
}

int KeptLinesLost(const char *section)
{
    int index = SectionIndex(section, 0);
    return index >= 0 ? doc.keptLost[index] : doc.keptTableFull;
}

void KeepMenuLines(const char *file, int length, const char *name, const MenuItem *first)
{
    int start = 0, end = 0;
    if (file && FindSectionBody(file, length, name, &start, &end)) {
        const MenuItem *record = NextWritten(first);
        int pending = doc.keptCount;
        int kept = 1;
        int pos = start, lineStart = 0, lineLength = 0;
        while (NextLine(file, end, &pos, &lineStart, &lineLength)) {
            const char *line = file + lineStart;
            int value = 0;
            int kind = LineKind(line, lineLength, &value);
            if (kind > 0 && record) {
                /* The parser made a record of this entry: what came before
                 * it stands in front of that record. */
                PlaceLines(pending, record, name);
                pending = doc.keptCount;
                record = NextWritten(record->next);
            } else if (kind >= 0) {
                /* A keyword the add-on does not know, or an entry past
                 * what the add-on's buffer holds of the section. */
                kept &= AddLine(line + value, lineLength - value, 1);
            } else {
                kept &= AddLine(line, lineLength, 0);
            }
        }
        PlaceLines(pending, nullptr, name);
        if (!kept)
            MarkLost(name);
    }
    for (const MenuItem *item = first; item; item = item->next)
        if (item->kind == KIND_PULLRIGHT && item->url[0])
            KeepMenuLines(file, length, item->url, item->children);
}

void PutKeptLines(SectionWriter *writer, const char *section, const MenuItem *before, int *key,
                  int *entryBytes)
{
    int index = before ? -1 : SectionIndex(section, 0);
    if (!before && index < 0)
        return;
    for (int i = 0; i < doc.keptCount; i++) {
        const KeptLine *line = &doc.kept[i];
        if (line->gone || line->before != before || (!before && line->section != index))
            continue;
        int from = writer->used;
        if (line->isEntry) {
            PutSectionNumber(writer, (*key)++);
            PutSectionChar(writer, '=');
        }
        for (int c = 0; c < line->length; c++)
            PutSectionChar(writer, doc.keptText[line->start + c]);
        PutSectionChar(writer, '\0');
        if (line->isEntry)
            *entryBytes += writer->used - from;
    }
}

/* The lines in front of the records below a removed pull-right go with
 * them: their section is no longer written. */
static void DropBelow(const MenuItem *first)
{
    for (const MenuItem *item = first; item; item = item->next) {
        for (int i = 0; i < doc.keptCount; i++)
            if (doc.kept[i].before == item)
                doc.kept[i].gone = 1;
        if (item->kind == KIND_PULLRIGHT)
            DropBelow(item->children);
    }
}

void DropKeptLines(const MenuItem *item, const char *section)
{
    const MenuItem *next = NextWritten(item->next);
    int index = next ? -1 : SectionIndex(section, 1);
    for (int i = 0; i < doc.keptCount; i++) {
        KeptLine *line = &doc.kept[i];
        if (line->gone || line->before != item)
            continue;
        if (!line->isEntry) {
            line->gone = 1;
        } else if (next) {
            line->before = next;
        } else if (index >= 0) {
            line->before = nullptr;
            line->section = index;
        } else {
            line->gone = 1;
        }
    }
    if (item->kind == KIND_PULLRIGHT)
        DropBelow(item->children);
}

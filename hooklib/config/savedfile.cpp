/*
 * The saved-searches file: the saved searches of the chain that starts at
 * the saved-search anchor are written back as one section, rewritten whole,
 * and the dialogs ask beforehand whether a change still fits that section.
 */
#include "config.h"

void PutSectionChar(SectionWriter *writer, char c)
{
    int room = writer->room ? writer->room : TP_SECTION_TEXT_LIMIT;
    if (writer->text && writer->used < room)
        writer->text[writer->used] = c;
    writer->used++;
}

void PutSectionText(SectionWriter *writer, const char *text)
{
    for (int i = 0; text[i]; i++)
        PutSectionChar(writer, text[i]);
}

static int IsEscaped(char c)
{
    return c == '\\' || c == ',';
}

/* Every "\" and "," gets a "\" in front, so the reader, which ends a field
 * at a bare "," and drops the "\" before any character, gives back the text
 * unchanged. Files that escaped only the commas of the query read the same.
 * A character of two bytes is written as it is, even where its second byte
 * is "\"; only before an escape is that byte doubled, since the reader
 * takes a "\" right after it for the doubling. */
void PutSectionField(SectionWriter *writer, const char *text)
{
    for (int i = 0; text[i]; i++) {
        int pair = IsDBCSLeadByte((BYTE)text[i]) && text[i + 1];
        if (pair)
            PutSectionChar(writer, text[i++]);
        char c = text[i];
        /* Before or after a second byte "\", the doubling is the same. */
        if (pair ? c == '\\' && IsEscaped(text[i + 1]) : IsEscaped(c))
            PutSectionChar(writer, '\\');
        PutSectionChar(writer, c);
    }
}

static int IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void EndSectionLine(SectionWriter *writer, const char *lastField)
{
    /* The profile functions drop blanks at the end of a line; a closing
     * "," keeps those of the last field, and the reader passes over it. */
    int length = TextLength(lastField);
    if (length > 0 && IsBlank(lastField[length - 1]))
        PutSectionChar(writer, ',');
    PutSectionChar(writer, '\0');
}

/* x=SAVED_SEARCH,label,collection label,query and the line's zero byte. */
static void PutLine(SectionWriter *writer, const char *label, const char *collectionLabel,
                    const char *query)
{
    PutSectionText(writer, "x=");
    PutSectionText(writer, MenuKeyword(KIND_SAVED_SEARCH));
    PutSectionChar(writer, ',');
    PutSectionField(writer, label);
    PutSectionChar(writer, ',');
    PutSectionField(writer, collectionLabel);
    PutSectionChar(writer, ',');
    PutSectionField(writer, query);
    EndSectionLine(writer, query);
}

/* The lines of the chain from anchor on, with `replaced` given the new
 * texts; one more line with them when replaced is NULL. */
static void PutChain(SectionWriter *writer, const MenuItem *anchor, const MenuItem *replaced,
                     const char *label, const char *collectionLabel, const char *query, int add)
{
    for (const MenuItem *item = anchor; item; item = item->next) {
        /* Removed ones are not written. */
        if (!IsSavedSearchEntry(item->kind))
            continue;
        if (item == replaced)
            PutLine(writer, label, collectionLabel, query);
        else
            PutLine(writer, item->label, item->collectionLabel, item->query);
    }
    if (add)
        PutLine(writer, label, collectionLabel, query);
}

int SavedSearchesFit(const MenuItem *anchor, const MenuItem *replaced, const char *label,
                     const char *collectionLabel, const char *query)
{
    SectionWriter writer = {nullptr, 0, 0};
    PutChain(&writer, anchor, replaced, label, collectionLabel, query, replaced == nullptr);
    return writer.used <= TP_SECTION_TEXT_LIMIT;
}

/* Whether the section reads back from the disk as count bytes of text:
 * the profile functions report a write as done even where the disk took
 * only part of it. */
static int SectionReadsBack(const char *name, const char *text, int count, const char *path)
{
    /* The profile functions then drop what they hold of the file and read
     * it from the disk. */
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    /* Room beyond the longest section written: a buffer filled to its end
     * reads as cut. */
    char back[TP_SECTION_SIZE + 2];
    int got = (int)GetPrivateProfileSectionA(name, back, sizeof back, path);
    if (got != count)
        return 0;
    for (int i = 0; i < count; i++)
        if (back[i] != text[i])
            return 0;
    return 1;
}

int WriteSavedSearches(const MenuItem *anchor, const SavedSearchesFile *file)
{
    /* Without a chain or a file there is nothing that could be written. */
    const char *path = file->path;
    const char *name = file->section;
    if (!anchor || !path[0] || !name[0])
        return 0;
    char section[TP_SECTION_SIZE];
    ZeroBytes(section, sizeof section);
    SectionWriter writer = {section, 0, 0};
    PutChain(&writer, anchor, nullptr, "", "", "", 0);
    /* A section cut short would lose saved searches at the next reading:
     * the file is then left as it was. */
    char temp[TP_TEXT_SIZE];
    if (writer.used > TP_SECTION_TEXT_LIMIT || !BeginWholeFile(path, temp))
        return 0;
    /* The section is rewritten whole in a copy of the file, with no line
     * left it is emptied, so that a removal lasts; the copy takes the
     * file's place only when the section reads back from the disk. A file
     * not yet there has nothing to copy. */
    int ok =
        (CopyFileA(path, temp, FALSE) || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) &&
        WritePrivateProfileSectionA(name, section, temp) &&
        SectionReadsBack(name, section, writer.used, temp);
    return EndWholeFile(path, temp, ok);
}

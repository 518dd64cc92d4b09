/*
 * What the configuration files share among themselves: the limits of the
 * menu-definition format and of a section of an INI file.
 */
#ifndef TP_CONFIG_H
#define TP_CONFIG_H

#include "hooklib.h"

/* Pull-rights nest at most this many sections deep, the top section
 * included; each level holds a whole section buffer on the stack. */
#define TP_MENU_DEPTH_LIMIT 8

/* One section on the way from the top section down to the one being read.
 * A pull-right gets its section's records only where MayReadSection says
 * so from the path of the section holding it: not below the deepest level,
 * and not when it names a section on the way (compared as the INI
 * functions compare names). The settings program writes a submenu's
 * section by the same rule, so it writes what the add-on reads. */
typedef struct SectionPath {
    const char *name;
    const struct SectionPath *outer;
    int depth; /* 1 for the top section */
} SectionPath;

/* INI section names and keywords compare without regard to case, as the
 * ANSI code page folds it, byte for byte otherwise (parser.cpp). */
int SameNoCase(const char *a, const char *b);

/* Inline: the parser's one call pays no call for it. */
inline int MayReadSection(const SectionPath *path, const char *section)
{
    if (section[0] == '\0' || path->depth >= TP_MENU_DEPTH_LIMIT)
        return 0;
    for (const SectionPath *on = path; on; on = on->outer) {
        if (SameNoCase(on->name, section))
            return 0;
    }
    return 1;
}

/* A section read into a TP_SECTION_SIZE buffer arrives whole only when its
 * lines, each with its zero byte, leave room for the closing zero; a longer
 * one is delivered cut short. The writer's buffer holds the same. */
#define TP_SECTION_TEXT_LIMIT (TP_SECTION_SIZE - 1)

/* Fields an entry of the menu format carries at most, after its keyword. */
#define TP_ENTRY_FIELDS 3

/* The texts of item's fields in the order its keyword's line holds them
 * (parser.cpp's keyword table); how many. */
int MenuEntryFields(const MenuItem *item, const char *fields[TP_ENTRY_FIELDS]);

/* A section of an INI file built in the form WritePrivateProfileSectionA
 * takes (lines ended by a zero byte), or only measured when text is NULL.
 * Bytes past the room (0: TP_SECTION_TEXT_LIMIT) are counted but never
 * stored. */
typedef struct SectionWriter {
    char *text;
    int used;
    int room;
} SectionWriter;
void PutSectionChar(SectionWriter *writer, char c);
void PutSectionText(SectionWriter *writer, const char *text);
/* A field of the menu-definition format, escaped so the parser reads the
 * text back unchanged. */
void PutSectionField(SectionWriter *writer, const char *text);
/* Ends a line whose last field was lastField. */
void EndSectionLine(SectionWriter *writer, const char *lastField);
/* The key number of a menu section's line (menuwriter.cpp). */
void PutSectionNumber(SectionWriter *writer, int n);
/* One entry's line: its key, keyword and the fields its kind carries. */
void PutMenuEntry(SectionWriter *writer, const MenuItem *item, int key);

/* A settings file written whole or not at all (wholefile.cpp): 1 when the
 * file now holds exactly text, 0 when it is as it was. */
int WriteFileWhole(const char *path, const char *text, int length);
/* The same in two steps, for a writer that makes the new file itself: the
 * name of the temporary file to write (TP_TEXT_SIZE), 0 when the file may
 * not be replaced; then, once it is written (written 1) or not, the file
 * put in its place, or the temporary file removed. 1 when the file now
 * holds the new text. */
int BeginWholeFile(const char *path, char *temp);
int EndWholeFile(const char *path, const char *temp, int written);
/* Puts back the file that a write stopped between its steps left only
 * under its backup name; does nothing when the file is there. Every reader
 * of a file this library writes calls it first. */
void RestoreLeftBackup(const char *path);

/* The text of an INI file (sectionfile.cpp): read whole, its sections and
 * lines found, and a section or one line of it replaced with everything
 * else in the file left byte for byte. */
/* The whole file as one heap block ended by a zero byte, read after the
 * profile functions have written out what they hold; NULL when it cannot
 * be read. */
char *ReadFileText(const char *path, int *length);
void FreeFileText(char *text);
/* Where the blanks (spaces, tabs) of line from i on end. */
int SkipBlanks(const char *line, int length, int i);
/* Copies line from i up to stop, or its end, into dest (TP_TEXT_SIZE
 * bytes), blanks around it dropped; returns where the copy stopped. */
int CopyLineField(const char *line, int length, int i, char stop, char *dest);
/* The next line of text from *pos, up to end: where it starts and its
 * length without the line end; 0 at end. */
int NextLine(const char *text, int end, int *pos, int *lineStart, int *lineLength);
/* The lines of section name in text, after its header up to the next
 * header: 1 and their bounds, or 0 when the text has no such section. */
int FindSectionBody(const char *text, int length, const char *name, int *start, int *end);
/* Replaces the lines of section name in the file, or adds the section at
 * the end, with count bytes of lines each ended by a zero byte; everything
 * else in the file stays byte for byte. 1 when written. */
int RewriteSection(const char *path, const char *name, const char *lines, int count);

/* Sets key of section to value: the value of the key's first line is
 * replaced, or a line added after the section's last entry, or the section
 * added at the end; every other byte of the file stays. 1 when written. */
int SetProfileLine(const char *path, const char *section, const char *key, const char *value);

#endif

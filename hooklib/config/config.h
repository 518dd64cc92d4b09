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

/* A section read into a TP_SECTION_SIZE buffer arrives whole only when its
 * lines, each with its zero byte, leave room for the closing zero; a longer
 * one is delivered cut short. The writer's buffer holds the same. */
#define TP_SECTION_TEXT_LIMIT (TP_SECTION_SIZE - 1)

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

#endif

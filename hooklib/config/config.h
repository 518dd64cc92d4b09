/*
 * What the configuration files share among themselves: the limits of the
 * menu-definition format, path joining and the typed registry reads.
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

/* Joins a directory that already ends in "\" and a file name into a
 * TP_TEXT_SIZE buffer. A path that does not fit would name another file,
 * so dest is left empty and 0 returned; 1 when it fits. */
int JoinPath(char *dest, const char *directory, const char *name);

/* Opens the product key for every access, creating it when missing; the
 * answer of RegCreateKeyExA, with *created set on REG_CREATED_NEW_KEY. */
LONG OpenProductKey(HKEY *key, int *created);

/* Reads a REG_DWORD value of exactly 4 bytes; any other type or size counts
 * as missing. 1 on success. */
int QueryDwordValue(HKEY key, const char *name, DWORD *value);

#endif

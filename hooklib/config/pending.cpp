/* Placeholders until configuration lands; this file is removed with it. */
#include "hooklib.h"
void LoadSettings(void) {}
void ReadRegistrySetting(char *dest, const char *, const char *) { dest[0] = 0; }
BOOL CheckPrefsSum(int, const char *, int) { return FALSE; }
void ParseMenuSection(const char *, const char *, MenuItem **, int) {}
void ReadMenuField(char *dest, const char *, int *, int) { dest[0] = 0; }
// Only the collection id is written; the first out-parameter keeps whatever value the caller put
// there.
void ReadUserState(int *, int *collectionId) { *collectionId = 0; }
void WriteSavedSearches(void) {}
int SavedSearchesFit(const MenuItem *, const char *, const char *, const char *) { return 1; }
void ShowWarning(const char *) {}

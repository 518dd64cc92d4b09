/*
 * Writing a settings file whole or not at all, and putting back the one
 * that an interrupted write left under its backup name.
 * The new text goes to a temporary file beside the old one, where every
 * byte is checked and flushed; only then does the old file step aside under
 * its backup name, the new one take its place, and the backup go. Windows 95
 * has no MoveFileEx to replace a file in one step, so this one way serves
 * both systems: at every moment the file or its backup holds a whole text.
 * A leftover temporary file is never read; the next save writes over it.
 */
#include "config.h"

static const char kTempSuffix[] = ".new";
static const char kBackupSuffix[] = ".old";

/* path with suffix after it; 0 when that does not fit. */
static int SideName(char *dest, const char *path, const char *suffix)
{
    if (TextLength(path) + TextLength(suffix) >= TP_TEXT_SIZE)
        return 0;
    TextCopy(dest, path, TP_TEXT_SIZE);
    TextAppend(dest, suffix, TP_TEXT_SIZE);
    return 1;
}

void RestoreLeftBackup(const char *path)
{
    /* MoveFile never replaces a file: where the file is there, this fails
     * and the backup stays until the next save removes it. */
    char backup[TP_TEXT_SIZE];
    if (SideName(backup, path, kBackupSuffix))
        MoveFileA(backup, path);
}

int BeginWholeFile(const char *path, char *temp)
{
    /* A file the user made read-only is not replaced. */
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    return SideName(temp, path, kTempSuffix);
}

int EndWholeFile(const char *path, const char *temp, int written)
{
    char backup[TP_TEXT_SIZE];
    int ok = written && SideName(backup, path, kBackupSuffix);
    int had = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    /* A backup still here is older than the file: an earlier save put its
     * new file in place and stopped before it removed the backup. */
    if (ok && had) {
        DeleteFileA(backup);
        ok = MoveFileA(path, backup);
    }
    if (ok && !MoveFileA(temp, path)) {
        if (had)
            MoveFileA(backup, path);
        ok = 0;
    }
    if (ok && had)
        DeleteFileA(backup);
    if (!ok)
        DeleteFileA(temp);
    return ok;
}

/* The temporary file with all of text in it, flushed to the disk. */
static int WriteTemp(const char *temp, const char *text, int length)
{
    HANDLE file = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    int ok = WriteFile(file, text, (DWORD)length, &written, nullptr) && written == (DWORD)length;
    if (!FlushFileBuffers(file))
        ok = 0;
    if (!CloseHandle(file))
        ok = 0;
    return ok;
}

int WriteFileWhole(const char *path, const char *text, int length)
{
    char temp[TP_TEXT_SIZE];
    return BeginWholeFile(path, temp) && EndWholeFile(path, temp, WriteTemp(temp, text, length));
}

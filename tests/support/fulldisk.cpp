/*
 * A real full disk for the saves that must fail whole: the drive of a small
 * tmpfs that the full-disk entry mounts and maps into the prefix
 * (tests/fulldisk/full_disk.sh, which names it in TP_FULL_DISK), and a
 * filler file that takes every byte left on it.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "support.h"

namespace tpt {

std::string FullDiskFolder(const std::string &name)
{
    const char *drive = getenv("TP_FULL_DISK");
    if (!drive || !drive[0])
        return "";
    std::string dir = std::string(drive) + name + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    EmptyFolder(dir);
    return dir;
}

FullDisk::FullDisk(const std::string &folder) : path_(folder + "filler")
{
    HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "no filler file on " << folder << ": error " << GetLastError();
        return;
    }
    /* Large pieces first, then single bytes, until the disk takes no more. */
    static const char piece[4096] = {0};
    for (DWORD size : {(DWORD)sizeof piece, (DWORD)1}) {
        DWORD written = 0;
        while (::WriteFile(file, piece, size, &written, nullptr) && written == size)
            continue;
    }
    full_ = GetLastError() == ERROR_DISK_FULL || GetLastError() == ERROR_HANDLE_DISK_FULL;
    CloseHandle(file);
    EXPECT_TRUE(full_) << "the filler stopped with error " << GetLastError();
}

FullDisk::~FullDisk()
{
    DeleteFileA(path_.c_str());
}

} // namespace tpt

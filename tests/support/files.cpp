/*
 * Scratch files for INI fixtures: a folder of the test program's own under
 * the Wine prefix's temporary folder, emptied at first use.
 */
#include <gtest/gtest.h>
#include "support.h"

namespace tpt {

void EmptyFolder(const std::string &dir)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            EmptyFolder(dir + name + "\\");
            RemoveDirectoryA((dir + name).c_str());
        } else {
            DeleteFileA((dir + name).c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::string ScratchDir()
{
    static std::string dir;
    if (dir.empty()) {
        char temp[MAX_PATH], exe[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        GetModuleFileNameA(nullptr, exe, sizeof exe);
        const char *base = strrchr(exe, '\\');
        dir = std::string(temp) + "tpt-" + (base ? base + 1 : exe) + "-" +
              std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(dir.c_str(), nullptr);
        EmptyFolder(dir);
    }
    return dir;
}

void WriteFile(const std::string &path, const std::string &text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, text.size()) << path;
}

std::string ReadFile(const std::string &path)
{
    std::string text;
    /* Another process may be writing the file (a browser stand-in's log). */
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(file);
    return text;
}

} // namespace tpt

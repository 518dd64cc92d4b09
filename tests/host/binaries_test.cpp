/*
 * Tarnpoint.exe as built: the two functions it takes from the hook library
 * by ordinal, its own export table, and its resources.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "support.h"
#include "host_tests.h"

namespace {

// Maps Tarnpoint.exe as an image for each test, so every relative address in its headers, tables
// and resources can be added to base_ to reach the data it names.
class HostImage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        path_ = tpt::BinDir() + "Tarnpoint.exe";
        // DONT_RESOLVE_DLL_REFERENCES maps the program without loading the hook library it imports
        // and without calling its entry point.
        module_ = LoadLibraryExA(path_.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(module_, nullptr);
        base_ = (const BYTE *)module_;
        const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)base_;
        // e_lfanew is the offset from the image's start to its NT headers.
        nt_ = (const IMAGE_NT_HEADERS *)(base_ + dos->e_lfanew);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp leaves module_ null, and there is then nothing to free.
        if (module_)
            FreeLibrary(module_);
    }
    const IMAGE_DATA_DIRECTORY &Directory(int index)
    {
        // The index is an IMAGE_DIRECTORY_ENTRY_ constant; a VirtualAddress of 0 means the image
        // has no such table.
        return nt_->OptionalHeader.DataDirectory[index];
    }
    /* The raw bytes of a resource of the program. */
    const BYTE *Resource(const char *name, const char *type, DWORD *size)
    {
        HRSRC found = FindResourceA(module_, name, type);
        // A missing resource gives null and leaves *size as the caller set it.
        if (!found)
            return nullptr;
        *size = SizeofResource(module_, found);
        return (const BYTE *)LockResource(LoadResource(module_, found));
    }
    std::string path_;
    HMODULE module_ = nullptr;
    const BYTE *base_ = nullptr;
    const IMAGE_NT_HEADERS *nt_ = nullptr;
};

} // namespace

/* The hook library is imported by ordinal only: InitHooksDll 2 and
 * InstallFilter 3. */
TEST_F(HostImage, ImportsTheHookLibraryByOrdinal)
{
    const IMAGE_DATA_DIRECTORY &dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(dir.VirtualAddress, 0u);
    const IMAGE_IMPORT_DESCRIPTOR *imports =
        (const IMAGE_IMPORT_DESCRIPTOR *)(base_ + dir.VirtualAddress);
    std::set<DWORD> ordinals;
    int names = 0, found = 0;
    // The descriptor list ends with one whose Name is 0; the library's name is compared without
    // regard to case.
    for (; imports->Name; imports++) {
        if (lstrcmpiA((const char *)(base_ + imports->Name), "tp32hook.dll") != 0)
            continue;
        found++;
        // OriginalFirstThunk is the lookup table, ended by a zero entry; an entry with its top bit
        // set is an ordinal, and any other entry points to a name and is counted, so a single
        // import by name fails the test.
        const IMAGE_THUNK_DATA *thunk =
            (const IMAGE_THUNK_DATA *)(base_ + imports->OriginalFirstThunk);
        for (; thunk->u1.Ordinal; thunk++) {
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal))
                ordinals.insert((DWORD)IMAGE_ORDINAL(thunk->u1.Ordinal));
            else
                names++;
        }
    }
    // Exactly one descriptor names the hook library.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(names, 0);
    EXPECT_EQ(ordinals, (std::set<DWORD>{2, 3}));
}

TEST_F(HostImage, ExportsItsProceduresUnderItsModuleName)
{
    const IMAGE_DATA_DIRECTORY &dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(dir.VirtualAddress, 0u);
    const IMAGE_EXPORT_DIRECTORY *exports =
        (const IMAGE_EXPORT_DIRECTORY *)(base_ + dir.VirtualAddress);
    // The export directory's Name field is the module name stored in the image.
    EXPECT_STREQ((const char *)(base_ + exports->Name), "TARNPOINT.EXE");
    const DWORD *names = (const DWORD *)(base_ + exports->AddressOfNames);
    const WORD *indexes = (const WORD *)(base_ + exports->AddressOfNameOrdinals);
    std::map<std::string, DWORD> ordinals;
    for (DWORD i = 0; i < exports->NumberOfNames; i++)
        ordinals[(const char *)(base_ + names[i])] = exports->Base + indexes[i];
    EXPECT_EQ(ordinals, (std::map<std::string, DWORD>{{"WndProc", 1}, {"About", 2}}));
}

/* One pop-up "Help" holding one item "About" with the command 40001. */
TEST_F(HostImage, MenuHasHelpAndAbout)
{
    HMENU menu = LoadMenuA(module_, "TarnPointMenu");
    ASSERT_NE(menu, nullptr);
    int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 1);
    char text[64] = "";
    // Only the last top-level item, at position count - 1, is checked.
    GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Help");
    HMENU help = GetSubMenu(menu, count - 1);
    ASSERT_NE(help, nullptr);
    int items = GetMenuItemCount(help);
    ASSERT_GE(items, 1);
    EXPECT_EQ(GetMenuItemID(help, items - 1), 40001u);
    GetMenuStringA(help, items - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "About");
    DestroyMenu(menu);
}

/* One 32 x 32 image with 16 colours. */
TEST_F(HostImage, IconIsOneImageOf32By32With16Colours)
{
    DWORD size = 0;
    const BYTE *group = Resource("KestravaIcon", (const char *)RT_GROUP_ICON, &size);
    ASSERT_NE(group, nullptr);
    // A group icon starts with a 6-byte header of reserved, type and count words, followed by one
    // 14-byte entry per image; this checks there is room for the header and one entry.
    ASSERT_GE(size, 6u + 14u);
    const WORD *header = (const WORD *)group;
    EXPECT_EQ(header[1], 1); /* icons */
    EXPECT_EQ(header[2], 1); /* one image */
    const BYTE *entry = group + 6;
    // An entry's first bytes are width, height and colour count.
    EXPECT_EQ(entry[0], 32);
    EXPECT_EQ(entry[1], 32);
    EXPECT_EQ(entry[2], 16);
}

/* The extended dialog template: its style, size and six controls. */
TEST_F(HostImage, AboutBoxTemplate)
{
    DWORD size = 0;
    const BYTE *dialog = Resource("AboutBox", (const char *)RT_DIALOG, &size);
    ASSERT_NE(dialog, nullptr);
    // The extended template's fixed header keeps the style at offset 12, the item count at 16 and
    // cx and cy at 22 and 24, so 26 bytes reach cy; memcpy reads each field without assuming its
    // alignment.
    ASSERT_GE(size, 26u);
    WORD version, signature, items;
    DWORD style;
    short cx, cy;
    memcpy(&version, dialog, 2);
    memcpy(&signature, dialog + 2, 2);
    memcpy(&style, dialog + 12, 4);
    memcpy(&items, dialog + 16, 2);
    memcpy(&cx, dialog + 22, 2);
    memcpy(&cy, dialog + 24, 2);
    EXPECT_EQ(version, 1);
    // Version 1 with signature 0xFFFF marks the extended form of a dialog template.
    EXPECT_EQ(signature, 0xFFFF);
    EXPECT_EQ(style, (DWORD)(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(items, 6);
    EXPECT_EQ(cx, 220);
    EXPECT_EQ(cy, 87);
}

TEST_F(HostImage, VersionRecord)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, &data[0]));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(&data[0], "\\", (void **)&fixed, &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_APP);
    EXPECT_EQ(fixed->dwFileOS, (DWORD)VOS_NT_WINDOWS32);
    struct Expected {
        const char *key;
        const char *value;
    } strings[] = {
        {"FileDescription", "Tarnpoint"}, {"InternalName", "Tarnpoint"},
        {"OriginalFilename", "Tarnpoint.exe"}, {"FileVersion", "1, 0, 0, 1"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const Expected &e : strings) {
        char *value = nullptr;
        // The strings are looked up in the block keyed 040904E4.
        std::string key = std::string("\\StringFileInfo\\040904E4\\") + e.key;
        ASSERT_TRUE(VerQueryValueA(&data[0], key.c_str(), (void **)&value, &length)) << e.key;
        EXPECT_STREQ(value, e.value) << e.key;
    }
}

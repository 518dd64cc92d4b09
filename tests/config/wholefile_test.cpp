/*
 * Settings files written whole or not at all: the file after a save that
 * went through and after one the system refused, the names left beside it,
 * and the file that a save stopped between its steps left only as its
 * backup, put back by each reader.
 */
#include <gtest/gtest.h>
#include "config_tests.h"
#include "config/config.h"

namespace {

/* What a test needs of the folder beside the file: which names exist. */
static bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

static std::string Dir()
{
    std::string dir = cfgt::TestDir(
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    tpt::EmptyFolder(dir);
    return dir;
}

/* Each case sets the folder up, saves "new text" over "a.ini" and checks
 * the result: whether the save went through, the file's text, and that no
 * temporary file or backup is left behind whatever happened. */
TEST(WholeFile, SaveWritesAllOrLeavesTheFileAsItWas)
{
    const std::string kNew = "[S]\r\nk=new text\r\n";
    const struct {
        const char *name;
        const char *file;   /* the file before; nullptr: none */
        const char *temp;   /* a.ini.new before; "/" for a folder of that name */
        const char *backup; /* a.ini.old before */
        bool readOnly;
        int written;
        const char *after;  /* the file after; nullptr: the new text */
    } cases[] = {
        {"a file replaced", "[S]\r\nk=old\r\n", nullptr, nullptr, false, 1, nullptr},
        {"a file made", nullptr, nullptr, nullptr, false, 1, nullptr},
        {"a leftover temporary file written over", "[S]\r\nk=old\r\n", "[S]\r\nk=half", nullptr,
         false, 1, nullptr},
        {"the backup of a save that stopped after its move", "[S]\r\nk=old\r\n", nullptr,
         "[S]\r\nk=older\r\n", false, 1, nullptr},
        {"no temporary file can be made", "[S]\r\nk=old\r\n", "/", nullptr, false, 0,
         "[S]\r\nk=old\r\n"},
        {"a read-only file", "[S]\r\nk=old\r\n", nullptr, nullptr, true, 0, "[S]\r\nk=old\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = Dir();
        std::string path = dir + "a.ini";
        if (c.file)
            tpt::WriteFile(path, c.file);
        if (c.temp && c.temp[0] == '/') {
            ASSERT_TRUE(CreateDirectoryA((path + ".new").c_str(), nullptr));
        } else if (c.temp) {
            tpt::WriteFile(path + ".new", c.temp);
        }
        if (c.backup)
            tpt::WriteFile(path + ".old", c.backup);
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }

        EXPECT_EQ(WriteFileWhole(path.c_str(), kNew.data(), (int)kNew.size()), c.written);
        EXPECT_EQ(tpt::ReadFile(path), c.after ? c.after : kNew);
        EXPECT_FALSE(Exists(path + ".old"));
        if (c.temp && c.temp[0] == '/')
            RemoveDirectoryA((path + ".new").c_str());
        else
            EXPECT_FALSE(Exists(path + ".new"));
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

/* A save that stopped between moving the old file aside and putting the
 * new one in place leaves the file only under its backup name, and perhaps
 * the new text, whole or not, as a temporary file. The next reader puts the
 * backup back and never reads the temporary file; a file that is there is
 * never replaced by a backup. */
TEST(WholeFile, AReaderPutsBackTheBackupAndIgnoresTheTemporaryFile)
{
    const struct {
        const char *name;
        const char *file;
        const char *read; /* what the reader gets */
    } cases[] = {
        {"only the backup", nullptr, "[S]\r\nk=backup\r\n"},
        {"the file and a backup", "[S]\r\nk=file\r\n", "[S]\r\nk=file\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = Dir();
        std::string path = dir + "a.ini";
        if (c.file)
            tpt::WriteFile(path, c.file);
        tpt::WriteFile(path + ".old", "[S]\r\nk=backup\r\n");
        tpt::WriteFile(path + ".new", "[S]\r\nk=ha");
        int length = 0;
        char *text = ReadFileText(path.c_str(), &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text, length), c.read);
        FreeFileText(text);
        EXPECT_EQ(tpt::ReadFile(path), c.read);
        EXPECT_EQ(tpt::ReadFile(path + ".new"), "[S]\r\nk=ha") << "left for the next save";
    }
}

/* The add-on's own reading of the main settings file and the saved
 * searches puts their backups back too: a browser opened after a save
 * stopped midway gets the settings as they were, not the defaults. */
TEST(WholeFile, TheAddOnReadsTheSettingsFromTheBackup)
{
    tpt::ResetLibraryState();
    tpt::RegistrySandbox registry;
    std::string dir = Dir();
    registry.SetString("InstallDir", dir.c_str());
    std::string main = cfgt::WriteMainSettings(
        dir, {"ProductName=From The Backup", "SavedSearchesIniFile=saved.ini"});
    ASSERT_TRUE(MoveFileA(main.c_str(), (main + ".old").c_str()));
    tpt::WriteFile(main + ".new", "[TPCheck]\r\nver=");
    tpt::WriteFile(dir + "saved.ini.old", "[Saved]\r\n");

    LoadSettings();
    EXPECT_STREQ(configState.productName, "From The Backup");
    EXPECT_TRUE(Exists(main));
    EXPECT_FALSE(Exists(main + ".old"));
    EXPECT_EQ(tpt::ReadFile(dir + "saved.ini"), "[Saved]\r\n");
    EXPECT_FALSE(Exists(dir + "saved.ini.old"));
    cfgt::FreeTree(configState.mainMenuList);
    cfgt::FreeTree(configState.collectionsList);
    tpt::ResetLibraryState();
}

} // namespace

namespace {

/* On a real full disk (the drive of the full_disk entry) a text the disk
 * cannot take leaves the file as it was, where writing over it would have
 * left it empty; with room again the same text is written. */
TEST(WholeFile, FullDiskLeavesTheFileAsItWas)
{
    std::string folder = tpt::FullDiskFolder("config");
    if (folder.empty())
        GTEST_SKIP() << "runs in the full_disk entry, on the drive it mounts";
    std::string path = folder + "a.ini";
    const std::string old = "[S]\r\nk=old\r\n";
    tpt::WriteFile(path, old);
    const std::string text = "[S]\r\nk=" + std::string(3 * 4096, 'x') + "\r\n";
    {
        tpt::FullDisk full(folder);
        EXPECT_EQ(WriteFileWhole(path.c_str(), text.data(), (int)text.size()), 0);
        EXPECT_EQ(tpt::ReadFile(path), old);
        EXPECT_FALSE(Exists(path + ".new"));
        EXPECT_FALSE(Exists(path + ".old"));
    }
    EXPECT_EQ(WriteFileWhole(path.c_str(), text.data(), (int)text.size()), 1);
    EXPECT_EQ(tpt::ReadFile(path), text);
}

} // namespace

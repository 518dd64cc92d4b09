/*
 * Tarnpoint Settings where a save cannot go through: on a real full disk
 * (the drive of the full_disk entry) a save the disk cannot take leaves
 * every file byte for byte as it was and nothing beside it, tells the user
 * in a box and in the status line, keeps the edits, and goes through once
 * there is room again; after a save that stopped midway, the window opens
 * on the files as they were before it.
 */
#include <algorithm>
#include "settings_tests.h"

namespace {

/* The names in folder, sorted. */
std::vector<std::string> FilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(SettingsWindow, FullDiskSaveLeavesTheFilesAndSaysSo)
{
    std::string folder = tpt::FullDiskFolder("settings");
    if (folder.empty())
        GTEST_SKIP() << "runs in the full_disk entry, on the drive it mounts";
    dir_ = folder;
    registry_->SetString("InstallDir", dir_.c_str());
    ASSERT_NO_FATAL_FAILURE(Open({"ProductName=Full Disk Test"},
                                 "[TPMainMenu]\r\n"
                                 "; the start page\r\n"
                                 "1=OT_GOTO_URL,Home,http://home.example/\r\n",
                                 "[TPSavedSearches]\r\n"));
    /* A first save, with room, leaves the user's .bak. */
    PressOnEntry("Home", IDC_EDIT, {-1, "Start page", nullptr, nullptr, false});
    Save();
    ASSERT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    SetDlgItemTextA(Page(IDC_PRODUCT), IDC_PRODUCT, "Renamed Edition");
    PressOnEntry("Start page", IDC_EDIT, {-1, "Front page", nullptr, nullptr, false});
    const std::string before = MainFile();
    const std::string backupBefore = tpt::ReadFile(folder + "tpmain.ini.bak");
    ASSERT_FALSE(backupBefore.empty());
    const std::vector<std::string> names = FilesIn(folder);
    {
        tpt::FullDisk full(folder);
        std::vector<std::string> boxes;
        tpt::DialogDriver driver([&](HWND box) {
            boxes.push_back(tpt::BoxText(box));
            tpt::ClickButton(box, IDOK);
        });
        Save();
        const std::string told = "Not saved: " + folder +
                                 "tpmain.ini cannot be written (in use, read-only, or the disk "
                                 "full?).";
        EXPECT_EQ(boxes, std::vector<std::string>{told});
        EXPECT_EQ(Status(), told);
        EXPECT_EQ(MainFile(), before);
        EXPECT_EQ(tpt::ReadFile(folder + "tpmain.ini.bak"), backupBefore);
        std::vector<std::string> withFiller = names;
        withFiller.push_back("filler");
        std::sort(withFiller.begin(), withFiller.end());
        EXPECT_EQ(FilesIn(folder), withFiller);
    }
    /* Room again: the edits kept in the window are saved. */
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    std::string after = MainFile();
    EXPECT_NE(after.find("; the start page\r\n1=OT_GOTO_URL,Front page,http://home.example/\r\n"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("ProductName=Renamed Edition\r\n"), std::string::npos) << after;
}

/* Tarnpoint Settings started after a save stopped between its steps (the
 * main file and the saved searches only under their backup names, a cut
 * temporary file beside each): it puts the backups back, shows what they
 * hold, never the temporary files, and saves over them. */
TEST_F(SettingsWindow, AStoppedSaveIsPutBackWhenTheWindowOpens)
{
    tpt::WriteMainSettings(dir_, {"ProductName=Put Back"},
                           "[TPMainMenu]\r\n1=OT_GOTO_URL,Home,http://home.example/\r\n"
                           "2=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
                           "3=TP_SAVED_SEARCHES_HERE\r\n"
                           "[TPCollections]\r\n1=OT_SEARCH_URL,Web,http://w.example/?q=,\r\n");
    tpt::WriteFile(dir_ + "mytp.ini", "[TPSavedSearches]\r\nx=SAVED_SEARCH,Kept,Web,q\r\n");
    const std::string main = MainFile();
    for (const char *file : {"tpmain.ini", "mytp.ini"}) {
        std::string path = dir_ + file;
        ASSERT_TRUE(MoveFileA(path.c_str(), (path + ".old").c_str()));
        tpt::WriteFile(path + ".new", "[TPMainMenu]\r\n1=OT_GOTO_URL,Cut");
    }
    LoadDocument();
    window_ = CreateSettingsWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(MainFile(), main);
    EXPECT_EQ(GetFileAttributesA((dir_ + "tpmain.ini.old").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(tpt::DialogItemText(Page(IDC_PRODUCT), IDC_PRODUCT), "Put Back");
    HWND page = Page(IDC_SAVED_LIST);
    ASSERT_EQ(SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_GETCOUNT, 0, 0), 1);

    PressOnEntry("Home", IDC_EDIT, {-1, "Start", nullptr, nullptr, false});
    Save();
    EXPECT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();
    EXPECT_NE(MainFile().find("1=OT_GOTO_URL,Start,http://home.example/\r\n"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA((dir_ + "tpmain.ini.new").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(AddOnMenu(), "Start | Create Search... | Kept");
}

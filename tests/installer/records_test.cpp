/*
 * The version set once in the build reaches the version records of
 * Tarnpoint.exe, tp32hook.dll and the setup program; and the INF of the
 * 32-bit setup, read with the system's own INF parser, installs and removes
 * the same programs, keeps existing settings files, closes a running copy
 * first and names the same version.
 */
#include "installer_tests.h"
#include <setupapi.h>
#include <set>

namespace setup {
namespace {

/* Not every shipped file: of the programs, only the host and the hook
 * library carry version records (tpcheck.exe and tpsettings.exe have none). */
TEST(VersionRecords, CarryTheBuildsVersion)
{
    for (std::string path : {tpt::BinDir() + "Tarnpoint.exe", tpt::BinDir() + "tp32hook.dll",
                             SetupProgram()}) {
        SCOPED_TRACE(path);
        DWORD ms = 0, ls = 0;
        ASSERT_TRUE(FileVersionOf(path, &ms, &ls));
        EXPECT_EQ(ms, (DWORD)(TP_VERSION_MS));
        EXPECT_EQ(ls, (DWORD)(TP_VERSION_LS));
    }
    EXPECT_NE(SetupProgram().find(TP_VERSION_STRING), std::string::npos);
}

class InfFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UINT errorLine = 0;
        inf_ = SetupOpenInfFileA(SetupInf().c_str(), nullptr, INF_STYLE_WIN4, &errorLine);
        ASSERT_NE(inf_, INVALID_HANDLE_VALUE) << SetupInf() << ": error on line " << errorLine;
    }
    void TearDown() override
    {
        if (inf_ != INVALID_HANDLE_VALUE)
            SetupCloseInfFile(inf_);
    }
    /* Field (1-based) of every line of the section, substituted. */
    std::vector<std::string> Fields(const char *section, DWORD field)
    {
        std::vector<std::string> values;
        INFCONTEXT line;
        for (BOOL ok = SetupFindFirstLineA(inf_, section, nullptr, &line); ok;
             ok = SetupFindNextLine(&line, &line)) {
            char text[512] = "";
            values.push_back(SetupGetStringFieldA(&line, field, text, sizeof text, nullptr)
                                 ? text
                                 : "");
        }
        return values;
    }
    /* The whole value of key in section, or "" without one. */
    std::string Value(const char *section, const char *key)
    {
        INFCONTEXT line;
        char text[512] = "";
        if (!SetupFindFirstLineA(inf_, section, key, &line) ||
            !SetupGetLineTextA(&line, nullptr, nullptr, nullptr, text, sizeof text, nullptr))
            return "";
        return text;
    }
    HINF inf_ = INVALID_HANDLE_VALUE;
};

TEST_F(InfFile, InstallsAndRemovesTheProgramsAndKeepsSettings)
{
    EXPECT_EQ(Value("Version", "Signature"), "$CHICAGO$");
    EXPECT_EQ(Value("DefaultInstall", "CopyFiles"),
              "Tarnpoint.Programs,Tarnpoint.Settings,Tarnpoint.Inf");
    EXPECT_EQ(Value("DefaultUninstall", "DelFiles"), "Tarnpoint.Programs,Tarnpoint.Inf");
    EXPECT_EQ(Value("DefaultInstall", "RunPreSetupCommands"), "Tarnpoint.CloseRunning");
    EXPECT_EQ(Value("DefaultUninstall", "RunPreSetupCommands"), "Tarnpoint.CloseInstalled");

    /* Each shipped file once. */
    std::vector<std::string> programs = Fields("Tarnpoint.Programs", 1);
    EXPECT_EQ(programs.size(), kShippedFileCount);
    EXPECT_EQ(std::set<std::string>(programs.begin(), programs.end()),
              std::set<std::string>(std::begin(kShippedFiles), std::end(kShippedFiles)));
    std::vector<std::string> settings = Fields("Tarnpoint.Settings", 1);
    EXPECT_EQ(settings.size(), kShippedSettingsCount);
    EXPECT_EQ(std::set<std::string>(settings.begin(), settings.end()),
              std::set<std::string>(std::begin(kShippedSettings), std::end(kShippedSettings)));
    /* Copied only where none exists: COPYFLG_NO_OVERWRITE. */
    for (const std::string &flags : Fields("Tarnpoint.Settings", 4))
        EXPECT_EQ(flags, "16");

    /* Every file copied is on the source disk. */
    std::vector<std::string> onDisk = Fields("SourceDisksFiles", 0);
    std::set<std::string> source(onDisk.begin(), onDisk.end());
    for (const char *section : {"Tarnpoint.Programs", "Tarnpoint.Settings", "Tarnpoint.Inf"})
        for (const std::string &name : Fields(section, 1))
            EXPECT_TRUE(source.count(name)) << name << " of " << section;

    /* The running copy is closed by its own switch, before install and removal. */
    for (const char *section : {"Tarnpoint.CloseRunning", "Tarnpoint.CloseInstalled"}) {
        std::vector<std::string> commands = Fields(section, 1);
        ASSERT_EQ(commands.size(), 1u) << section;
        const std::string ending = "\\Tarnpoint.exe /close";
        ASSERT_GT(commands[0].size(), ending.size()) << section;
        EXPECT_EQ(commands[0].substr(commands[0].size() - ending.size()), ending) << section;
    }
}

TEST_F(InfFile, RegistryEntriesNameTheVersionAndTheRemoval)
{
    /* AddReg lines: root, key, value name, flags, data. */
    std::vector<std::string> names = Fields("Tarnpoint.Uninstall", 3);
    std::vector<std::string> data = Fields("Tarnpoint.Uninstall", 5);
    std::string version, uninstall;
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i] == "DisplayVersion")
            version = data[i];
        if (names[i] == "UninstallString")
            uninstall = data[i];
    }
    EXPECT_EQ(version, TP_VERSION_STRING);
    EXPECT_NE(uninstall.find("DefaultUninstall"), std::string::npos) << uninstall;
    EXPECT_EQ(Fields("Tarnpoint.Product", 3), std::vector<std::string>{"InstallDir"});
    std::vector<std::string> removed = Fields("Tarnpoint.Product.Remove", 3);
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
              (std::set<std::string>{"InstallDir", TP_SAVE_SETTING_VALUE, TP_COLLECTION_VALUE,
                                     TP_RECENT_VALUE}));
}

} // namespace
} // namespace setup

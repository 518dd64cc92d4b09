/*
 * tpcheck.exe as its users run it: it prints the check value an edited
 * preferences section needs, stores it with /write, and says plainly when
 * the file or the section is missing.
 */
#include "e2e.h"

namespace e2e {
namespace {

std::string Tpcheck(const std::string &arguments, DWORD *exitCode)
{
    std::string output;
    tpt::RunAndCapture("\"" + tpt::BinDir() + "tpcheck.exe\" " + arguments, exitCode, &output);
    return output;
}

std::string NewFile(const std::string &text)
{
    static int serial;
    std::string path = tpt::ScratchDir() + "check-" + std::to_string(++serial) + ".ini";
    tpt::WriteFile(path, text);
    return path;
}

struct CheckCase {
    const char *section; /* the lines of [TarnpointPrefs] */
    int needed;          /* 5 x the signed byte sum + 24, worked out by hand */
};

const CheckCase kChecks[] = {
    {"", 24},                         /* an empty section */
    {"a=b\r\n", 1304},                /* 97 + 61 + 98 = 256 */
    {"a=b\r\nc=d\r\n", 2604},         /* 256 + 99 + 61 + 100 = 516 */
    {"Name=Caf\xE9\r\n", 3469},       /* 0xE9 counts as -23: sum 689 */
};

TEST(TpcheckTest, PrintsTheNeededValueAndWritesItOnRequest)
{
    for (const CheckCase &c : kChecks) {
        SCOPED_TRACE(c.section);
        std::string path = NewFile(std::string("[TPCheck]\r\nver=7\r\n\r\n[TarnpointPrefs]\r\n") +
                                   c.section + "\r\n[TPMainMenu]\r\n1=TP_SEPARATOR\r\n");
        std::string needed = "ver=" + std::to_string(c.needed);

        DWORD exitCode = 0;
        std::string output = Tpcheck("\"" + path + "\"", &exitCode);
        EXPECT_EQ(exitCode, 1u) << "a stale value is reported\n" << output;
        EXPECT_NE(output.find(needed), std::string::npos) << output;
        EXPECT_NE(output.find("does not match"), std::string::npos) << output;

        output = Tpcheck("/write \"" + path + "\"", &exitCode);
        EXPECT_EQ(exitCode, 0u) << output;
        char stored[64] = "";
        GetPrivateProfileStringA("TPCheck", "ver", "", stored, sizeof stored, path.c_str());
        EXPECT_EQ(std::string("ver=") + stored, needed);

        output = Tpcheck("\"" + path + "\"", &exitCode);
        EXPECT_EQ(exitCode, 0u) << output;
        EXPECT_NE(output.find("matches"), std::string::npos) << output;
        /* The rest of the file is as it was. */
        EXPECT_NE(tpt::ReadFile(path).find("[TPMainMenu]\r\n1=TP_SEPARATOR"), std::string::npos);
    }
}

/* /write changes the value in its line and nothing else: blank lines,
 * comments and the other sections stay byte for byte. */
TEST(TpcheckTest, WritingTheValueKeepsEveryOtherByte)
{
    const std::string head = "; edited by hand\r\n\r\n[TPCheck]\r\nver=";
    const std::string tail = "\r\n\r\n\r\n[TarnpointPrefs]\r\na=b\r\n\r\n; a note\r\n\r\n"
                             "[TPMainMenu]\r\n1=TP_SEPARATOR\r\n\r\n";
    std::string path = NewFile(head + "7" + tail);
    DWORD exitCode = 0;
    std::string output = Tpcheck("/write \"" + path + "\"", &exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(tpt::ReadFile(path), head + "1304" + tail);
}

TEST(TpcheckTest, MissingFileOrSectionIsSaidPlainlyAndNothingIsWritten)
{
    DWORD exitCode = 0;
    std::string missing = tpt::ScratchDir() + "no-such-tpmain.ini";
    std::string output = Tpcheck("/write \"" + missing + "\"", &exitCode);
    EXPECT_EQ(exitCode, 2u) << output;
    EXPECT_NE(output.find("no such file"), std::string::npos) << output;
    EXPECT_EQ(GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES)
        << "tpcheck created the file";

    const std::string text = "[TPCheck]\r\nver=24\r\n\r\n[TPMainMenu]\r\n1=TP_SEPARATOR\r\n";
    std::string path = NewFile(text);
    output = Tpcheck("/write \"" + path + "\"", &exitCode);
    EXPECT_EQ(exitCode, 3u) << output;
    EXPECT_NE(output.find("no [TarnpointPrefs] section"), std::string::npos) << output;
    EXPECT_EQ(tpt::ReadFile(path), text);

    output = Tpcheck("", &exitCode);
    EXPECT_EQ(exitCode, 64u) << output;
    EXPECT_NE(output.find("usage"), std::string::npos) << output;
}

/* tpcheck splits its own command line, as the C runtime would: a quoted
 * path keeps its blanks, and the switch may come before or after it. */
TEST(TpcheckTest, QuotedPathWithBlanks)
{
    std::string dir = tpt::ScratchDir() + "check dir with blanks\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    std::string path = dir + "tp main.ini";
    tpt::WriteFile(path, "[TPCheck]\r\nver=7\r\n\r\n[TarnpointPrefs]\r\na=b\r\n");

    DWORD exitCode = 0;
    std::string output = Tpcheck("\"" + path + "\"", &exitCode);
    EXPECT_EQ(exitCode, 1u) << output;
    EXPECT_NE(output.find("ver=1304"), std::string::npos) << output;
    EXPECT_NE(output.find("tp main.ini"), std::string::npos) << output;

    output = Tpcheck("\"" + path + "\" /write", &exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    char stored[64] = "";
    GetPrivateProfileStringA("TPCheck", "ver", "", stored, sizeof stored, path.c_str());
    EXPECT_STREQ(stored, "1304");

    /* Unquoted, the path is several arguments: a usage error. */
    output = Tpcheck(path, &exitCode);
    EXPECT_EQ(exitCode, 64u) << output;
}

} // namespace
} // namespace e2e

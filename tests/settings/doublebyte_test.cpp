/*
 * Tarnpoint Settings under code pages 932 (Shift-JIS) and 950 (Big5), where
 * the second byte of many characters is 0x5C, the byte of "\": a label
 * written by hand comes back as it was, one typed into the Menu Entry or
 * saved-search dialog is written with its characters as they are (no stray
 * "\"), and the add-on reads back what was saved. ctest runs these in the
 * entries settings.cp932 and settings.cp950; each first checks that it got
 * the code page it was started for (TP_EXPECT_CODEPAGE).
 */
#include "settings_tests.h"

TEST_F(SettingsWindow, DoubleByteTextsKeepTheirBytes)
{
    if (tpt::CodePageStartedFor()) {
        ASSERT_EQ(GetACP(), tpt::CodePageStartedFor()) << "the locale did not give its code page";
    }
    const std::string ch = tpt::CharacterEndingInBackslash();
    if (ch.empty())
        GTEST_SKIP() << "needs a double-byte code page: the settings.cp932 and settings.cp950 "
                        "entries run it";
    const std::string handLine = "1=OT_GOTO_URL,Hand " + ch + ch + ",http://a.example/";
    const std::string sections = "[TPMainMenu]\r\n" + handLine +
                                 "\r\n"
                                 "2=OT_GOTO_URL,Plain,http://b.example/\r\n"
                                 "3=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
                                 "4=TP_SAVED_SEARCHES_HERE\r\n"
                                 "[TPCollections]\r\n"
                                 "1=OT_SEARCH_URL,Web,http://w.example/?q=,\r\n";
    const std::string saved = "[TPSavedSearches]\r\nx=SAVED_SEARCH,Old,Web,q\r\n";
    ASSERT_NO_FATAL_FAILURE(Open({"ProductName=Double Byte"}, sections, saved.c_str()));

    /* The hand-written label is found as its characters. */
    SelectEntry(("Hand " + ch + ch).c_str());
    PressOnEntry("Plain", IDC_EDIT, {-1, ("New " + ch + ",").c_str(), nullptr, nullptr, false});
    HWND page = Page(IDC_SAVED_LIST);
    SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_SETCURSEL, 0, 0);
    {
        tpt::DialogDriver driver([&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_LABEL, ("Saved " + ch).c_str());
            tpt::ClickButton(dialog, IDOK);
        });
        Press(page, IDC_EDIT);
        ASSERT_EQ(driver.Seen().size(), 1u);
    }
    Save();
    ASSERT_EQ(Status().compare(0, 6, "Saved."), 0) << Status();

    /* The second byte is doubled only before the escaped comma. */
    std::string expected = sections;
    const std::string plain = "2=OT_GOTO_URL,Plain,http://b.example/";
    expected.replace(expected.find(plain), plain.size(),
                     "2=OT_GOTO_URL,New " + ch + "\\\\,,http://b.example/");
    std::string main = MainFile();
    EXPECT_EQ(main.substr(main.find("[TPMainMenu]")), expected);
    EXPECT_EQ(tpt::ReadFile(dir_ + "mytp.ini"),
              "[TPSavedSearches]\r\nx=SAVED_SEARCH,Saved " + ch + ",Web,q\r\n");
    EXPECT_EQ(AddOnMenu(), "Hand " + ch + ch + " | New " + ch + ", | Create Search... | Saved " +
                               ch);
}

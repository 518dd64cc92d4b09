/*
 * Menu commands carried out for a browser-like toolbar host: links sent to
 * the address box, the current search chosen, the save setting and the
 * current search stored in the registry, and the ids that are not ours.
 */
#include "menufixture.h"

static const char kMenu[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,&x=1\r\n"
    "2=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
    "3=KV_GOTO_URL,Kv link,http://kv.example/page\r\n"
    "4=OT_GOTO_URL,Ot link,http://ot.example/page\r\n"
    "5=KV_GOTO_URL,No address,\r\n"
    "6=SAVE_SEARCH_SETTING,Remember\r\n"
    "7=TP_SEPARATOR\r\n"
    "8=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "9=TP_SAVED_SEARCHES_HERE\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web service,http://web.example/?q=,&c=1\r\n"
    "2=OT_SEARCH_URL,News service,http://news.example/?q=,\r\n";

static const char kSaved[] =
    "[TPSavedSearches]\r\n"
    "x=SAVED_SEARCH,On web,Web service,cheap flights\r\n"
    "x=SAVED_SEARCH,On news,News service,today\r\n";

class MenuCommands : public MenuTest {
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        WriteMain("", kMenu);
        WriteSaved(kSaved);
        Build();
        ASSERT_NE(bar_.edit, nullptr);
        ASSERT_STREQ(configState.appendString, "&sv=I2&svx=IETarnpoint");
        tpt::SpyOn(bar_.host, {WM_SETTEXT});
        tpt::SpyOn(bar_.edit, {WM_KEYDOWN});
        tpt::SpyClear();
    }
    void TearDown() override
    {
        tpt::SpyOff(bar_.edit);
        tpt::SpyOff(bar_.host);
        MenuTest::TearDown();
    }
    int Command(const char *label) { return CarryOutMenuCommand(bar_.host, Id(label)); }
    int Id(const char *label)
    {
        MenuItem *item = mt::Item(label);
        EXPECT_NE(item, nullptr) << label;
        return item ? item->commandId : 0;
    }
    /* The URL reaches the address box as a browser's address toolbar takes
     * it: the text into the ComboBoxEx32, then Enter into its edit. */
    void ExpectSent(const std::string &url, const char *context)
    {
        tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, bar_.host, false, 0, 0},
                             {WM_KEYDOWN, tpt::SENT, bar_.edit, true, VK_RETURN, 0}},
                            context);
        EXPECT_EQ(bar_.Text(), url) << context;
    }
    void ExpectNothingSent(const char *context)
    {
        tpt::ExpectSequence({}, context);
        EXPECT_EQ(bar_.Text(), "") << context;
    }
    DWORD Registry(const char *name)
    {
        DWORD value = 0xDEAD;
        EXPECT_TRUE(registry_->GetDword(name, &value)) << name;
        return value;
    }
    AddressBar bar_;
};

struct GotoCase {
    const char *label;
    const char *url; /* "" when nothing is sent */
};

/* "KV_GOTO_URL" entries and saved searches on a kind-104 service take the
 * append string; the others go as they are. */
TEST_F(MenuCommands, GoToEntriesSendTheirUrl)
{
    const GotoCase cases[] = {
        {"Kv link", "http://kv.example/page&sv=I2&svx=IETarnpoint"},
        {"Ot link", "http://ot.example/page"},
        {"On web", "http://web.example/?q=cheap+flights&c=1&sv=I2&svx=IETarnpoint"},
        {"On news", "http://news.example/?q=today"},
        /* Without a url nothing goes, not even the append string. */
        {"No address", ""},
    };
    for (const GotoCase &c : cases) {
        SetWindowTextA(bar_.edit, "");
        tpt::SpyClear();
        EXPECT_EQ(Command(c.label), 1) << c.label;
        if (c.url[0])
            ExpectSent(c.url, c.label);
        else
            ExpectNothingSent(c.label);
    }
}

/* The longest go-to URL with the longest append string goes whole. */
TEST_F(MenuCommands, ALongUrlWithTheAppendStringIsSentWhole)
{
    std::string url = "http://long.example/" + std::string(235, 'u');
    ASSERT_EQ(url.size(), 255u);
    std::string sv = "&sv=" + std::string(230, 's');
    Teardown();
    WriteMain("IE_SVX=&svx=0123456789abcdef", std::string("[TPMainMenu]\r\n1=KV_GOTO_URL,Long,") +
                                                 url + "\r\n[TPAppendService]\r\nsv=" + sv +
                                                 "\r\n");
    Build();
    ASSERT_EQ(strlen(configState.appendString), 255u);
    tpt::SpyClear();
    EXPECT_EQ(Command("Long"), 1);
    ExpectSent(url + sv + "&svx=0123456789abcdef", "long go-to URL");
}

/* The entry numbered with the table's last command id, 7806, is carried out
 * like any other when the menu's choice reaches the host's procedure. */
TEST_F(MenuCommands, TheEntryWithTheLastCommandIdIsCarriedOut)
{
    std::string menu = "[TPMainMenu]\r\n";
    for (int i = 0; i < TP_COMMAND_TABLE_SIZE - 1; i++)
        menu += "s=TP_SEPARATOR\r\n";
    menu += "z=OT_GOTO_URL,Last,http://last.example/page\r\n";
    Teardown();
    WriteMain("", menu);
    HMENU root = Build();
    int count = GetMenuItemCount(root);
    ASSERT_EQ(count, TP_COMMAND_TABLE_SIZE);
    UINT id = GetMenuItemID(root, count - 1);
    ASSERT_EQ(id, 7806u);
    /* The popup's choice arrives as WM_COMMAND with the id and code 0. */
    SubclassWindow(bar_.host, WindowProc);
    tpt::SpyClear();
    LRESULT result = SendMessageA(bar_.host, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    RestoreWindowProc(bar_.host);
    EXPECT_EQ(result, 0);
    ExpectSent("http://last.example/page", "the last command id");
}

/* Choosing a search service only changes the current search: the query box
 * is not sent again. */
TEST_F(MenuCommands, ASearchServiceBecomesCurrentWithoutSending)
{
    SetWindowTextA(bar_.edit, "");
    EXPECT_EQ(Command("News search"), 1);
    EXPECT_STREQ(menuState.currentSearch->label, "News search");
    ExpectNothingSent("search service chosen");
}

TEST_F(MenuCommands, TheSaveSettingTogglesInTheRegistry)
{
    registry_->SetDword("SaveSetting", 0);
    registry_->SetDword("Collection", 1234);
    menuState.saveSetting = 0;
    /* On: "SaveSetting" 1, and the current search is remembered at once. */
    EXPECT_EQ(Command("Remember"), 1);
    EXPECT_EQ(menuState.saveSetting, 1);
    EXPECT_EQ(Registry("SaveSetting"), 1u);
    EXPECT_EQ(Registry("Collection"), (DWORD)Id("Web search"));
    /* Off: "SaveSetting" 0, "Collection" stays. */
    registry_->SetDword("Collection", 1234);
    EXPECT_EQ(Command("Remember"), 1);
    EXPECT_EQ(menuState.saveSetting, 0);
    EXPECT_EQ(Registry("SaveSetting"), 0u);
    EXPECT_EQ(Registry("Collection"), 1234u);
    ExpectNothingSent("save setting toggled");
}

/* While the setting is on, every command stores the current search. */
TEST_F(MenuCommands, EveryCommandRemembersTheCurrentSearchWhileTheSettingIsOn)
{
    menuState.saveSetting = 1;
    registry_->SetDword("SaveSetting", 1);
    registry_->SetDword("Collection", 0);
    EXPECT_EQ(Command("News search"), 1);
    EXPECT_EQ(Registry("Collection"), (DWORD)Id("News search"));
    registry_->SetDword("Collection", 0);
    EXPECT_EQ(Command("Ot link"), 1);
    EXPECT_EQ(Registry("Collection"), (DWORD)Id("News search"));
    /* With no current search there is nothing to remember: 0. */
    menuState.currentSearch = nullptr;
    registry_->SetDword("Collection", 99);
    EXPECT_EQ(Command("Ot link"), 1);
    EXPECT_EQ(Registry("Collection"), 0u);
    /* With the setting off nothing is stored. */
    menuState.saveSetting = 0;
    menuState.currentSearch = mt::Item("Web search");
    EXPECT_EQ(Command("Ot link"), 1);
    EXPECT_EQ(Registry("Collection"), 0u);
}

/* Reads a value through a handle that asks for reading only, as a locked
 * key still allows. */
static bool ReadDword(const char *name, DWORD *value)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof *value;
    LONG result = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)value, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_DWORD;
}

/* A key that refuses the write, or is gone: one warning, and the setting
 * ends off, so neither "Collection" nor a second warning follows. */
TEST_F(MenuCommands, ARefusedSaveSettingWarnsOnceAndEndsOff)
{
    for (int locked = 0; locked <= 1; locked++) {
        SCOPED_TRACE(locked ? "read-only key" : "missing key");
        std::unique_ptr<tpt::ReadOnlyProductKey> lock;
        if (locked) {
            registry_->SetDword("SaveSetting", 0);
            registry_->SetDword("Collection", 5);
            lock.reset(new tpt::ReadOnlyProductKey());
        } else {
            ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, TP_REGISTRY_KEY), ERROR_SUCCESS);
        }
        std::vector<std::string> boxes;
        {
            tpt::DialogDriver driver([&](HWND box) {
                boxes.push_back(tpt::WindowText(box) + "|" + tpt::BoxText(box));
                tpt::ClickButton(box, IDOK);
            });
            menuState.saveSetting = 0;
            EXPECT_EQ(Command("Remember"), 1);
        }
        EXPECT_EQ(menuState.saveSetting, 0);
        EXPECT_EQ(boxes, (std::vector<std::string>{
                             "Kestrava Tarnpoint|Kestrava Tarnpoint: Unable to set Save "
                             "Setting into System Registry"}));
        DWORD saveSetting = 0xDEAD, collection = 0xDEAD;
        EXPECT_EQ(ReadDword("SaveSetting", &saveSetting), locked == 1);
        EXPECT_EQ(ReadDword("Collection", &collection), locked == 1);
        if (locked) {
            EXPECT_EQ(saveSetting, 0u);
            EXPECT_EQ(collection, 5u);
        }
    }
}

/* A "Collection" that cannot be stored warns and leaves the setting on. */
TEST_F(MenuCommands, ARefusedCollectionWarnsAndKeepsTheSetting)
{
    registry_->SetDword("SaveSetting", 1);
    registry_->SetDword("Collection", 5);
    tpt::ReadOnlyProductKey lock;
    std::vector<std::string> boxes;
    {
        tpt::DialogDriver driver([&](HWND box) {
            boxes.push_back(tpt::BoxText(box));
            tpt::ClickButton(box, IDOK);
        });
        menuState.saveSetting = 1;
        EXPECT_EQ(Command("News search"), 1);
    }
    EXPECT_EQ(menuState.saveSetting, 1);
    EXPECT_STREQ(menuState.currentSearch->label, "News search");
    EXPECT_EQ(boxes, (std::vector<std::string>{"Kestrava Tarnpoint: Unable to set Collection "
                                               "into System Registry"}));
    DWORD collection = 0;
    EXPECT_TRUE(ReadDword("Collection", &collection));
    EXPECT_EQ(collection, 5u);
}

/* Ids outside the table, slots without a record and kinds that are no
 * commands are left to the browser. */
TEST_F(MenuCommands, CommandsThatAreNotOursAreNotHandled)
{
    menuState.saveSetting = 0;
    MenuItem *current = menuState.currentSearch;
    for (int id : {7550, 7807, 0, -1, 7700})
        EXPECT_EQ(CarryOutMenuCommand(bar_.host, id), 0) << id;
    ASSERT_EQ(configState.commandTable[7700 - TP_FIRST_COMMAND_ID], nullptr);
    MenuItem *separator = configState.mainMenuList;
    while (separator && separator->kind != KIND_SEPARATOR)
        separator = separator->next;
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(CarryOutMenuCommand(bar_.host, separator->commandId), 0);
    EXPECT_EQ(menuState.currentSearch, current);
    ExpectNothingSent("commands not ours");
}

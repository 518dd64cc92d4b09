/*
 * The user's two registry settings read at attachment, on a private
 * registry: defaults written for a missing key or value, values of the
 * wrong type, refusals, and the warning boxes that follow, caught and
 * closed from the test's thread.
 */
#include <gtest/gtest.h>
#include <functional>
#include "config_tests.h"

namespace {

/* What a warning box showed. */
struct Box {
    // Caption and message text of one box, whether it shows the system warning icon, whether OK is
    // its only button, and whether it had an owner window.
    std::string caption;
    std::string text;
    bool warningIcon;
    bool okOnly;
    bool owned;
};

// Callback for EnumChildWindows: stores the icon of the first static control in icon style and
// returns FALSE to stop the search. Otherwise it returns TRUE and the search continues.
static BOOL CALLBACK FindIcon(HWND child, LPARAM found)
{
    // 16 characters are enough to compare against "Static". A longer class name is cut and does
    // not match.
    char name[16] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") == 0 &&
        (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *(HICON *)found = (HICON)SendMessageA(child, STM_GETICON, 0, 0);
        return FALSE;
    }
    return TRUE;
}

/* Runs action with every box it raises read and closed by OK. */
static std::vector<Box> CatchBoxes(const std::function<void()> &action)
{
    std::vector<Box> boxes;
    // The driver calls this for each box while the action runs. Every box is read and then closed
    // with OK, so a warning never blocks the action from returning.
    tpt::DialogDriver driver([&](HWND box) {
        Box seen;
        seen.caption = tpt::WindowText(box);
        seen.text = tpt::DialogItemText(box, 0xFFFF);
        HICON icon = nullptr;
        EnumChildWindows(box, FindIcon, (LPARAM)&icon);
        // The box's icon must be the very handle of the shared system warning icon, not just any
        // icon.
        seen.warningIcon = icon && icon == LoadIconA(nullptr, IDI_WARNING);
        HWND cancel = GetDlgItem(box, IDCANCEL), no = GetDlgItem(box, IDNO);
        // Cancel and No count only when visible, so OK is the only button the user could press.
        seen.okOnly = GetDlgItem(box, IDOK) && !(cancel && IsWindowVisible(cancel)) &&
                      !(no && IsWindowVisible(no));
        seen.owned = GetWindow(box, GW_OWNER) != nullptr;
        boxes.push_back(seen);
        tpt::ClickButton(box, IDOK);
    });
    action();
    return boxes;
}

// Writes a value with any raw type and size. Used for a REG_EXPAND_SZ text, an 8-byte REG_QWORD
// and a 2-byte REG_DWORD, which the sandbox's setters below do not write.
static void SetValue(const char *name, DWORD type, const void *data, DWORD size)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, (const BYTE *)data, size);
    RegCloseKey(key);
}

// Resets before and after each test, so a product name set by one test does not reach the next.
class UserState : public ::testing::Test {
  protected:
    void SetUp() override { tpt::ResetLibraryState(); }
    void TearDown() override { tpt::ResetLibraryState(); }
};

// Each message is the product name, ": " and the text. This is why the same product name appears
// as every box's caption.
const char kRetrieve[] = "Kestrava Tarnpoint: Unable to retrieve Collection from System Registry";
const char kOpen[] = "Kestrava Tarnpoint: Unable to open System Registry";

const char kNotANumber[] =
    "Kestrava Tarnpoint: Save Setting in System Registry was not a number; it has been set to 0";

/* What a value holds after the read: a DWORD, a text, or nothing. */
struct Stored {
    // NONE means the value may read neither as a DWORD nor as a text.
    enum { NONE, DWORD_VALUE, TEXT_VALUE } type;
    DWORD number;
    const char *text;
};
const Stored kNone = {Stored::NONE, 0, nullptr};
Stored Dword(DWORD number)
{
    return {Stored::DWORD_VALUE, number, nullptr};
}
Stored Text(const char *text)
{
    return {Stored::TEXT_VALUE, 0, text};
}

void ExpectStored(tpt::RegistrySandbox &registry, const char *name, const Stored &expected)
{
    SCOPED_TRACE(name);
    // Starts with all bits set, so a read that failed but reported success would not match an
    // expected 0.
    DWORD number = ~0u;
    std::string text;
    // Reads the value both ways. Exactly one reading must succeed, and only the one the row
    // expects.
    bool isDword = registry.GetDword(name, &number);
    bool isText = registry.GetString(name, &text);
    EXPECT_EQ(isDword, expected.type == Stored::DWORD_VALUE);
    EXPECT_EQ(isText, expected.type == Stored::TEXT_VALUE);
    if (isDword && expected.type == Stored::DWORD_VALUE) {
        EXPECT_EQ(number, expected.number);
    }
    if (isText && expected.type == Stored::TEXT_VALUE) {
        EXPECT_EQ(text, expected.text);
    }
}

// A nonzero DWORD, such as 5, sets the flag to 1. The collection is used only when the flag is 1;
// with 0 the result is 0 even if a value is stored. Missing values are written as DWORD 0, but a
// missing collection is not written when the flag is 1.
TEST_F(UserState, ReadsOrWritesTheTwoSettings)
{
    const DWORD one = 1, five = 5, zero = 0, id = 7553;
    const unsigned long long wide = 1;
    struct Row {
        const char *what;
        std::function<void(tpt::RegistrySandbox &)> setup;
        int saveSetting, collectionId;
        std::vector<std::string> boxes;
        Stored storedSave;
        Stored storedCollection;
    } rows[] = {
        {"key missing", [](tpt::RegistrySandbox &) {}, 0, 0, {}, Dword(0), Dword(0)},
        {"InstallDir only", [](tpt::RegistrySandbox &r) { r.SetString("InstallDir", "C:\\x"); },
         0, 0, {}, Dword(0), Dword(0)},
        {"SaveSetting 5",
         [&](tpt::RegistrySandbox &r) {
             r.SetDword("SaveSetting", five);
             r.SetDword("Collection", id);
         },
         1, 7553, {}, Dword(5), Dword(7553)},
        {"SaveSetting 1, no Collection",
         [&](tpt::RegistrySandbox &r) { r.SetDword("SaveSetting", one); }, 1, 0, {kRetrieve},
         Dword(1), kNone},
        {"SaveSetting 0 with Collection",
         [&](tpt::RegistrySandbox &r) {
             r.SetDword("SaveSetting", zero);
             r.SetDword("Collection", id);
         },
         0, 0, {}, Dword(0), Dword(7553)},
        /* A missing "SaveSetting" is written; a "Collection" already there
         * is the user's and stays as it is. */
        {"no SaveSetting, Collection 7553",
         [&](tpt::RegistrySandbox &r) { r.SetDword("Collection", id); }, 0, 0, {}, Dword(0),
         Dword(7553)},
        /* Text typed with `reg add` and no type: a decimal number counts as
         * the DWORD and is left as the user wrote it. */
        {"SaveSetting as text 1",
         [&](tpt::RegistrySandbox &r) {
             r.SetString("SaveSetting", "1");
             r.SetDword("Collection", id);
         },
         1, 7553, {}, Text("1"), Dword(7553)},
        {"SaveSetting as text 0",
         [&](tpt::RegistrySandbox &r) {
             r.SetString("SaveSetting", "0");
             r.SetDword("Collection", id);
         },
         0, 0, {}, Text("0"), Dword(7553)},
        {"SaveSetting as the largest number text",
         [&](tpt::RegistrySandbox &r) {
             r.SetString("SaveSetting", "4294967295");
             r.SetString("Collection", "7553");
         },
         1, 7553, {}, Text("4294967295"), Text("7553")},
        {"Collection as text",
         [&](tpt::RegistrySandbox &r) {
             r.SetDword("SaveSetting", one);
             r.SetString("Collection", "7553");
         },
         1, 7553, {}, Dword(1), Text("7553")},
        {"Collection as text with leading zeros",
         [&](tpt::RegistrySandbox &r) {
             r.SetString("SaveSetting", "01");
             r.SetString("Collection", "007553");
         },
         1, 7553, {}, Text("01"), Text("007553")},
        /* Any other text, type or size holds no number: "SaveSetting" is
         * set to 0 with a word saying so; "Collection" is kept. */
        {"SaveSetting as text yes",
         [&](tpt::RegistrySandbox &r) {
             r.SetString("SaveSetting", "yes");
             r.SetDword("Collection", id);
         },
         0, 0, {kNotANumber}, Dword(0), Dword(7553)},
        {"SaveSetting as an empty text",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", ""); }, 0, 0, {kNotANumber},
         Dword(0), Dword(0)},
        {"SaveSetting as text 1a",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", "1a"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as a signed text",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", "-1"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as text with a blank",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", " 1"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as hexadecimal text",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", "0x1"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as a text past 32 bits",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", "4294967296"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as a long text",
         [&](tpt::RegistrySandbox &r) { r.SetString("SaveSetting", "000000000001"); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as an expandable text",
         [&](tpt::RegistrySandbox &) { SetValue("SaveSetting", REG_EXPAND_SZ, "1", 2); }, 0, 0,
         {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as 4 bytes",
         [&](tpt::RegistrySandbox &r) {
             r.SetBinary("SaveSetting", &one, 4);
             r.SetDword("Collection", id);
         },
         0, 0, {kNotANumber}, Dword(0), Dword(7553)},
        {"SaveSetting as 8 bytes", [&](tpt::RegistrySandbox &) {
             SetValue("SaveSetting", REG_QWORD, &wide, 8);
         },
         0, 0, {kNotANumber}, Dword(0), Dword(0)},
        {"SaveSetting as a short DWORD", [&](tpt::RegistrySandbox &) {
             SetValue("SaveSetting", REG_DWORD, &one, 2);
         },
         0, 0, {kNotANumber}, Dword(0), Dword(0)},
        /* A "Collection" without a number is refused as before. */
        {"Collection as text x7553",
         [&](tpt::RegistrySandbox &r) {
             r.SetDword("SaveSetting", one);
             r.SetString("Collection", "x7553");
         },
         1, 0, {kRetrieve}, Dword(1), Text("x7553")},
        {"Collection as bytes",
         [&](tpt::RegistrySandbox &r) {
             r.SetDword("SaveSetting", one);
             r.SetBinary("Collection", &id, 4);
         },
         1, 0, {kRetrieve}, Dword(1), kNone},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        tpt::RegistrySandbox registry;
        row.setup(registry);
        /* Both are overwritten whatever they held. */
        int saveSetting = 1 - row.saveSetting, collectionId = 12345;
        std::vector<Box> boxes =
            CatchBoxes([&] { ReadUserState(&saveSetting, &collectionId); });
        EXPECT_EQ(saveSetting, row.saveSetting);
        EXPECT_EQ(collectionId, row.collectionId);
        // Asserted first, so the loop below never indexes past either list.
        ASSERT_EQ(boxes.size(), row.boxes.size());
        for (size_t i = 0; i < boxes.size(); i++) {
            EXPECT_EQ(boxes[i].text, row.boxes[i]);
            EXPECT_EQ(boxes[i].caption, "Kestrava Tarnpoint");
            EXPECT_TRUE(boxes[i].warningIcon);
            EXPECT_TRUE(boxes[i].okOnly);
            EXPECT_FALSE(boxes[i].owned);
        }
        ExpectStored(registry, "SaveSetting", row.storedSave);
        ExpectStored(registry, "Collection", row.storedCollection);
    }
}

/* Under Wine a root handle opened read-only refuses nothing, so the
 * refusals are a key whose access list grants reading only and a root
 * under which no lasting key can be made. */
TEST_F(UserState, ARefusingRegistryIsReportedAndChangesNothing)
{
    // Runs with either flag value to show that a refusal leaves the flag unchanged while the
    // collection becomes 0.
    for (int saveBefore : {0, 1}) {
        SCOPED_TRACE(saveBefore);
        {
            tpt::RegistrySandbox registry;
            registry.SetDword("SaveSetting", 1);
            registry.SetDword("Collection", 7553);
            // The key stays readable but may not be written, so reading it to write the defaults
            // is refused with the "open" warning.
            tpt::ReadOnlyProductKey locked;
            int saveSetting = saveBefore, collectionId = 99;
            std::vector<Box> boxes =
                CatchBoxes([&] { ReadUserState(&saveSetting, &collectionId); });
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, kOpen);
            EXPECT_EQ(saveSetting, saveBefore);
            EXPECT_EQ(collectionId, 0);
        }
        {
            tpt::RegistrySandbox registry;
            tpt::VolatileRoot noNewKeys;
            int saveSetting = saveBefore, collectionId = 99;
            std::vector<Box> boxes =
                CatchBoxes([&] { ReadUserState(&saveSetting, &collectionId); });
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, kOpen);
            EXPECT_EQ(saveSetting, saveBefore);
            EXPECT_EQ(collectionId, 0);
            HKEY key;
            EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_READ, &key),
                      ERROR_SUCCESS);
        }
    }
}

TEST_F(UserState, WarningsCarryTheProductName)
{
    tpt::RegistrySandbox registry;
    registry.SetDword("SaveSetting", 1);
    // The product name set here becomes both the caption and the prefix of the warning raised for
    // a flag of 1 with no collection.
    TextCopy(configState.productName, "Other Search", TP_TEXT_SIZE);
    int saveSetting = 0, collectionId = 0;
    std::vector<Box> boxes = CatchBoxes([&] { ReadUserState(&saveSetting, &collectionId); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Other Search");
    EXPECT_EQ(boxes[0].text, "Other Search: Unable to retrieve Collection from System Registry");
}

/* The text has room for 255 characters: a long product name gives way to
 * the message; a message that alone is too long is cut. */
TEST_F(UserState, AWarningTooLongIsCutFromTheProductName)
{
    const std::string product(255, 'P');
    const std::string shortMessage = "Unable to open System Registry";
    const std::string longMessage = std::string(300, 'm') + "end";
    struct Row {
        std::string message;
        std::string expected;
    } rows[] = {
        {shortMessage, product.substr(0, 255 - 2 - shortMessage.size()) + ": " + shortMessage},
        {longMessage, (": " + longMessage).substr(0, 255)},
    };
    for (const Row &row : rows) {
        TextCopy(configState.productName, product.c_str(), TP_TEXT_SIZE);
        std::vector<Box> boxes = CatchBoxes([&] { ShowWarning(row.message.c_str()); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, row.expected);
        EXPECT_EQ(boxes[0].text.size(), 255u);
        // The caption keeps the full 255-character product name even when the message text drops
        // it.
        EXPECT_EQ(boxes[0].caption, product);
    }
}

} // namespace

/*
 * The recent searches' store in a private registry: newest first, without
 * duplicates, the last N kept, N = 0 removing the store, and a damaged or
 * over-long store read without harm and written clean again.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "config_tests.h"

namespace {

std::vector<std::string> RecentList()
{
    // The buffer is two bytes longer than TP_RECENT_BYTES and is filled with 'x' rather than
    // zeros, so the closing-zero check below passes only if the reader wrote that zero itself.
    std::vector<char> list(TP_RECENT_BYTES + 2, 'x');
    // The reader returns the number of entries and packs them one after another, each ending in
    // its own zero byte; the loop walks them by stepping past each string and its zero.
    int count = ReadRecentSearches(list.data());
    std::vector<std::string> out;
    const char *at = list.data();
    for (int i = 0; i < count; i++) {
        out.push_back(at);
        at += strlen(at) + 1;
    }
    // With a count of 0 the pointer never moves, so an empty list must read back as a single zero
    // byte at the start of the buffer.
    EXPECT_EQ(*at, '\0') << "a second zero ends the list";
    return out;
}

// Reports whether the recent-searches value is present at all: a missing key and a missing value
// both give false.
bool StoreExists()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    // Null type and data arguments make this a presence check only; the key is closed before the
    // result is returned.
    LONG rc = RegQueryValueExA(key, TP_RECENT_VALUE, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

class Recent : public ::testing::Test {
  protected:
    // The limit of 20 is set after the reset, so every test starts from the same limit whatever
    // the reset leaves; the sandbox is built fresh for each test.
    void SetUp() override
    {
        tpt::ResetLibraryState();
        registry_.reset(new tpt::RegistrySandbox());
        configState.recentLimit = 20;
    }
    void TearDown() override
    {
        // The sandbox is dropped before the second reset, the reverse of the order in SetUp.
        registry_.reset();
        tpt::ResetLibraryState();
    }
    // Plants raw bytes as a binary value, including stores the library would never write itself;
    // the size is passed explicitly so embedded zero bytes are kept.
    void Store(const std::string &bytes)
    {
        registry_->SetBinary(TP_RECENT_VALUE, bytes.data(), (DWORD)bytes.size());
    }
    std::unique_ptr<tpt::RegistrySandbox> registry_;
};

} // namespace

// The steps show blanks trimmed from both ends, empty and blank-only searches ignored, a repeat
// moved to the front, and matching that is exact and case sensitive ("Tarn" beside "tarn", "co-op"
// beside "coop").
TEST_F(Recent, NewestFirstWithoutDuplicates)
{
    EXPECT_TRUE(RecentList().empty());
    struct Step {
        const char *searched;
        std::vector<std::string> list;
    } steps[] = {
        {"tarn", {"tarn"}},
        {"lake", {"lake", "tarn"}},
        {"tarn", {"tarn", "lake"}},
        {"  fjord\t ", {"fjord", "tarn", "lake"}},
        {"", {"fjord", "tarn", "lake"}},
        {" \t ", {"fjord", "tarn", "lake"}},
        {"Tarn", {"Tarn", "fjord", "tarn", "lake"}},
        {"co-op", {"co-op", "Tarn", "fjord", "tarn", "lake"}},
        {"coop", {"coop", "co-op", "Tarn", "fjord", "tarn", "lake"}},
    };
    for (const Step &step : steps) {
        RememberSearch(step.searched);
        EXPECT_EQ(RecentList(), step.list) << "after [" << step.searched << "]";
    }
}

TEST_F(Recent, TheLimitKeepsTheNewest)
{
    // With a limit of 3, five searches keep only q5, q4 and q3; lowering the limit to 2 trims the
    // list at the next search to q6 and q5.
    configState.recentLimit = 3;
    for (const char *query : {"q1", "q2", "q3", "q4", "q5"})
        RememberSearch(query);
    EXPECT_EQ(RecentList(), (std::vector<std::string>{"q5", "q4", "q3"}));
    configState.recentLimit = 2;
    RememberSearch("q6");
    EXPECT_EQ(RecentList(), (std::vector<std::string>{"q6", "q5"}));
    /* The longest list and the longest queries fit the store. */
    configState.recentLimit = TP_RECENT_MAX;
    // Each query is its index followed by TP_QUERY_LIMIT q's, so every query is too long; the
    // expected first entry is the index followed by only TP_QUERY_LIMIT - 2 q's.
    for (int i = 0; i < TP_RECENT_MAX + 5; i++)
        RememberSearch((std::to_string(i) + std::string(TP_QUERY_LIMIT, 'q')).c_str());
    std::vector<std::string> list = RecentList();
    ASSERT_EQ(list.size(), (size_t)TP_RECENT_MAX);
    EXPECT_EQ(list[0], std::to_string(TP_RECENT_MAX + 4) +
                           std::string(TP_QUERY_LIMIT - 2, 'q'));
}

/* With N = 0 nothing is remembered and the store goes: at the next
 * search, and at the next settings load. */
TEST_F(Recent, ZeroRemovesTheStore)
{
    RememberSearch("kept");
    ASSERT_TRUE(StoreExists());
    // At limit 0 the search removes the stored value rather than writing an empty one.
    configState.recentLimit = 0;
    RememberSearch("not kept");
    EXPECT_FALSE(StoreExists());
    EXPECT_TRUE(RecentList().empty());

    // The store is rewritten first so the settings load has something to remove.
    configState.recentLimit = 20;
    RememberSearch("kept again");
    ASSERT_TRUE(StoreExists());
    std::string dir = cfgt::TestDir("RecentZero");
    cfgt::WriteMainSettings(dir, {"RecentSearches=0"});
    // InstallDir in the sandboxed registry points LoadSettings at the directory that holds the
    // written settings file.
    registry_->SetString("InstallDir", dir.c_str());
    LoadSettings();
    EXPECT_EQ(configState.recentLimit, 0);
    EXPECT_FALSE(StoreExists());
    // The load builds these menu trees, and the test frees them itself.
    cfgt::FreeTree(configState.mainMenuList);
    cfgt::FreeTree(configState.collectionsList);
}

/* What another program, a damaged registry or an older copy may have left
 * reads as empty or as its good entries, and the next search writes a
 * clean list. */
TEST_F(Recent, ADamagedStoreReadsAsItsGoodEntries)
{
    std::string everyByte;
    for (int c = 0; c < 256; c++)
        everyByte += (char)c;
    // substr(' ') starts at position 32, so this string holds bytes 32 through 255 and no zero
    // byte.
    std::string printable = everyByte.substr(' ');
    std::string sixty;
    // Sixty zero-terminated entries, "e0" to "e59", with no extra closing zero.
    for (int i = 0; i < 60; i++)
        sixty += "e" + std::to_string(i) + std::string(1, '\0');
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<std::string> list;
    } cases[] = {
        {"empty entries", std::string("ok\0\0\0x\0", 7), {"ok", "x"}},
        {"no closing zero", "abc", {"abc"}},
        {"a longest entry and a longer one",
         std::string(TP_QUERY_LIMIT, 'a') + '\0' + std::string(TP_QUERY_LIMIT + 1, 'b') + '\0' +
             "c",
         {std::string(TP_QUERY_LIMIT, 'a'), "c"}},
        {"line breaks and tabs", std::string("a\tb\0c\r\nd\0e", 11), {"e"}},
        {"bytes of every value", everyByte, {}},
        {"every byte from the blank up", printable + '\0' + everyByte.substr(1), {printable}},
        {"more entries than kept", sixty, {}},
        {"a store just as long as it may be", std::string(TP_RECENT_BYTES, 'z'), {}},
        {"a store too long", std::string(TP_RECENT_BYTES + 1, 'y'), {}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The expected list for this case depends on TP_RECENT_MAX, so it is filled here with the
        // first TP_RECENT_MAX entries, e0 upward.
        if (std::string(c.what) == "more entries than kept")
            for (int i = 0; i < TP_RECENT_MAX; i++)
                c.list.push_back("e" + std::to_string(i));
        // Each case overwrites the previous store; after reading it back, one new search must
        // leave "new" first and no more entries than the limit.
        Store(c.bytes);
        EXPECT_EQ(RecentList(), c.list);
        RememberSearch("new");
        std::vector<std::string> written = RecentList();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written[0], "new");
        EXPECT_LE(written.size(), (size_t)configState.recentLimit);
    }
    /* A value of another type is no store. */
    registry_->SetString(TP_RECENT_VALUE, "text");
    EXPECT_TRUE(RecentList().empty());
}

/*
 * The configuration a user installs (the three INI files of sample/, which
 * the build copies beside the test programs) read with the add-on's own
 * loading code: its check value is accepted, the menu builds from it, every
 * entry is recognised, every address is a web address of a real host, every
 * search address ends where the query goes, and the services are grouped by
 * the browsers they fit. Nothing here goes to the network.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <map>
#include "menufixture.h"

namespace {

const char *const kShippedFiles[] = {"tpmain.ini", "tp.ini", "mytp.ini"};

/* The build's copy of sample/: "shipped" beside the folder of the test
 * programs. */
std::string ShippedDir()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir(path);
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir + "..\\shipped\\";
}

/* The texts of a list as the profile functions deliver it, each ended by a
 * zero byte, count characters in all. */
std::vector<std::string> ZeroSeparated(const std::vector<char> &text, DWORD count)
{
    std::vector<std::string> texts;
    for (DWORD at = 0; at < count;) {
        texts.push_back(&text[at]);
        at += (DWORD)texts.back().size() + 1;
    }
    return texts;
}

/* The entries of a section (comment lines are not entries). */
std::vector<std::string> SectionEntries(const std::string &file, const std::string &section)
{
    std::vector<char> text(TP_SECTION_SIZE, '\0');
    DWORD count =
        GetPrivateProfileSectionA(section.c_str(), text.data(), (DWORD)text.size(), file.c_str());
    std::vector<std::string> entries;
    for (const std::string &line : ZeroSeparated(text, count))
        if (line.find('=') != std::string::npos)
            entries.push_back(line);
    return entries;
}

std::vector<std::string> SectionNames(const std::string &file)
{
    std::vector<char> text(TP_SECTION_SIZE, '\0');
    DWORD count = GetPrivateProfileSectionNamesA(text.data(), (DWORD)text.size(), file.c_str());
    return ZeroSeparated(text, count);
}

std::string Profile(const std::string &file, const char *section, const char *key)
{
    char value[TP_TEXT_SIZE] = "";
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

bool StartsWith(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/* "http" or "https" for an address of the form scheme://host[:port][/...]
 * [?...] whose host is a name with a dot outside the names kept for
 * examples and tests; "" for anything else. */
std::string WebScheme(const std::string &url)
{
    std::string scheme;
    if (StartsWith(url, "http://"))
        scheme = "http";
    else if (StartsWith(url, "https://"))
        scheme = "https";
    else
        return "";
    size_t start = scheme.size() + 3;
    size_t end = url.find_first_of(":/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.empty() || host.find('.') == std::string::npos || host.front() == '.' ||
        host.back() == '.')
        return "";
    for (char c : host)
        if (!isalnum((unsigned char)c) && c != '.' && c != '-')
            return "";
    std::string lower = host;
    for (char &c : lower)
        c = (char)tolower((unsigned char)c);
    /* Names kept for documentation and tests, with their subdomains. */
    for (const std::string reserved : {"example", "test", "invalid", "localhost", "example.com",
                                       "example.net", "example.org"})
        if (lower == reserved || EndsWith(lower, "." + reserved))
            return "";
    if (StartsWith(lower, "127."))
        return "";
    return scheme;
}

/* The records of a list, a pull-right's submenu before the records after
 * it; the records after the saved-search place are not taken. */
void Collect(MenuItem *item, std::vector<MenuItem *> *out)
{
    for (; item; item = item->next) {
        out->push_back(item);
        if (item->kind == KIND_PULLRIGHT)
            Collect(item->children, out);
        if (item->kind == KIND_SAVED_HERE)
            return;
    }
}

MenuItem *SavedSearchPlace(MenuItem *item)
{
    for (; item; item = item->next)
        if (item->kind == KIND_SAVED_HERE)
            return item;
    return nullptr;
}

bool IsSearch(const MenuItem *item)
{
    return item->kind == KIND_KV_SEARCH || item->kind == KIND_OT_SEARCH;
}

bool IsGoTo(const MenuItem *item)
{
    return item->kind == KIND_KV_GOTO || item->kind == KIND_OT_GOTO;
}

/* The page services of the menu. */
std::vector<MenuItem *> PageServices(const std::vector<MenuItem *> &records)
{
    std::vector<MenuItem *> pages;
    for (MenuItem *item : records)
        if (item->kind == KIND_PAGE_SERVICE)
            pages.push_back(item);
    return pages;
}

class Shipped : public MenuTest {
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        /* The installed files are copied, so that nothing a test does can
         * change the build's copy. */
        for (const char *name : kShippedFiles) {
            std::string from = ShippedDir() + name;
            ASSERT_NE(GetFileAttributesA(from.c_str()), INVALID_FILE_ATTRIBUTES) << from;
            ASSERT_TRUE(CopyFileA(from.c_str(), (dir_ + name).c_str(), FALSE)) << name;
        }
        main_ = dir_ + "tpmain.ini";
        menu_ = Build();
        ASSERT_NE(menu_, nullptr);
        Collect(configState.mainMenuList, &menuRecords_);
    }
    std::string main_;
    HMENU menu_ = nullptr;
    std::vector<MenuItem *> menuRecords_;
};

} // namespace

/* The stored check value is the one the preferences need, so they load:
 * the product name, the default address and its kind come from the file. */
TEST_F(Shipped, TheCheckValueIsAccepted)
{
    std::vector<char> prefs(TP_SECTION_SIZE, '\0');
    int count = (int)GetPrivateProfileSectionA("TarnpointPrefs", prefs.data(),
                                               (DWORD)prefs.size(), main_.c_str());
    ASSERT_GT(count, 0);
    int check = atoi(Profile(main_, "TPCheck", "ver").c_str());
    EXPECT_TRUE(CheckPrefsSum(check, prefs.data(), count)) << "ver=" << check;
    EXPECT_EQ(configState.productName, Profile(main_, "TarnpointPrefs", "ProductName"));
    ASSERT_STRNE(configState.DefaultURL, "");
    EXPECT_EQ(configState.DefaultURL, Profile(main_, "TarnpointPrefs", "DefaultURL"));
}

/* Every entry of every section becomes a numbered record of a recognised
 * kind, and every section is used: the main menu with its submenus, the
 * collections, the added links and the saved searches, which all find
 * their service. */
TEST_F(Shipped, EveryEntryIsRecognised)
{
    EXPECT_GT(GetMenuItemCount(menu_), 0);
    size_t menuEntries = 0;
    for (const std::string &name : SectionNames(main_)) {
        if (name == "TPCheck" || name == "TarnpointPrefs" || name == "TPCollections")
            continue;
        std::vector<std::string> entries = SectionEntries(main_, name);
        EXPECT_FALSE(entries.empty()) << "[" << name << "] has no entries";
        menuEntries += entries.size();
    }
    EXPECT_EQ(menuRecords_.size(), menuEntries);
    for (MenuItem *item : menuRecords_) {
        SCOPED_TRACE(item->label);
        EXPECT_TRUE((item->kind >= KIND_SEPARATOR && item->kind <= KIND_SAVED_HERE) ||
                    item->kind == KIND_SEARCH_SETTINGS || item->kind == KIND_PAGE_SERVICE ||
                    item->kind == KIND_CLEAR_RECENT)
            << "kind " << item->kind;
        EXPECT_GE(item->commandId, TP_FIRST_COMMAND_ID);
        EXPECT_LE(item->commandId, TP_LAST_COMMAND_ID);
        EXPECT_NE(item->ownerMenu, nullptr);
        if (item->kind == KIND_PULLRIGHT) {
            EXPECT_NE(item->children, nullptr);
        }
    }

    std::vector<MenuItem *> collections;
    Collect(configState.collectionsList, &collections);
    EXPECT_EQ(collections.size(), SectionEntries(main_, "TPCollections").size());
    for (MenuItem *item : collections) {
        EXPECT_TRUE(IsSearch(item)) << item->label;
        EXPECT_GE(item->commandId, TP_FIRST_COMMAND_ID) << item->label;
    }

    size_t added = 0;
    for (MenuItem *item : menuRecords_) {
        if (item->kind != KIND_ADD_MENU_ITEMS)
            continue;
        for (MenuItem *link = item->children; link; link = link->next, added++) {
            EXPECT_EQ(link->kind, KIND_OT_GOTO) << link->label;
        }
    }
    EXPECT_EQ(added, SectionEntries(dir_ + "tp.ini", "TPAddMenuItems").size());

    MenuItem *place = SavedSearchPlace(configState.mainMenuList);
    ASSERT_NE(place, nullptr);
    size_t saved = 0;
    for (MenuItem *item = place->next; item; item = item->next, saved++) {
        /* Matched with its service, so it is shown and goes somewhere. */
        EXPECT_TRUE(IsGoTo(item)) << item->label << " (" << item->collectionLabel << ")";
        ASSERT_NE(item->collection, nullptr) << item->label;
        EXPECT_TRUE(StartsWith(item->url, item->collection->url)) << item->label;
    }
    EXPECT_GT(saved, 0u);
    EXPECT_EQ(saved, SectionEntries(dir_ + "mytp.ini", "TPSavedSearches").size());
}

/* Every link and search service is another maker's (no append string), at
 * a web address of a real host; every search address ends where the
 * encoded query goes, or has the suffix that follows it. */
TEST_F(Shipped, EveryAddressIsAWebAddressOfARealService)
{
    EXPECT_EQ(WebScheme(configState.DefaultURL), "http") << configState.DefaultURL;
    EXPECT_EQ(configState.defaultType, KIND_OT_GOTO);
    std::vector<MenuItem *> all = menuRecords_;
    Collect(configState.collectionsList, &all);
    for (MenuItem *item : menuRecords_)
        if (item->kind == KIND_ADD_MENU_ITEMS)
            for (MenuItem *link = item->children; link; link = link->next)
                all.push_back(link);
    int addresses = 0;
    for (MenuItem *item : all) {
        if (!IsSearch(item) && !IsGoTo(item))
            continue;
        SCOPED_TRACE(std::string(item->label) + " " + item->url);
        addresses++;
        EXPECT_NE(WebScheme(item->url), "");
        EXPECT_TRUE(item->kind == KIND_OT_SEARCH || item->kind == KIND_OT_GOTO);
        if (IsSearch(item)) {
            std::string url = item->url;
            EXPECT_TRUE(EndsWith(url, "=") || EndsWith(url, "/") || item->suffix[0] != '\0');
        }
    }
    EXPECT_GT(addresses, 0);
}

/* Each submenu holds services of one kind of address only, plain HTTP for
 * every browser or HTTPS for the newer ones, and there is a group of each.
 * The search service chosen at the first start and the default address
 * work in every browser. */
TEST_F(Shipped, ServicesAreGroupedByTheBrowsersTheyFit)
{
    std::vector<std::string> groupSchemes;
    for (MenuItem *item : menuRecords_) {
        if (item->kind != KIND_PULLRIGHT)
            continue;
        SCOPED_TRACE(item->label);
        std::string scheme;
        for (MenuItem *child = item->children; child; child = child->next) {
            if (!IsSearch(child) && !IsGoTo(child))
                continue;
            if (scheme.empty())
                scheme = WebScheme(child->url);
            EXPECT_EQ(WebScheme(child->url), scheme) << child->label;
        }
        if (!scheme.empty())
            groupSchemes.push_back(scheme);
    }
    EXPECT_NE(std::find(groupSchemes.begin(), groupSchemes.end(), "http"), groupSchemes.end());
    EXPECT_NE(std::find(groupSchemes.begin(), groupSchemes.end(), "https"),
              groupSchemes.end());
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_EQ(WebScheme(menuState.currentSearch->url), "http") << menuState.currentSearch->label;
}

/* Every search service says after its suffix which encoding it reads (the
 * comment above it names where that was checked), and the add-on reads each
 * with that encoding. */
TEST_F(Shipped, EverySearchServiceNamesItsQueryEncoding)
{
    std::map<std::string, int> named; /* label: the encoding its line names */
    for (const std::string &name : SectionNames(main_)) {
        for (const std::string &entry : SectionEntries(main_, name)) {
            std::vector<std::string> fields;
            size_t start = entry.find('=') + 1;
            for (size_t comma; (comma = entry.find(',', start)) != std::string::npos;
                 start = comma + 1)
                fields.push_back(entry.substr(start, comma - start));
            fields.push_back(entry.substr(start));
            int kind = MenuKeywordKind(fields[0].c_str());
            if (kind != KIND_KV_SEARCH && kind != KIND_OT_SEARCH)
                continue;
            SCOPED_TRACE(entry);
            ASSERT_GE(fields.size(), 5u) << "keyword, label, address, suffix, encoding";
            ASSERT_LE(fields.size(), 6u) << "only a shortcut keyword may follow the encoding";
            int encoding = QueryEncodingOfWord(fields[4].c_str());
            EXPECT_GE(encoding, 0) << "no encoding named";
            named[fields[1]] = encoding;
        }
    }
    std::vector<MenuItem *> services;
    Collect(configState.collectionsList, &services);
    for (MenuItem *item : menuRecords_)
        services.push_back(item);
    int checked = 0;
    for (MenuItem *item : services) {
        if (!IsSearch(item))
            continue;
        ASSERT_EQ(named.count(item->label), 1u) << item->label;
        EXPECT_EQ(item->queryEncoding, named[item->label]) << item->label;
        checked++;
    }
    EXPECT_GT(checked, 0);
}

/* An empty query goes to the default address, without a tail. */
TEST_F(Shipped, AnEmptyQueryGoesToTheHomePage)
{
    AddressBar bar;
    ASSERT_NE(bar.edit, nullptr);
    SubmitQuery(bar.host, nullptr);
    EXPECT_EQ(bar.Text(), Profile(main_, "TarnpointPrefs", "DefaultURL"));
}

/* The old browsers get today's pages through FrogFind's reader: the menu's
 * page service and the reader of typed https addresses are the same plain
 * HTTP address, read.php's field a, and the page shown reaches it escaped. */
TEST_F(Shipped, ThisPageAndTypedHttpsGoThroughFrogFindsReader)
{
    const std::string reader = "http://frogfind.com/read.php?a=";
    EXPECT_EQ(Profile(main_, "TarnpointPrefs", "HttpsReader"), reader);
    EXPECT_EQ(configState.httpsReader, reader);
    std::vector<MenuItem *> pages = PageServices(menuRecords_);
    ASSERT_EQ(pages.size(), 1u);
    MenuItem *page = pages[0];
    EXPECT_EQ(page->url, reader);
    EXPECT_EQ(WebScheme(page->url), "http");
    EXPECT_EQ(page->queryEncoding, TP_QUERY_UTF8);
    /* In the main menu itself, one step from the button. */
    EXPECT_EQ(page->ownerMenu, menu_);

    AddressBar bar;
    ASSERT_NE(bar.edit, nullptr);
    struct Case {
        const char *shown;
        const char *sent;
    } cases[] = {
        {"https://en.wikipedia.org/wiki/Tarn_(lake)?x=1#y",
         "http://frogfind.com/read.php?a="
         "https%3A%2F%2Fen.wikipedia.org%2Fwiki%2FTarn_%28lake%29%3Fx%3D1%23y"},
        {"", "http://frogfind.com/"},
    };
    for (const Case &c : cases) {
        SetWindowTextA(bar.edit, c.shown);
        EXPECT_EQ(CarryOutMenuCommand(bar.host, page->commandId), 1);
        EXPECT_EQ(bar.Text(), c.sent) << c.shown;
    }
}

/* Every search service of the menu has a short keyword of its own, shown
 * beside its label, and "w tarn" searches the English Wikipedia for "tarn"
 * whatever service is chosen. */
TEST_F(Shipped, MenuServicesHaveKeywordsOfTheirOwn)
{
    std::vector<std::string> keywords;
    for (MenuItem *item : menuRecords_) {
        if (!IsSearch(item))
            continue;
        SCOPED_TRACE(item->label);
        ASSERT_TRUE(IsShortcutWord(item->keyword));
        EXPECT_LE(strlen(item->keyword), 4u) << "short enough to type before a question";
        EXPECT_EQ(FindKeywordService(configState.mainMenuList, configState.collectionsList,
                                     item->keyword, nullptr),
                  item)
            << "taken twice";
        char text[TP_TEXT_SIZE + TP_KEYWORD_SIZE] = "";
        GetMenuStringA(item->ownerMenu, item->commandId, text, sizeof text, MF_BYCOMMAND);
        EXPECT_EQ(std::string(text), std::string(item->label) + "\t" + item->keyword);
        keywords.push_back(item->keyword);
    }
    EXPECT_GE(keywords.size(), 4u);
    MenuItem *wiki =
        FindKeywordService(configState.mainMenuList, configState.collectionsList, "w", nullptr);
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(std::string(wiki->url), "https://en.wikipedia.org/w/index.php?search=");
    MenuItem *frogFind =
        FindKeywordService(configState.mainMenuList, configState.collectionsList, "FF", nullptr);
    ASSERT_NE(frogFind, nullptr);
    EXPECT_EQ(std::string(frogFind->url), "http://frogfind.com/?q=");
}

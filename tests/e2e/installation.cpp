/*
 * A prepared installation for each test: the main settings file, the
 * add/append file and the saved-searches file in a folder of their own, the
 * check value stored by tpcheck.exe, and the registry key that points the
 * add-on at the folder. Also the suite's base class, which adds the host.
 */
#include "e2e.h"

namespace e2e {

std::string Installation::Url(const std::string &pathAndQuery) const
{
    return "http://127.0.0.1:" + std::to_string(port) + pathAndQuery;
}

static std::string MenuSections(const Installation &install, const std::string &webPath)
{
    // Both service URLs end in "?q=" so a query can follow directly.
    std::string web = install.Url(webPath + "?q=");
    std::string news = install.Url("/news?q=");
    // The Web and News services appear in [TPMainMenu] and again in [TPCollections] with the same
    // base URLs.
    return "[TPMainMenu]\r\n"
           "1=KV_SEARCH_URL,&Web search," + web + ",&lang=en\r\n"
           "2=OT_SEARCH_URL,&News search," + news + ",&sort=date,,n\r\n"
           "3=TP_SEPARATOR\r\n"
           "4=TP_PULLRIGHT,&Links,TPLinks\r\n"
           "5=TP_ADD_MENU_ITEMS_HERE\r\n"
           "6=SAVE_SEARCH_SETTING,&Remember my search service\r\n"
           "7=ABOUT_TARNPOINT,&About Tarnpoint...\r\n"
           "8=TP_SEPARATOR\r\n"
           "9=TP_CREATE_SEARCH_DLG,&Create Search...\r\n"
           "10=TP_EDIT_SEARCH_DLG,&Edit Search...\r\n"
           "11=TP_SAVED_SEARCHES_HERE\r\n"
           "\r\n"
           "[TPLinks]\r\n"
           "1=KV_GOTO_URL,Help," + install.Url("/help") + "\r\n"
           "2=OT_PAGE_URL,This &page," + install.Url("/read?a=") + "\r\n"
           "\r\n"
           "[TPCollections]\r\n"
           "1=KV_SEARCH_URL,Web," + web + ",&lang=en\r\n"
           "2=OT_SEARCH_URL,News," + news + ",&sort=date\r\n";
}

static std::string MainSettings(const Installation &install, const std::string &webPath)
{
    // The menu sections come last, which RewriteMenus needs: it keeps everything before
    // [TPMainMenu] and replaces the rest.
    return "[TPCheck]\r\n"
           "ver=0\r\n"
           "\r\n"
           "[TarnpointPrefs]\r\n"
           "ProductName=Tarnpoint Test\r\n"
           "DefaultURL=" + install.Url("/home") + "\r\n"
           "IE_SVX=&svx=ie\r\n"
           "NS_SVX=&svx=ns\r\n"
           "ButtonWidth=70\r\n"
           "HttpsReader=" + install.Url("/read?a=") + "\r\n"
           "\r\n" +
           MenuSections(install, webPath);
}

std::string WebSearchUrl(const Installation &install, const std::string &encodedQuery,
                         bool netscape, const std::string &webPath)
{
    // For encodedQuery "wine+search" this gives Url(webPath + "?q=wine+search&lang=en&sv=T1")
    // followed by "&svx=ie", or "&svx=ns" when netscape is true.
    return install.Url(webPath + "?q=" + encodedQuery + "&lang=en&sv=T1") +
           (netscape ? "&svx=ns" : "&svx=ie");
}

std::string NewsSearchUrl(const Installation &install, const std::string &encodedQuery)
{
    // "late+news" gives ".../news?q=late+news&sort=date".
    return install.Url("/news?q=" + encodedQuery + "&sort=date");
}

/* ---- The registry key ---- */

void DeleteProductKey()
{
    // The whole product key tree goes first, so the maker's key can then be empty.
    tpt::DeleteRegistryTree(HKEY_CURRENT_USER, TP_REGISTRY_KEY);
    /* The maker's key goes too when nothing else is left in it. */
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\KestrAva");
}

bool ReadProductDword(const char *name, DWORD *value)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof *value;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)value, &size);
    RegCloseKey(key);
    // True only when the value exists, is REG_DWORD and holds exactly sizeof(DWORD) bytes.
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof *value;
}

static void PointRegistryAt(const std::string &dir)
{
    // Starting from no key means no value from an earlier test survives.
    DeleteProductKey();
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    /* As an installer writes it: without the closing backslash. */
    std::string value = dir.substr(0, dir.size() - 1);
    // The size counts the terminating null.
    LONG status = RegSetValueExA(key, "InstallDir", 0, REG_SZ, (const BYTE *)value.c_str(),
                                 (DWORD)value.size() + 1);
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

/* ---- The files ---- */

void RewriteMenus(const Installation &install, const std::string &webPath)
{
    /* The preferences stay byte for byte, and with them the check value. */
    std::string text = tpt::ReadFile(install.MainFile());
    // A missing [TPMainMenu] stops the caller before the file is touched.
    size_t menus = text.find("[TPMainMenu]");
    ASSERT_NE(menus, std::string::npos) << install.MainFile();
    tpt::WriteFile(install.MainFile(), text.substr(0, menus) + MenuSections(install, webPath));
}

void Install(Installation *install, const std::string &webPath)
{
    // Each installation in one run gets its own folder: install-1\, install-2\, and so on.
    static int serial;
    // SetUp starts the listener before Install, so every URL written into the files carries its
    // port.
    install->port = Listener().Port();
    install->dir = tpt::ScratchDir() + "install-" + std::to_string(++serial) + "\\";
    ASSERT_TRUE(CreateDirectoryA(install->dir.c_str(), nullptr)) << install->dir;

    // The main file must exist before tpcheck runs on it below.
    tpt::WriteFile(install->MainFile(), MainSettings(*install, webPath));
    tpt::WriteFile(install->dir + "tp.ini", "[TPAppendService]\r\n"
                                            "sv=&sv=T1\r\n"
                                            "\r\n"
                                            "[TPAddMenuItems]\r\n"
                                            "1=Tarnpoint home," +
                                                install->Url("/tp") + "\r\n");
    tpt::WriteFile(install->SavedFile(), "[TPSavedSearches]\r\n"
                                         "x=SAVED_SEARCH,Weather,Web,weather today\r\n");

    /* The check value, as the README tells a user to store it. */
    DWORD exitCode = 0;
    std::string output;
    // Paths are quoted so folders with spaces still form one argument.
    ASSERT_TRUE(tpt::RunAndCapture("\"" + tpt::BinDir() + "tpcheck.exe\" /write \"" +
                                  install->MainFile() + "\"",
                              &exitCode, &output));
    ASSERT_EQ(exitCode, 0u) << "tpcheck /write failed:\n" << output;

    // The registry points at the folder only after its files and check value are in place.
    PointRegistryAt(install->dir);
}

/* ---- The suite's base ---- */

void EndToEnd::SetUp()
{
    // Listener, installation, host, in that order: the host starts against a finished
    // installation, and a failed step ends SetUp early.
    ASSERT_TRUE(Listener().Start());
    ASSERT_NO_FATAL_FAILURE(Install(&install));
    ASSERT_TRUE(host.Start());
}

void EndToEnd::TearDown()
{
    // The host ends before the key it reads is deleted.
    host.End();
    DeleteProductKey();
}

} // namespace e2e

/*
 * A private registry root for each test: HKEY_CURRENT_USER is redirected to
 * a key of the test program's own, which is emptied first and deleted last.
 */
#include <gtest/gtest.h>
#include "support.h"

namespace tpt {

void DeleteRegistryTree(HKEY parent, const char *name)
{
    HKEY key;
    if (RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        char sub[256];
        DWORD size = sizeof sub;
        while (RegEnumKeyExA(key, 0, sub, &size, nullptr, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS) {
            DeleteRegistryTree(key, sub);
            size = sizeof sub;
        }
        RegCloseKey(key);
    }
    RegDeleteKeyA(parent, name);
}

static std::string SandboxPath()
{
    return "Software\\TarnpointTests\\" + std::to_string(GetCurrentProcessId());
}

RegistrySandbox::RegistrySandbox()
{
    /* Undo any earlier redirection before the real key is touched. */
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    std::string path = SandboxPath();
    DeleteRegistryTree(HKEY_CURRENT_USER, path.c_str());
    HKEY created;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &created, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(created);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0,
                            KEY_ALL_ACCESS, &root_),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root_), ERROR_SUCCESS);
}

RegistrySandbox::~RegistrySandbox()
{
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(root_);
    DeleteRegistryTree(HKEY_CURRENT_USER, SandboxPath().c_str());
}

/* Values are written through the real root, so a read-only sandbox can
 * still be given its fixture; the redirection is put back afterwards. */
class ProductKey {
  public:
    ProductKey(HKEY sandboxRoot, bool create) : sandboxRoot_(sandboxRoot)
    {
        std::string path = SandboxPath() + "\\" + TP_REGISTRY_KEY;
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        LONG rc = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr)
                         : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS,
                                         &key);
        if (rc != ERROR_SUCCESS)
            key = nullptr;
    }
    ~ProductKey()
    {
        if (key)
            RegCloseKey(key);
        RegOverridePredefKey(HKEY_CURRENT_USER, sandboxRoot_);
    }
    HKEY key = nullptr;

  private:
    HKEY sandboxRoot_;
};

void RegistrySandbox::SetString(const char *name, const char *value)
{
    ProductKey k(root_, true);
    ASSERT_NE(k.key, nullptr);
    RegSetValueExA(k.key, name, 0, REG_SZ, (const BYTE *)value, (DWORD)strlen(value) + 1);
}

void RegistrySandbox::SetDword(const char *name, DWORD value)
{
    ProductKey k(root_, true);
    ASSERT_NE(k.key, nullptr);
    RegSetValueExA(k.key, name, 0, REG_DWORD, (const BYTE *)&value, 4);
}

void RegistrySandbox::SetBinary(const char *name, const void *data, DWORD size)
{
    ProductKey k(root_, true);
    ASSERT_NE(k.key, nullptr);
    RegSetValueExA(k.key, name, 0, REG_BINARY, (const BYTE *)data, size);
}

bool RegistrySandbox::KeyExists()
{
    ProductKey k(root_, false);
    return k.key != nullptr;
}

bool RegistrySandbox::GetDword(const char *name, DWORD *value)
{
    ProductKey k(root_, false);
    DWORD type = 0, size = 4;
    return k.key && RegQueryValueExA(k.key, name, nullptr, &type, (BYTE *)value, &size) ==
                        ERROR_SUCCESS && type == REG_DWORD;
}

bool RegistrySandbox::GetString(const char *name, std::string *value)
{
    ProductKey k(root_, false);
    char text[1024];
    DWORD type = 0, size = sizeof text;
    if (!k.key || RegQueryValueExA(k.key, name, nullptr, &type, (BYTE *)text, &size) !=
                      ERROR_SUCCESS || type != REG_SZ)
        return false;
    *value = text;
    return true;
}

} // namespace tpt

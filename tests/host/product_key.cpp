/*
 * The add-on's real registry key for the end-to-end tests: a browser in
 * another process cannot see this program's redirected registry, so the key
 * itself is set and then restored.
 */
#include "host_tests.h"
#include <gtest/gtest.h>
#include "hooklib.h"

static const char *const kValues[] = {"InstallDir", "MainIniFile", "SaveSetting", "Collection"};

ProductKey::ProductKey(const std::string &installDir)
{
    DWORD disposition = 0;
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key_, &disposition);
    EXPECT_EQ(status, ERROR_SUCCESS);
    if (status != ERROR_SUCCESS) {
        key_ = nullptr;
        return;
    }
    created_ = disposition == REG_CREATED_NEW_KEY;
    for (const char *name : kValues) {
        Saved saved = {name, false, 0, {}};
        DWORD size = 0;
        if (RegQueryValueExA(key_, name, nullptr, &saved.type, nullptr, &size) ==
            ERROR_SUCCESS) {
            saved.data.resize(size);
            saved.present = RegQueryValueExA(key_, name, nullptr, &saved.type,
                                             saved.data.data(), &size) == ERROR_SUCCESS;
        }
        saved_.push_back(saved);
    }
    DWORD zero = 0;
    RegSetValueExA(key_, "InstallDir", 0, REG_SZ, (const BYTE *)installDir.c_str(),
                   (DWORD)installDir.size() + 1);
    RegDeleteValueA(key_, "MainIniFile");
    RegSetValueExA(key_, "SaveSetting", 0, REG_DWORD, (const BYTE *)&zero, sizeof zero);
    RegSetValueExA(key_, "Collection", 0, REG_DWORD, (const BYTE *)&zero, sizeof zero);
}

ProductKey::~ProductKey()
{
    if (!key_)
        return;
    for (const Saved &saved : saved_) {
        if (saved.present)
            RegSetValueExA(key_, saved.name.c_str(), 0, saved.type, saved.data.data(),
                           (DWORD)saved.data.size());
        else
            RegDeleteValueA(key_, saved.name.c_str());
    }
    RegCloseKey(key_);
    if (created_) {
        RegDeleteKeyA(HKEY_CURRENT_USER, TP_REGISTRY_KEY);
        /* The maker's key goes too when nothing else is under it. */
        RegDeleteKeyA(HKEY_CURRENT_USER, TP_MAKER_KEY);
    }
}

/*
 * Registries that refuse the library, the ways Wine really refuses: a
 * product key whose access list grants reading only, and a root under which
 * no lasting key can be created. (A root handle opened read-only refuses
 * nothing under Wine: keys below it are still created and written.)
 */
#include <gtest/gtest.h>
#include "support.h"

namespace tpt {

/* Sets the key's access list: everyone gets `access`, or everything when
 * access is 0. */
static bool SetKeyAccess(HKEY key, DWORD access)
{
    SECURITY_DESCRIPTOR sd;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    char aclBuffer[256];
    PACL acl = (PACL)aclBuffer;
    bool ok = InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    if (ok && access) {
        ok = AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0,
                                      &everyone) &&
             InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION) &&
             AddAccessAllowedAce(acl, ACL_REVISION, access, everyone) &&
             SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE);
    } else if (ok) {
        ok = SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
    }
    if (ok)
        ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
    if (everyone)
        FreeSid(everyone);
    return ok;
}

ReadOnlyProductKey::ReadOnlyProductKey()
{
    HKEY key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_TRUE(SetKeyAccess(key, KEY_READ));
    RegCloseKey(key);
}

ReadOnlyProductKey::~ReadOnlyProductKey()
{
    /* The owner may always change the access list again. */
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
        EXPECT_TRUE(SetKeyAccess(key, 0));
        RegCloseKey(key);
    } else {
        ADD_FAILURE() << "the read-only product key could not be opened again";
    }
}

VolatileRoot::VolatileRoot()
{
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_ALL_ACCESS, &outer_),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKeyExA(outer_, "VolatileRoot", 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &root_, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, root_), ERROR_SUCCESS);
}

VolatileRoot::~VolatileRoot()
{
    RegOverridePredefKey(HKEY_CURRENT_USER, outer_);
    RegCloseKey(root_);
    RegDeleteKeyA(outer_, "VolatileRoot");
    RegCloseKey(outer_);
}

} // namespace tpt

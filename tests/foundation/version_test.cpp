/*
 * The 32-bit build runs in a Wine prefix that reports Windows NT 4.0
 * (the prefix maker sets Wine's Version to nt40), so the code takes the
 * paths it takes on NT 4: platform 2, version 4.0, the new shell.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "hooklib.h"

#ifndef _WIN64
TEST(Version, TheWin32PrefixReportsNt4)
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, (DWORD)VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    int newShell = -5, platform = -5;
    CheckPlatform(&newShell, &platform);
    EXPECT_EQ(platform, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(newShell, 1);
}
#endif

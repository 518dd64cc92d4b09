/*
 * The platform decision: which platform ids and versions have the new shell,
 * on given version records and on the system the tests run on.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "hooklib.h"

TEST(Platform, DecisionForEachPlatformAndVersion)
{
    struct Case {
        DWORD platform;
        DWORD major;
        int newShell;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 1}, /* Windows 95 */
        {VER_PLATFORM_WIN32_WINDOWS, 0, 1}, /* the family, whatever its version */
        {VER_PLATFORM_WIN32_NT, 4, 1},      /* Windows NT 4 */
        {VER_PLATFORM_WIN32_NT, 6, 1},      /* what Wine reports */
        {VER_PLATFORM_WIN32_NT, 3, 0},      /* Windows NT 3.51 */
        {VER_PLATFORM_WIN32s, 4, 0},        /* platform 0 */
        {3, 4, 0},                          /* Windows CE */
        {77, 9, 0},                         /* unknown */
    };
    for (const Case &c : cases) {
        OSVERSIONINFOA info = {};
        info.dwOSVersionInfoSize = sizeof info;
        info.dwPlatformId = c.platform;
        info.dwMajorVersion = c.major;
        int newShell = -5, platform = -5;
        DecidePlatform(&info, &newShell, &platform);
        EXPECT_EQ(platform, (int)c.platform) << "platform " << c.platform << " " << c.major;
        EXPECT_EQ(newShell, c.newShell) << "platform " << c.platform << " " << c.major;
    }
}

/* On the running system the fields follow what GetVersionExA reports. */
TEST(Platform, CheckPlatformFillsBothFields)
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    int newShell = -5, platform = -5;
    CheckPlatform(&newShell, &platform);
    EXPECT_EQ(platform, (int)info.dwPlatformId);
    int expected = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
                   (info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 4);
    EXPECT_EQ(newShell, expected);
}

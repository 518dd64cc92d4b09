/*
 * The code page a test run was started for, and a character of the
 * double-byte code pages that the settings files must keep whole. ctest
 * runs some programs again under other locales (their *.cp932, *.cp950 ...
 * entries), since Wine takes a program's code page from the locale it
 * starts in.
 */
#include <cstdlib>
#include "support.h"

namespace tpt {

UINT CodePageStartedFor()
{
    const char *value = getenv("TP_EXPECT_CODEPAGE");
    return value ? (UINT)atoi(value) : 0;
}

std::string CharacterEndingInBackslash()
{
    /* hyou (955C) in Shift-JIS, kou (A55C) in Big5. */
    switch (GetACP()) {
    case 932:
        return "\x95\x5C";
    case 950:
        return "\xA5\x5C";
    default:
        return "";
    }
}

} // namespace tpt

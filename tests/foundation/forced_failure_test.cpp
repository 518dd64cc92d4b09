/*
 * The test runners' own check: with TP_FORCE_FAILURE set in its environment
 * this program fails, so that a run can show that a failing entry (in the
 * emulated PC too) reaches the test command's log and exit code. Without the
 * variable it is skipped.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(ForcedFailure, FailsWhenAsked)
{
    char value[64] = "";
    DWORD length = GetEnvironmentVariableA("TP_FORCE_FAILURE", value, sizeof value);
    if (length == 0 || length >= sizeof value)
        GTEST_SKIP() << "TP_FORCE_FAILURE is not set";
    FAIL() << "failed on purpose: TP_FORCE_FAILURE=" << value;
}

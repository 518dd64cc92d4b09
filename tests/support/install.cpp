/*
 * Install folders for the library's settings: a main settings file whose
 * check value matches its preferences, so a test's menu definitions load.
 */
#include "support.h"

namespace tpt {

int PrefsCheckValue(const std::vector<std::string> &prefs)
{
    /* The library sums the section as the profile call delivers it: every
     * byte signed, the zero that ends each line adding nothing. */
    int sum = 0;
    for (const std::string &line : prefs)
        for (char c : line)
            sum += (signed char)c;
    return 5 * sum + 24;
}

std::string WriteMainSettings(const std::string &dir, const std::vector<std::string> &prefs,
                              const std::string &sections)
{
    std::string text = "[TPCheck]\r\nver=" + std::to_string(PrefsCheckValue(prefs)) +
                       "\r\n\r\n[TarnpointPrefs]\r\n";
    for (const std::string &line : prefs)
        text += line + "\r\n";
    text += "\r\n" + sections;
    std::string path = dir + "tpmain.ini";
    WriteFile(path, text);
    return path;
}

} // namespace tpt

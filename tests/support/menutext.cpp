/*
 * A built menu read back as one line of text, the form in which tests
 * compare a menu with the one they expect: the entries in order, pull-rights
 * in brackets, and on request each entry's command id and check mark.
 */
#include "support.h"

namespace tpt {

std::string DescribeMenu(HMENU menu, MenuDetail detail)
{
    bool full = detail == MENU_IDS_AND_CHECKS;
    std::string out;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) {
        if (i > 0)
            out += " | ";
        char text[256] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        HMENU sub = GetSubMenu(menu, i);
        if (sub) {
            out += std::string(text) + " > [" + DescribeMenu(sub, detail) + "]";
            continue;
        }
        UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        std::string id = full ? std::to_string(GetMenuItemID(menu, i)) : "";
        if (state & MF_SEPARATOR)
            out += "-" + id;
        else
            out += std::string(text) + (full ? " " + id : "");
        if (full && (state & MF_CHECKED))
            out += " *";
    }
    return out;
}

} // namespace tpt

/*
 * The warning box through which every registry failure of the library is
 * shown: "<product name>: <message>" under the product name.
 */
#include "config.h"

void ShowWarning(const char *message)
{
    /* The text has room for TP_TEXT_LIMIT characters. A long product name
     * gives way to the message, which is what the user needs to read. */
    const char *separator = ": ";
    int room = TP_TEXT_SIZE - 1 - TextLength(separator) - TextLength(message);
    if (room < 0)
        room = 0;
    /* Before the process's first settings load the name is the default. */
    const char *product = configState.productName[0] ? configState.productName
                                                     : kPreferences[PREF_PRODUCT].defaultText;
    char text[TP_TEXT_SIZE];
    TextCopy(text, product, room + 1);
    TextAppend(text, separator, sizeof text);
    TextAppend(text, message, sizeof text);
    /* No owner: the box may come up while no browser window is usable. */
    MessageBoxA(nullptr, text, product, MB_ICONWARNING | MB_OK);
}

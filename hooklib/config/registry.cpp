/*
 * The product key under HKEY_CURRENT_USER: the install settings read as
 * text, and the user's two settings ("SaveSetting", "Collection") read at
 * every attachment, with their defaults written when they are missing.
 */
#include "config.h"

/* Texts of at most this many bytes, terminator included, are taken from
 * the registry; a longer value counts as missing. */
#define TP_REGISTRY_TEXT_BYTES (TP_TEXT_SIZE - 1)

/* Opens the product key for every access, creating it when missing; the
 * answer of RegCreateKeyExA, with *created set on REG_CREATED_NEW_KEY. */
static LONG OpenProductKey(HKEY *key, int *created)
{
    DWORD disposition = 0;
    *created = 0;
    LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key, &disposition);
    if (rc != ERROR_SUCCESS)
        *key = nullptr;
    else
        *created = disposition == REG_CREATED_NEW_KEY;
    return rc;
}

/* A REG_DWORD value of exactly 4 bytes; any other type or size counts as
 * missing. 1 on success. */
static int QueryDwordValue(HKEY key, const char *name, DWORD *value)
{
    DWORD type = REG_NONE;
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &type, (BYTE *)&data, &size) != ERROR_SUCCESS)
        return 0;
    if (type != REG_DWORD || size != sizeof data)
        return 0;
    *value = data;
    return 1;
}

/* A REG_SZ or REG_EXPAND_SZ value as text (the latter with its environment
 * references expanded); any other type, or a text too long for dest,
 * counts as missing. 1 on success. */
static int QueryTextValue(HKEY key, const char *name, char *dest)
{
    char data[TP_TEXT_SIZE];
    DWORD type = REG_NONE;
    DWORD size = TP_REGISTRY_TEXT_BYTES;
    ZeroBytes(data, sizeof data);
    if (RegQueryValueExA(key, name, nullptr, &type, (BYTE *)data, &size) != ERROR_SUCCESS)
        return 0;
    /* A stored text need not carry its terminator. */
    data[size] = '\0';
    if (type == REG_SZ)
        return TextCopy(dest, data, TP_TEXT_SIZE);
    if (type == REG_EXPAND_SZ) {
        DWORD needed = ExpandEnvironmentStringsA(data, dest, TP_TEXT_SIZE);
        if (needed != 0 && needed <= TP_TEXT_SIZE)
            return 1;
    }
    dest[0] = '\0';
    return 0;
}

void ReadRegistrySetting(char *dest, const char *name, const char *defaultText)
{
    HKEY key = nullptr;
    int created = 0;
    int found = 0;
    /* Asking for every access creates the key on the first run. A key the
     * user may read but not change still gives its values. */
    if (OpenProductKey(&key, &created) != ERROR_SUCCESS &&
        RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_QUERY_VALUE, &key) !=
            ERROR_SUCCESS)
        key = nullptr;
    if (key && !created)
        found = QueryTextValue(key, name, dest);
    if (key)
        RegCloseKey(key);
    if (!found)
        TextCopy(dest, defaultText, TP_TEXT_SIZE);
}

/* Both settings go back to 0; each failed write is shown on its own. */
static void WriteUserDefaults(HKEY key, int *saveSetting, int *collectionId)
{
    DWORD zero = 0;
    if (RegSetValueExA(key, "SaveSetting", 0, REG_DWORD, (const BYTE *)&zero, sizeof zero) !=
        ERROR_SUCCESS)
        ShowWarning("Unable to set Save Setting into System Registry");
    *saveSetting = 0;
    if (RegSetValueExA(key, "Collection", 0, REG_DWORD, (const BYTE *)&zero, sizeof zero) !=
        ERROR_SUCCESS)
        ShowWarning("Unable to set Collection into System Registry");
    *collectionId = 0;
}

void ReadUserState(int *saveSetting, int *collectionId)
{
    HKEY key = nullptr;
    int created = 0;
    *collectionId = 0;
    if (OpenProductKey(&key, &created) != ERROR_SUCCESS) {
        /* The save setting keeps its value. */
        ShowWarning("Unable to open System Registry");
        return;
    }
    DWORD value = 0;
    if (created || !QueryDwordValue(key, "SaveSetting", &value)) {
        WriteUserDefaults(key, saveSetting, collectionId);
    } else {
        *saveSetting = value != 0;
        /* The stored choice counts only while it is to be remembered. */
        if (*saveSetting) {
            if (QueryDwordValue(key, "Collection", &value))
                *collectionId = (int)value;
            else
                ShowWarning("Unable to retrieve Collection from System Registry");
        }
    }
    RegCloseKey(key);
}

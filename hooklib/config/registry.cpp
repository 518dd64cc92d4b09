/*
 * The product key under HKEY_CURRENT_USER: the install settings read as
 * text, the user's two settings ("SaveSetting", "Collection") read at every
 * attachment, as numbers or decimal texts, with their defaults written when
 * they are missing, and the recent searches' one binary value.
 */
#include "config.h"

/* The user settings' value names, in the order of their ids; the add-on,
 * the settings program and the tests know them only by id. */
static const char *const kUserSettingNames[USER_SETTING_COUNT] = {TP_SAVE_SETTING_VALUE,
                                                                   TP_COLLECTION_VALUE};

/* What the user is told when a setting could not be stored. */
static const char *const kNotStored[USER_SETTING_COUNT] = {
    "Unable to set Save Setting into System Registry",
    "Unable to set Collection into System Registry",
};

void WarnNotStored(int setting)
{
    ShowWarning(kNotStored[setting]);
}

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

/* Longest decimal text taken for a setting: "4294967295". */
#define TP_SETTING_DIGITS 10

/* A text of one to ten decimal digits whose number fits 32 bits, nothing
 * else: no sign, no blanks, no hexadecimal. 1 with the number in *value. */
static int DecimalTextValue(const char *text, DWORD *value)
{
    DWORD number = 0;
    int digits = 0;
    for (; text[digits] >= '0' && text[digits] <= '9'; digits++) {
        DWORD digit = (DWORD)(text[digits] - '0');
        if (digits >= TP_SETTING_DIGITS || number > (0xFFFFFFFFu - digit) / 10)
            return 0;
        number = number * 10 + digit;
    }
    if (digits == 0 || text[digits] != '\0')
        return 0;
    *value = number;
    return 1;
}

/* "SaveSetting" and "Collection" as a REG_DWORD of exactly 4 bytes, or as
 * a REG_SZ holding a decimal number, which is what `reg add` makes of a
 * value typed without /t. Any other type, size or text is unusable. */
static int QueryUserSetting(HKEY key, int setting, DWORD *value)
{
    const char *name = kUserSettingNames[setting];
    /* Room for the digits, a terminator and one byte more, so that a
     * longer text is told apart from one that just fits. */
    BYTE data[TP_SETTING_DIGITS + 2];
    DWORD type = REG_NONE;
    DWORD size = sizeof data - 1;
    ZeroBytes(data, sizeof data);
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, data, &size);
    if (rc == ERROR_FILE_NOT_FOUND)
        return SETTING_MISSING;
    if (rc != ERROR_SUCCESS)
        return SETTING_UNUSABLE;
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        *value = (DWORD)data[0] | (DWORD)data[1] << 8 | (DWORD)data[2] << 16 |
                 (DWORD)data[3] << 24;
        return SETTING_READ;
    }
    /* A stored text need not carry its terminator. */
    data[size] = '\0';
    if (type == REG_SZ && DecimalTextValue((const char *)data, value))
        return SETTING_READ;
    return SETTING_UNUSABLE;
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

/* Writes one setting as a REG_DWORD; 1 when the registry took it. */
static int PutUserSetting(HKEY key, int setting, DWORD value)
{
    return RegSetValueExA(key, kUserSettingNames[setting], 0, REG_DWORD, (const BYTE *)&value,
                          sizeof value) == ERROR_SUCCESS;
}

int QueryUserSettingValue(int setting, DWORD *value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return SETTING_MISSING;
    int found = QueryUserSetting(key, setting, value);
    RegCloseKey(key);
    return found;
}

LONG StoreUserSetting(int setting, DWORD value, int create)
{
    HKEY key = nullptr;
    int created = 0;
    LONG result = create ? OpenProductKey(&key, &created)
                         : RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_ALL_ACCESS,
                                         &key);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExA(key, kUserSettingNames[setting], 0, REG_DWORD, (const BYTE *)&value,
                            sizeof value);
    RegCloseKey(key);
    return result;
}

/* "SaveSetting" goes back to 0. A value that was there but held no number
 * is the user's: it is replaced only with a word saying so. "Collection"
 * gets its 0 only where it is missing, since it is not read while the save
 * setting is off. Each failed write is shown on its own. */
static void WriteUserDefaults(HKEY key, int saveFound, int *saveSetting, int *collectionId)
{
    DWORD ignored = 0;
    if (!PutUserSetting(key, USER_SAVE_SETTING, 0))
        WarnNotStored(USER_SAVE_SETTING);
    else if (saveFound == SETTING_UNUSABLE)
        ShowWarning("Save Setting in System Registry was not a number; it has been set to 0");
    *saveSetting = 0;
    if (QueryUserSetting(key, USER_COLLECTION, &ignored) == SETTING_MISSING &&
        !PutUserSetting(key, USER_COLLECTION, 0))
        WarnNotStored(USER_COLLECTION);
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
    int found = created ? SETTING_MISSING : QueryUserSetting(key, USER_SAVE_SETTING, &value);
    if (found != SETTING_READ) {
        WriteUserDefaults(key, found, saveSetting, collectionId);
    } else {
        *saveSetting = value != 0;
        /* The stored choice counts only while it is to be remembered. */
        if (*saveSetting) {
            if (QueryUserSetting(key, USER_COLLECTION, &value) == SETTING_READ)
                *collectionId = (int)value;
            else
                ShowWarning("Unable to retrieve Collection from System Registry");
        }
    }
    RegCloseKey(key);
}

int ReadRecentValue(char *data, int size)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, TP_REGISTRY_KEY, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return 0;
    DWORD type = REG_NONE;
    DWORD length = (DWORD)size;
    /* A longer value answers ERROR_MORE_DATA and is not taken. */
    LONG rc = RegQueryValueExA(key, TP_RECENT_VALUE, nullptr, &type, (BYTE *)data, &length);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_BINARY && length <= (DWORD)size ? (int)length : 0;
}

int StoreRecentValue(const char *data, int count)
{
    HKEY key = nullptr;
    int created = 0;
    if (OpenProductKey(&key, &created) != ERROR_SUCCESS)
        return 0;
    LONG rc = count > 0 ? RegSetValueExA(key, TP_RECENT_VALUE, 0, REG_BINARY,
                                         (const BYTE *)data, (DWORD)count)
                        : RegDeleteValueA(key, TP_RECENT_VALUE);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS || (count == 0 && rc == ERROR_FILE_NOT_FOUND);
}

/*
 * The menu-definition reader: one INI section of "key=KEYWORD,field,..."
 * entries becomes a list of numbered menu item records; a pull-right entry
 * names another section of the same file, which becomes its submenu.
 */
#include "config.h"

/* Where a field of an entry goes. */
enum {
    FIELD_NONE = 0,
    FIELD_LABEL,
    FIELD_URL,
    FIELD_SUFFIX,
    FIELD_COLLECTION,
    FIELD_QUERY,
    FIELD_SECTION /* a pull-right's submenu section, into the work text */
};

/* What an entry of a keyword is besides its fields. */
enum {
    ENTRY_SEARCH_SERVICE = 1, /* a search service, chosen and checked */
    ENTRY_ENCODING = 2,       /* may name its query encoding after its fields */
    ENTRY_KEYWORD = 4         /* may carry a keyword after the encoding */
};

/* A keyword matches when its first `compared` characters agree, ASCII case
 * ignored; the separator and the pull-right compare only their first 9
 * ("TP_SEPARA", "TP_PULLRI"). Tried top to bottom. */
typedef struct Keyword {
    const char *word;
    unsigned char kind;                    /* a menu item kind, below KIND_END */
    unsigned char compared;                /* characters the keyword is matched on */
    unsigned char flags;                   /* ENTRY_ bits */
    unsigned char fields[TP_ENTRY_FIELDS]; /* where its fields go, in line order */
} Keyword;

/* The menu format: every keyword, with the fields its entries carry. The
 * parser reads entries by it and PutMenuEntry (menuwriter.cpp) writes them
 * by it, so a field is added or moved here only.
 * To add a keyword: a kind in the enum of hooklib.h and a row here; a new
 * kind of field is a FIELD_ value, its record field in FieldText, and one
 * more column (raise TP_ENTRY_FIELDS in config.h). Its place in the
 * settings window is the kind list of settings/entrydlg.cpp. */
static const Keyword kKeywords[] = {
    {"TP_SEPARATOR", KIND_SEPARATOR, 9, 0, {FIELD_NONE, FIELD_NONE, FIELD_NONE}},
    {"TP_ADD_MENU_ITEMS_HERE", KIND_ADD_MENU_ITEMS, 22, 0, {FIELD_NONE, FIELD_NONE, FIELD_NONE}},
    {"TP_PULLRIGHT", KIND_PULLRIGHT, 9, 0, {FIELD_LABEL, FIELD_SECTION, FIELD_NONE}},
    {"KV_GOTO_URL", KIND_KV_GOTO, 11, 0, {FIELD_LABEL, FIELD_URL, FIELD_NONE}},
    {"OT_GOTO_URL", KIND_OT_GOTO, 11, 0, {FIELD_LABEL, FIELD_URL, FIELD_NONE}},
    {"KV_SEARCH_URL", KIND_KV_SEARCH, 13, ENTRY_SEARCH_SERVICE | ENTRY_ENCODING | ENTRY_KEYWORD,
     {FIELD_LABEL, FIELD_URL, FIELD_SUFFIX}},
    {"OT_SEARCH_URL", KIND_OT_SEARCH, 13, ENTRY_SEARCH_SERVICE | ENTRY_ENCODING | ENTRY_KEYWORD,
     {FIELD_LABEL, FIELD_URL, FIELD_SUFFIX}},
    {"SAVE_SEARCH_SETTING", KIND_SAVE_SETTING, 19, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
    {"ABOUT_TARNPOINT", KIND_ABOUT, 15, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
    {"TP_CREATE_SEARCH_DLG", KIND_CREATE_SEARCH, 20, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
    {"TP_EDIT_SEARCH_DLG", KIND_EDIT_SEARCH, 18, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
    {"TP_SAVED_SEARCHES_HERE", KIND_SAVED_HERE, 22, 0, {FIELD_NONE, FIELD_NONE, FIELD_NONE}},
    {"SAVED_SEARCH", KIND_SAVED_SEARCH, 12, 0, {FIELD_LABEL, FIELD_COLLECTION, FIELD_QUERY}},
    {"TP_SEARCH_SETTINGS", KIND_SEARCH_SETTINGS, 18, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
    {"OT_PAGE_URL", KIND_PAGE_SERVICE, 11, ENTRY_ENCODING, {FIELD_LABEL, FIELD_URL, FIELD_NONE}},
    {"TP_CLEAR_RECENT", KIND_CLEAR_RECENT, 15, 0, {FIELD_LABEL, FIELD_NONE, FIELD_NONE}},
};

/* The words that may follow a search service's suffix to say how it reads
 * the query. A service that says nothing reads UTF-8, so the word for it is
 * never written; it is read all the same. */
typedef struct EncodingWord {
    const char *word;
    int encoding;
} EncodingWord;

static const EncodingWord kEncodingWords[] = {
    {"ANSI", TP_QUERY_ANSI},
    {"UTF-8", TP_QUERY_UTF8},
};

void ReadMenuField(char *dest, const char *text, int *pos, int count)
{
    /* A field ends at "," or at the zero byte that ends its line. Only the
     * first TP_TEXT_SIZE - 1 bytes are kept, never half a character; the
     * rest of a longer field is still passed over, so the next field
     * starts where it should. */
    int p = *pos;
    int n = 0, room = TP_TEXT_SIZE - 1;
    for (; p < count && text[p] != ',' && text[p] != '\0'; p++) {
        char c = text[p];
        int more = p + 1 < count && text[p + 1] != '\0';
        if (more && IsDBCSLeadByte((BYTE)c)) {
            /* A character of two bytes is one: in the Japanese and Chinese
             * code pages its second byte may be "\" (0x5C), which is then
             * no escape. A "\" right after that byte is its doubling: the
             * writer puts one there before an escape, and earlier versions
             * put one after every such byte. */
            if (n + 1 >= room)
                room = n;
            if (n < room)
                dest[n++] = c;
            c = text[++p];
            if (c == '\\' && p + 1 < count && text[p + 1] == '\\')
                p++;
        } else if (more && c == '\\') {
            /* "\" stands for the character after it; as the last character
             * of a line it stands for itself. */
            c = text[++p];
        }
        if (n < room)
            dest[n++] = c;
    }
    dest[n] = '\0';
    /* Over the terminator: the next field starts after the "," or at the
     * start of the following line. */
    *pos = p + 1;
}

static const Keyword *FindKeyword(const char *field)
{
    for (unsigned i = 0; i < sizeof kKeywords / sizeof kKeywords[0]; i++) {
        /* A shorter field differs at its zero byte and matches nothing. */
        if (TextEqualNoCase(field, kKeywords[i].word, kKeywords[i].compared) == 0)
            return &kKeywords[i];
    }
    return nullptr;
}

static const Keyword *KeywordOfKind(int kind)
{
    for (unsigned i = 0; i < sizeof kKeywords / sizeof kKeywords[0]; i++) {
        if (kKeywords[i].kind == kind)
            return &kKeywords[i];
    }
    return nullptr;
}

const char *MenuKeyword(int kind)
{
    const Keyword *keyword = KeywordOfKind(kind);
    return keyword ? keyword->word : nullptr;
}

static int KindFlags(int kind)
{
    const Keyword *keyword = KeywordOfKind(kind);
    return keyword ? keyword->flags : 0;
}

int IsSearchService(int kind)
{
    return (KindFlags(kind) & ENTRY_SEARCH_SERVICE) != 0;
}

int TakesQueryEncoding(int kind)
{
    return (KindFlags(kind) & ENTRY_ENCODING) != 0;
}

int MenuKeywordKind(const char *field)
{
    const Keyword *keyword = FindKeyword(field);
    return keyword ? keyword->kind : 0;
}

const char *QueryEncodingWord(int encoding, int always)
{
    if (encoding == TP_QUERY_ANSI)
        return kEncodingWords[0].word;
    return always ? kEncodingWords[1].word : nullptr;
}

int IsShortcutWord(const char *text)
{
    int length = TextLength(text);
    if (length == 0 || length >= TP_KEYWORD_SIZE)
        return 0;
    for (int i = 0; i < length; i++) {
        unsigned char c = (unsigned char)text[i];
        if (c <= ' ' || c == 0x7F || c == ',' || c == '=' || c == '\\')
            return 0;
    }
    return 1;
}


int QueryEncodingOfWord(const char *field)
{
    for (unsigned i = 0; i < sizeof kEncodingWords / sizeof kEncodingWords[0]; i++) {
        int length = TextLength(kEncodingWords[i].word);
        if (TextLength(field) == length &&
            TextEqualNoCase(field, kEncodingWords[i].word, length) == 0)
            return kEncodingWords[i].encoding;
    }
    return -1;
}

/* 1 when the field read last ended at a "," of its line, not at its end. */
static int MoreOnTheLine(const char *text, int pos, int count)
{
    return pos - 1 < count && text[pos - 1] == ',';
}

/* After the last field of a search or page service, on the same line, a
 * field may name the query encoding, and after that a search service may
 * carry its keyword (the encoding's field then empty or not). Only such
 * fields are taken: any other text stays where it is and is passed over
 * while seeking the next entry, as it always was, so an "=" in it still
 * starts an entry. A reader that knows no keywords takes the encoding and
 * passes the keyword over the same way. */
static void ReadEntryTail(MenuItem *record, int flags, const char *text, int *pos, int count,
                          char *work)
{
    if (!MoreOnTheLine(text, *pos, count))
        return;
    int at = *pos;
    ReadMenuField(work, text, &at, count);
    int encoding = QueryEncodingOfWord(work);
    if (encoding >= 0) {
        record->queryEncoding = encoding;
        record->encodingNamed = 1;
        *pos = at;
    } else if (work[0] != '\0' || !(flags & ENTRY_KEYWORD)) {
        return;
    }
    if (!(flags & ENTRY_KEYWORD) || !MoreOnTheLine(text, at, count))
        return;
    ReadMenuField(work, text, &at, count);
    if (!IsShortcutWord(work))
        return;
    TextCopy(record->keyword, work, TP_KEYWORD_SIZE);
    *pos = at;
}

/* The record field an entry's field goes to; a pull-right's section goes
 * to work while reading and comes from its url (PARSE_SECTIONS) while
 * writing. */
static char *FieldText(MenuItem *item, int field, char *work)
{
    switch (field) {
    case FIELD_SECTION:
        return work ? work : item->url;
    case FIELD_LABEL:
        return item->label;
    case FIELD_URL:
        return item->url;
    case FIELD_SUFFIX:
        return item->suffix;
    case FIELD_COLLECTION:
        return item->collectionLabel;
    case FIELD_QUERY:
        return item->query;
    default:
        return work;
    }
}

/* Moves the position to the start of the following line. */
static void SkipLine(const char *text, int *pos, int count)
{
    while (*pos < count && text[*pos] != '\0')
        (*pos)++;
    (*pos)++;
}

/* Passes over what is left of an entry whose fields are not read. When the
 * last field read ended at ",", the rest of its line goes too; when it
 * ended at the end of the line, the position already stands on the next. */
static void SkipRestOfEntry(const char *text, int *pos, int count)
{
    if (*pos - 1 < count && text[*pos - 1] == ',')
        SkipLine(text, pos, count);
}

int SameNoCase(const char *a, const char *b)
{
    char upperA[TP_TEXT_SIZE];
    char upperB[TP_TEXT_SIZE];
    TextCopy(upperA, a, sizeof upperA);
    TextCopy(upperB, b, sizeof upperB);
    int length = TextLength(upperA);
    if (length != TextLength(upperB))
        return 0;
    CharUpperBuffA(upperA, (DWORD)length);
    CharUpperBuffA(upperB, (DWORD)length);
    for (int i = 0; i < length; i++) {
        if (upperA[i] != upperB[i])
            return 0;
    }
    return 1;
}

static void ParseSectionLevel(const char *section, const char *path, MenuItem **head, int mode,
                              const SectionPath *outer)
{
    /* Windows delivers the lines one after another, each ended by a zero
     * byte, the whole by a second one; a longer section arrives cut short.
     * The count excludes the final zero. */
    char text[TP_SECTION_SIZE];
    char work[TP_TEXT_SIZE];
    ZeroBytes(text, sizeof text);
    ZeroBytes(work, sizeof work);
    int count = (int)GetPrivateProfileSectionA(section, text, sizeof text, path);
    if (count <= 0)
        return;
    if (count > TP_SECTION_SIZE - 2)
        count = TP_SECTION_SIZE - 2;

    SectionPath level = {section, outer, outer ? outer->depth + 1 : 1};
    MenuItem *current = nullptr;
    int pos = 0;
    while (pos < count) {
        /* Keys are not used: everything up to the next "=" is passed over,
         * ends of lines included. */
        if (text[pos] != '=') {
            pos++;
            continue;
        }
        pos++;

        /* A record whose entry was not recognised (never numbered) is
         * taken again by this entry. */
        MenuItem *record;
        if (!current) {
            NewMenuItem(head);
            record = *head;
        } else if (current->commandId != 0) {
            NewMenuItem(&current->next);
            record = current->next;
            if (record)
                record->prev = current;
        } else {
            record = current;
        }
        if (!record)
            return; /* out of memory: the list ends here */
        current = record;

        if (mode & PARSE_GOTO) {
            /* label,url with no keyword; every entry is a plain link. */
            if (!AssignCommandId(record)) {
                SkipLine(text, &pos, count);
                continue;
            }
            record->kind = KIND_OT_GOTO;
            ReadMenuField(record->label, text, &pos, count);
            ReadMenuField(record->url, text, &pos, count);
            continue;
        }

        ReadMenuField(work, text, &pos, count);
        const Keyword *keyword = FindKeyword(work);
        /* An unknown keyword, or no command id left: the entry is passed
         * over and its record stays unnumbered with kind 0. */
        if (!keyword || !AssignCommandId(record)) {
            SkipRestOfEntry(text, &pos, count);
            continue;
        }
        record->kind = keyword->kind;
        /* Fields missing at the end of the section stay empty; fields
         * missing at the end of a line are taken from the next line. */
        for (int f = 0; f < TP_ENTRY_FIELDS && keyword->fields[f] != FIELD_NONE; f++)
            ReadMenuField(FieldText(record, keyword->fields[f], work), text, &pos, count);
        if (keyword->flags & ENTRY_ENCODING)
            ReadEntryTail(record, keyword->flags, text, &pos, count, work);

        if (record->kind == KIND_PULLRIGHT && (mode & PARSE_SECTIONS))
            TextCopy(record->url, work, sizeof record->url);
        if (record->kind == KIND_PULLRIGHT && MayReadSection(&level, work)) {
            ParseSectionLevel(work, path, &record->children, mode & PARSE_SECTIONS, &level);
            if (record->children)
                record->children->parent = record;
        }
    }
}

int SameKeyword(const char *a, const char *b)
{
    return SameNoCase(a, b);
}

void ParseMenuSection(const char *section, const char *path, MenuItem **head, int mode)
{
    ParseSectionLevel(section, path, head, mode, nullptr);
}

int MenuEntryFields(const MenuItem *item, const char *fields[TP_ENTRY_FIELDS])
{
    const Keyword *keyword = KeywordOfKind(item->kind);
    int count = 0;
    /* Only read here: the record's texts are handed out, never changed. */
    MenuItem *record = (MenuItem *)item;
    for (; keyword && count < TP_ENTRY_FIELDS && keyword->fields[count] != FIELD_NONE; count++)
        fields[count] = FieldText(record, keyword->fields[count], nullptr);
    return count;
}

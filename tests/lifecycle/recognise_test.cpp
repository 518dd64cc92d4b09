/*
 * Recognising browser frames by class and title, and address toolbars by the
 * census of their descendants, on real window trees.
 */
#include <gtest/gtest.h>
#include "support.h"

class Recognise : public ::testing::Test {
  protected:
    void SetUp() override { tpt::ResetLibraryState(); }
    void TearDown() override
    {
        for (HWND w : windows_)
            DestroyWindow(w);
    }
    HWND Keep(HWND w)
    {
        EXPECT_NE(w, nullptr);
        windows_.push_back(w);
        return w;
    }
    std::vector<HWND> windows_;
};

TEST_F(Recognise, BrowserWindowsByClassAndTitle)
{
    struct Case {
        const char *className;
        std::string title;
        BOOL browser;
        int kind; /* browser kind afterwards; starts at 0 */
    } cases[] = {
        {"IEFrame", "", TRUE, 1},
        {"ieframe", "Netscape", TRUE, 1},
        {"IEXPLORER_FRAME", "", TRUE, 1},
        {"cabinetWClass", "C:\\", TRUE, 1},
        {"ExploreWClass", "Exploring", TRUE, 1},
        {"IEFrame2", "", FALSE, 0},
        {"TpPlain", "Netscape", TRUE, 2},
        {"TpPlain", "netscape - [Untitled]", TRUE, 2},
        {"TpPlain", "AT&T WorldNet Service", TRUE, 2},
        {"TpPlain", "at&t worldnet service - home", TRUE, 2},
        {"TpPlain", "AT&T WorldNet", FALSE, 0},
        {"TpPlain", "Welcome - Netscape", TRUE, 2},
        {"TpPlain", "x - NETSCAPE", TRUE, 2},
        {"TpPlain", " - Netscape", FALSE, 0},  /* 11 characters: too short */
        {"TpPlain", "x - Netscape", TRUE, 2},  /* 12 characters */
        {"TpPlain", "Netscap", FALSE, 0},
        {"TpPlain", "Welcome - Netscape ", FALSE, 0},
        {"TpPlain", "", FALSE, 0},
        /* Titles are cut at 255 characters before the tests. */
        {"TpPlain", std::string(289, 'a') + " - Netscape", FALSE, 0},
        {"TpPlain", std::string(244, 'a') + " - Netscape" + std::string(40, 'b'), TRUE, 2},
    };
    for (const Case &c : cases) {
        HWND w = Keep(tpt::MakeWindow(c.className, c.title.c_str()));
        foundationState.browserKind = 0;
        EXPECT_EQ(IsBrowserWindow(w), c.browser) << c.className << " \"" << c.title << "\"";
        EXPECT_EQ(foundationState.browserKind, c.kind) << c.className << " \"" << c.title << "\"";
    }
}

TEST_F(Recognise, DialogsChildrenAndOwnedPopupsAreNotBrowsers)
{
    HWND owner = Keep(tpt::MakeWindow("TpPlain", "Owner"));
    HWND dialog = Keep(CreateWindowExA(0, "#32770", "Netscape", WS_POPUP | WS_CAPTION, 0, 0, 50,
                                       50, nullptr, nullptr, nullptr, nullptr));
    HWND owned = Keep(tpt::MakeWindow("IEFrame", "Netscape", WS_POPUP, owner));
    HWND child = Keep(tpt::MakeWindow("TpPlain", "Netscape", WS_CHILD, owner));
    for (HWND w : {dialog, owned, child}) {
        foundationState.browserKind = 2;
        EXPECT_FALSE(IsBrowserWindow(w));
        EXPECT_EQ(foundationState.browserKind, 2) << "a failed test leaves the kind alone";
    }
}

/* A toolbar tree described as a string, one letter a child in creation
 * order: b button, x "eXcite" button, c combo box holding one edit, C combo
 * box holding two edits, e edit outside a combo box, s static, o other,
 * q the library's query box (an edit), k the library's search button. */
static HWND BuildToolbar(const char *layout)
{
    HWND host = tpt::MakeWindow("TpToolbar", "", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 0, 600, 40);
    for (const char *p = layout; *p; p++) {
        HWND combo;
        switch (*p) {
        case 'b':
        case 'k':
            CreateWindowExA(0, "Button", "Go", WS_CHILD, 0, 0, 10, 10, host,
                            (HMENU)(INT_PTR)(*p == 'k' ? TP_ID_SEARCH_BUTTON : 0), nullptr,
                            nullptr);
            break;
        case 'x':
            CreateWindowExA(0, "BUTTON", "EXCITE Search", WS_CHILD, 0, 0, 10, 10, host, nullptr,
                            nullptr, nullptr);
            break;
        case 'c':
        case 'C':
            combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100,
                                    host, nullptr, nullptr, nullptr);
            if (*p == 'C')
                CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 10, 10, combo, nullptr, nullptr,
                                nullptr);
            break;
        case 'e':
        case 'q':
            CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, host,
                            (HMENU)(INT_PTR)(*p == 'q' ? TP_ID_QUERY_BOX : 0), nullptr, nullptr);
            break;
        case 's':
            CreateWindowExA(0, "Static", "Location:", WS_CHILD, 0, 0, 10, 10, host, nullptr,
                            nullptr, nullptr);
            break;
        case 'o':
            tpt::MakeWindow("TpOther", "", WS_CHILD, host);
            break;
        }
    }
    return host;
}

TEST_F(Recognise, ChildrenAreVisitedInCreationOrder)
{
    /* The eXcite rule depends on it: the first child created comes first. */
    HWND host = Keep(BuildToolbar("sb"));
    HWND first = GetWindow(host, GW_CHILD);
    EXPECT_TRUE(IsWindowClass(first, "Static"));
}

TEST_F(Recognise, ToolbarCensus)
{
    struct Case {
        const char *layout;
        BOOL host;
    } cases[] = {
        {"c", TRUE},              /* one combo box with its edit, no buttons */
        {"", FALSE},
        {"cc", FALSE},            /* two combo boxes */
        {"C", FALSE},             /* two edits in the combo box */
        {"bbbcssoo", TRUE},       /* three buttons, two statics, two others */
        {"bcssoo", TRUE},
        {"bbbbcssoo", TRUE},
        {"bbbcsoo", FALSE},       /* one static instead of two */
        {"bbbcsso", FALSE},       /* one other instead of two */
        {"bbbcss", FALSE},
        {"bbbbbc", TRUE},         /* five buttons, whatever the rest */
        {"bbbbbcso", TRUE},
        {"bbbbbbcssoo", TRUE},    /* six buttons */
        {"bbbbbbbc", FALSE},      /* seven buttons */
        {"bbbbbbbcssoo", FALSE},  /* seven buttons beside what six may have */
        {"cssso", FALSE},         /* three statics */
        {"cooo", FALSE},          /* three others */
        {"ec", FALSE},            /* a stray edit rejects */
        {"xec", TRUE},            /* unless an eXcite button came first */
        {"exc", FALSE},
        {"xbbbcssoo", TRUE},      /* the eXcite button is not counted */
        {"bbbbbcx", TRUE},
        /* A toolbar that already holds the library's controls. */
        {"ckq", FALSE},
        {"xbbbbckq", TRUE},       /* five buttons with the search button */
        {"bbbbckq", FALSE},
        {"bbbbbbckq", FALSE},     /* the search button makes seven */
    };
    for (const Case &c : cases) {
        HWND host = Keep(BuildToolbar(c.layout));
        /* Both families' toolbars hold a "ComboBox" address box with its
         * "Edit". */
        for (const BrowserFamily *family : {&kExplorerFamily, &kNavigatorFamily})
            EXPECT_EQ(IsToolbarHost(host, family), c.host)
                << "layout \"" << c.layout << "\", kind " << family->kind;
    }
}

TEST_F(Recognise, CensusCountsDescendantsAtAnyDepth)
{
    HWND host = Keep(BuildToolbar(""));
    /* A rebar-like band between the host and the address box. */
    HWND band = tpt::MakeWindow("TpOther", "", WS_CHILD, host);
    CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, band, nullptr,
                    nullptr, nullptr);
    EXPECT_TRUE(IsToolbarHost(host, &kNavigatorFamily));
    ToolbarCensus census = {};
    census.family = &kNavigatorFamily;
    EnumChildWindows(host, CountToolbarChild, (LPARAM)&census);
    EXPECT_EQ(census.others, 1);
    EXPECT_EQ(census.addressBoxes, 1);
    EXPECT_EQ(census.addressEdits, 1);
    EXPECT_EQ(census.reject, 0);
    /* A second census of the same toolbar comes to the same. */
    EXPECT_TRUE(IsToolbarHost(host, &kNavigatorFamily));
}

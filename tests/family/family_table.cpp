/*
 * A browser family the product does not know, defined here as a record the
 * way a new family is: a frame whose address box is a plain "Edit" in a
 * toolbar window. This program links this table in place of the library's,
 * so the library meets the family exactly as it meets the real two.
 */
#include "family_tests.h"

static const char *const kEditBarFrames[] = {kEditBarFrameClass, nullptr};
static const char *const kNoTitles[] = {nullptr};

/* The toolbar window holds the address box and keeps out of the way: it
 * neither sizes the edit nor takes notifications, and the address is set on
 * the edit, whose Enter waits in the queue. */
const BrowserFamily kEditBarFamily = {
    .kind = kEditBarKind,
    .frameClasses = kEditBarFrames,
    .titlePrefixes = kNoTitles,
    .titleSuffix = nullptr,
    .hostClass = kEditBarHostClass,
    .addressClass = "Edit",
    .addressEditClass = nullptr,
    .hostTraits = 0,
    .handIn = HAND_IN_TO_ADDRESS_BOX,
    .iconBandClass = nullptr,
    .tailPref = PREF_NS_SVX,
};

const BrowserFamily *const kBrowserFamilies[] = {
    &kExplorerFamily,
    &kNavigatorFamily,
    &kEditBarFamily,
    nullptr,
};

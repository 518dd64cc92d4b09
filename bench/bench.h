/*
 * What the desktop benchmark's driver and its child processes share: the
 * child modes, the hook conditions, and the line each child writes.
 */
#ifndef TP_BENCH_H
#define TP_BENCH_H

#include <windows.h>

/* The hook in place while a child runs: none, the benchmark's own
 * do-nothing hook, or the hook library under test. */
enum { COND_NONE = 0, COND_NULL = 1, COND_TARNPOINT = 2, COND_COUNT = 3 };

/* File names beside the benchmark program. */
#define BENCH_NULL_HOOK "tp_null_hook.dll"
#define BENCH_LIBRARY "tp32hook.dll"

/* Ordinary top-level windows a "window" child makes after its first. */
#define BENCH_WINDOWS_PER_CHILD 20
/* How long an "attach" child leaves its attached frame alone. */
#define BENCH_IDLE_MS 1000
/* Frames an "attach" child opens after the counted one, to count what each
 * further frame of a browser thread costs. */
#define BENCH_FURTHER_FRAMES 3
/* Frames an "attach" child opens and times of each kind: first attaches
 * (each frame closed before the next, so each is the only frame of the
 * process, after one frame that warms the process up) and later ones (each
 * beside one frame that stays open). The child reports their medians. */
#define BENCH_TIMED_FRAMES 5

/* An opening frame, timed from its CreateWindowEx to three points. */
enum { STEP_CREATE = 0, STEP_SHOW = 1, STEP_DRAIN = 2, STEP_COUNT = 3 };

/* The figures, by index into ChildFigures.v; a figure a mode does not
 * measure stays 0. */
enum {
    FIG_FIRST_WINDOW,      /* "window": create and show its first window */
    FIG_PER_WINDOW,        /* "window": create, show, destroy, mean */
    FIG_QUEUED_PER_WINDOW, /* "window": queued messages per window, mean */
    FIG_ACTIVATIONS,       /* "window": WM_ACTIVATE naming the window */
    FIG_LOAD,              /* "load": LoadLibraryA of the named DLL */
    FIG_COMMON_CONTROLS,   /* 1 when comctl32.dll was mapped by then */
    FIG_MODULES,           /* "window": modules mapped at the end;
                              "load": modules the load added */
    /* "attach": the IE-like frame opened as the condition makes it, to the
     * end of CreateWindowEx, of its show, and of the queue; a first attach
     * and a later one */
    FIG_FIRST_OPEN,
    FIG_LATER_OPEN = FIG_FIRST_OPEN + STEP_COUNT,
    /* "attach": the same frames with the program's own search controls
     * (the yardstick), where no library attaches */
    FIG_OWN_FIRST_OPEN = FIG_LATER_OPEN + STEP_COUNT,
    FIG_OWN_LATER_OPEN = FIG_OWN_FIRST_OPEN + STEP_COUNT,
    FIG_MOVES = FIG_OWN_LATER_OPEN + STEP_COUNT, /* "attach": WM_WINDOWPOSCHANGED
                              the toolbar's windows received at opening */
    FIG_OWN_MOVES,         /* "attach": the same with the yardstick */
    FIG_CONTROLS_SIGNATURE, /* "attach": what the attach (or the yardstick)
                              made in the toolbar: a digest of the windows'
                              classes, ids and styles; 0 when nothing */
    FIG_OWN_SIGNATURE,     /* "attach": the same of the yardstick's frame */
    FIG_IDLE_LAYOUTS,      /* "attach": relayouts while left alone */
    FIG_OPENING_LAYOUTS,   /* "attach": relayouts from its creation through
                              its show until the queue was empty */
    FIG_TOP_LEVEL_FIRST,   /* "attach": top-level windows the first frame
                              brought besides itself, its button pointed at */
    FIG_TOP_LEVEL_FURTHER, /* "attach": the same for each further frame */
    FIG_CHILD_WINDOWS,     /* "attach": windows inside one frame */
    FIG_USER_OBJECTS,      /* "attach": USER objects per further frame */
    FIG_GDI_OBJECTS,       /* "attach": GDI objects per further frame */
    FIG_PROPERTIES,        /* "attach": window properties on one frame's
                              windows (each takes room in the USER heap) */
    FIG_COUNT
};

/* One child's figures. The child writes them as one line of FIG_COUNT
 * numbers to the file named on its command line. */
typedef struct ChildFigures {
    double v[FIG_COUNT];
} ChildFigures;

/* The user's "InstallDir" while a benchmark points it at the shipped
 * settings. */
typedef struct BenchSettings {
    char installDir[MAX_PATH];
    int hadInstallDir;
    int changed; /* the run changed it, and puts it back */
} BenchSettings;

/* settings.cpp: points the install directory at the shipped settings beside
 * the benchmark (binDir ends in "\"); 1 when done. */
int UseShippedSettings(const char *binDir, BenchSettings *saved);
void PutBackSettings(const BenchSettings *saved);

/* ieframe.cpp: the IE-like frame of the attach benchmarks. Its window
 * procedure builds the toolbar at WM_CREATE (returning the extended combo
 * box, the toolbar host) and fits it at WM_SIZE; the class "IEFrame" is the
 * program's own. */
HWND BuildIeToolbar(HWND frame);
void FitIeToolbar(HWND frame, int width);
HWND IeToolbarHost(HWND frame);
HWND MakeIeFrame(void);
/* The median of count values, which it sorts; 0 for none. */
double MedianOf(double *values, int count);

/* desktop_child.cpp: runs the child mode of the command line; the exit code. */
int RunChild(int argc, char **argv);

#endif

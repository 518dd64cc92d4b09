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
/* Frames an "attach" child opens after the timed one, to count what each
 * further frame of a browser thread costs. */
#define BENCH_FURTHER_FRAMES 3
/* Numbers in a child's line of figures. */
#define BENCH_FIGURES 17

/* One child's figures; a field a mode does not measure stays 0. The child
 * writes them as one line of numbers to the file named on its command line. */
typedef struct ChildFigures {
    double firstWindowMs;     /* "window": create and show its first window */
    double perWindowMs;       /* "window": create, show, destroy, mean */
    double queuedPerWindow;   /* "window": queued messages per window, mean */
    double activationsPosted; /* "window": WM_ACTIVATE naming the window */
    double loadMs;            /* "load": LoadLibraryA of the named DLL */
    double frameMs;           /* "attach": CreateWindowEx of an IE-like frame */
    double ownWindowsMs;      /* "attach": a button, an edit, a tooltip alone */
    double idleLayouts;       /* "attach": relayouts while left alone */
    double openingLayouts;    /* "attach": relayouts from its creation through
                                 its show until the queue was empty */
    double topLevelFirst;     /* "attach": top-level windows the first frame
                                 brought besides itself, its button pointed at */
    double topLevelFurther;   /* "attach": the same for each further frame */
    double childWindows;      /* "attach": windows inside one frame */
    double userObjects;       /* "attach": USER objects per further frame */
    double gdiObjects;        /* "attach": GDI objects per further frame */
    double properties;        /* "attach": window properties on one frame's
                                 windows (each takes room in the USER heap) */
    double commonControls;    /* 1 when comctl32.dll was mapped by then */
    double modules;           /* "window": modules mapped at the end;
                                 "load": modules the load added */
} ChildFigures;

/* desktop_child.cpp: runs the child mode of the command line; the exit code. */
int RunChild(int argc, char **argv);

#endif

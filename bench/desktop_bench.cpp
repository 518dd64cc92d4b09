/*
 * What the hook costs the desktop: programs that are not browsers, and the
 * attach to a browser frame, with the hook library's hook in place against
 * the benchmark's own do-nothing hook and no hook at all. Each figure comes
 * from fresh child processes; the conditions take turns within every round,
 * so a slower minute of the machine weighs on all of them alike.
 * Run: wine tp_desktop_bench.exe [/library:DIR] [/rounds:N]
 * DIR holds the tp32hook.dll to measure (default: the program's folder).
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench.h"

typedef int(WINAPI *InitFunction)(HWND, HINSTANCE);
typedef int(WINAPI *InstallFunction)(int);

static const char *const kConditionNames[COND_COUNT] = {"no hook", "null hook", "Tarnpoint"};

/* The driver's hooks and where its programs are. */
struct Driver {
    std::string self;           /* this program's path */
    std::string binDir;         /* its folder, ending in "\" */
    std::string library;        /* path of the tp32hook.dll measured */
    std::string resultFile;     /* where a child writes its figures */
    HWND window;                /* kept open for the whole run */
    HMODULE nullModule;
    HOOKPROC nullProc;
    HHOOK nullHook;
    InitFunction init;
    InstallFunction install;
    BenchSettings settings;     /* the user's, put back at the end */
};

/* Every child's figures, per condition and mode. */
struct Samples {
    std::vector<ChildFigures> window[COND_COUNT];
    std::vector<ChildFigures> load[COND_COUNT];
    std::vector<ChildFigures> attach[COND_COUNT];
};

static int Setup(Driver *d, const char *libraryDir)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, sizeof path);
    d->self = path;
    d->binDir = d->self.substr(0, d->self.find_last_of('\\') + 1);
    d->library = libraryDir ? std::string(libraryDir) + "\\" BENCH_LIBRARY
                            : d->binDir + BENCH_LIBRARY;
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    d->resultFile = std::string(temp) + "tp_desktop_bench.txt";

    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "TpBenchDriver";
    RegisterClassA(&wc);
    d->window = CreateWindowExA(0, "TpBenchDriver", "desktop benchmark", WS_OVERLAPPED, 0, 0,
                                100, 60, NULL, NULL, wc.hInstance, NULL);

    d->nullModule = LoadLibraryA((d->binDir + BENCH_NULL_HOOK).c_str());
    d->nullProc = d->nullModule ? (HOOKPROC)(void (*)(void))GetProcAddress(d->nullModule,
                                                                            "NullShellHook")
                                : NULL;
    HMODULE library = LoadLibraryA(d->library.c_str());
    if (library) {
        d->init = (InitFunction)(void (*)(void))GetProcAddress(library, MAKEINTRESOURCEA(2));
        d->install = (InstallFunction)(void (*)(void))GetProcAddress(library,
                                                                      MAKEINTRESOURCEA(3));
    }
    if (!d->window || !d->nullProc || !d->init || !d->install) {
        fprintf(stderr, "cannot set up: window %p, null hook %p, library %s\n",
                (void *)d->window, (void *)d->nullProc, d->library.c_str());
        return 0;
    }
    d->init(d->window, library);
    return UseShippedSettings(d->binDir.c_str(), &d->settings);
}

static void Install(Driver *d, int condition)
{
    if (condition == COND_NULL)
        d->nullHook = SetWindowsHookExA(WH_SHELL, d->nullProc, d->nullModule, 0);
    else if (condition == COND_TARNPOINT)
        d->install(1);
}

static void Remove(Driver *d, int condition)
{
    if (condition == COND_NULL && d->nullHook)
        UnhookWindowsHookEx(d->nullHook);
    else if (condition == COND_TARNPOINT)
        d->install(0);
    d->nullHook = NULL;
}

/* Waits for the process, handling the driver's messages meanwhile. */
static int WaitForChild(HANDLE process, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            return 1;
        if (GetTickCount() - start >= timeoutMs)
            return 0;
        MsgWaitForMultipleObjects(1, &process, FALSE, 50, QS_ALLINPUT);
    }
}

/* Runs one child of the mode; 1 with its figures, 0 when it failed. */
static int RunOne(Driver *d, const char *mode, const char *argument, ChildFigures *figures)
{
    DeleteFileA(d->resultFile.c_str());
    std::string command = "\"" + d->self + "\" child " + mode + " \"" + d->resultFile + "\"";
    if (argument)
        command += std::string(" \"") + argument + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(d->self.c_str(), &command[0], NULL, NULL, FALSE, 0, NULL,
                        d->binDir.c_str(), &startup, &info))
        return 0;
    int ended = WaitForChild(info.hProcess, 120000);
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    FILE *in = ended ? fopen(d->resultFile.c_str(), "r") : NULL;
    if (!in)
        return 0;
    int read = 0;
    while (read < FIG_COUNT && fscanf(in, "%lf", &figures->v[read]) == 1)
        read++;
    fclose(in);
    return read == FIG_COUNT;
}

static void Collect(Driver *d, const char *mode, const char *argument,
                    std::vector<ChildFigures> *into)
{
    ChildFigures figures = {};
    if (RunOne(d, mode, argument, &figures))
        into->push_back(figures);
    else
        fprintf(stderr, "a %s child failed\n", mode);
}

static double Median(std::vector<double> values)
{
    return MedianOf(values.data(), (int)values.size());
}

static double Median(const std::vector<ChildFigures> &samples, int figure)
{
    std::vector<double> values;
    for (const ChildFigures &f : samples)
        values.push_back(f.v[figure]);
    return Median(values);
}

static double Max(const std::vector<ChildFigures> &samples, int figure)
{
    double most = 0.0;
    for (const ChildFigures &f : samples)
        most = std::max(most, f.v[figure]);
    return most;
}

/* The median over the rounds of one condition's figure less another's of
 * the same round. */
static double PairedExcess(const std::vector<ChildFigures> &a, int figureA,
                           const std::vector<ChildFigures> &b, int figureB)
{
    std::vector<double> differences;
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++)
        differences.push_back(a[i].v[figureA] - b[i].v[figureB]);
    return Median(differences);
}

/* One line of the table: the median of each condition that measures it,
 * and Tarnpoint over the null hook. */
static void PrintRow(const char *figure, const std::vector<ChildFigures> *samples, int field,
                     int firstCondition)
{
    printf("%-54s", figure);
    for (int c = 0; c < COND_COUNT; c++) {
        if (c < firstCondition)
            printf(" %10s", "-");
        else
            printf(" %10.3f", Median(samples[c], field));
    }
    double nullValue = Median(samples[COND_NULL], field);
    if (nullValue > 0.0)
        printf(" %10.3f", Median(samples[COND_TARNPOINT], field) / nullValue);
    printf("\n");
}

static const char *const kStepNames[STEP_COUNT] = {"CreateWindowEx", "show", "queue empty"};

/* The opening of a frame, first and later attaches, to each of the three
 * points: each condition's frame, the yardstick's (the null hook's frame
 * with the program's own controls), and the attach's excess over the
 * yardstick, paired by round. */
static void PrintOpenings(const Samples &s)
{
    static const struct {
        const char *name;
        int open;
        int own;
    } kinds[] = {{"first attach", FIG_FIRST_OPEN, FIG_OWN_FIRST_OPEN},
                 {"later attach", FIG_LATER_OPEN, FIG_OWN_LATER_OPEN}};
    const std::vector<ChildFigures> &tarnpoint = s.attach[COND_TARNPOINT];
    const std::vector<ChildFigures> &null = s.attach[COND_NULL];
    printf("\nopening an IE-like frame (ms from CreateWindowEx; medians; excess paired by "
           "round)\n");
    printf("%-14s %-15s %9s %9s %9s %9s %10s %10s %10s\n", "attach", "to the end of", "no hook",
           "null", "yardstick", "Tarnpoint", "controls", "Tp-null", "EXCESS");
    for (const auto &kind : kinds) {
        for (int step = 0; step < STEP_COUNT; step++) {
            printf("%-14s %-15s %9.2f %9.2f %9.2f %9.2f %10.2f %10.2f %10.2f\n", kind.name,
                   kStepNames[step], Median(s.attach[COND_NONE], kind.open + step),
                   Median(null, kind.open + step), Median(null, kind.own + step),
                   Median(tarnpoint, kind.open + step),
                   PairedExcess(null, kind.own + step, null, kind.open + step),
                   PairedExcess(tarnpoint, kind.open + step, null, kind.open + step),
                   PairedExcess(tarnpoint, kind.open + step, null, kind.own + step));
        }
    }
    printf("(controls: the yardstick's own two controls, yardstick - null; EXCESS: Tarnpoint -"
           " yardstick,\n target <= 5 first, <= 2 later)\n");
    printf("moves of the toolbar's windows at opening: no hook %.0f, yardstick %.0f, "
           "Tarnpoint %.0f (target <= no hook + 2, <= 5)\n",
           Median(s.attach[COND_NONE], FIG_MOVES), Median(null, FIG_OWN_MOVES),
           Median(tarnpoint, FIG_MOVES));
}

/* The yardstick must make what the attach makes: every attach's digest of
 * the toolbar's windows equals the yardstick's. */
static int YardstickHolds(const Samples &s)
{
    const std::vector<ChildFigures> &tarnpoint = s.attach[COND_TARNPOINT];
    const std::vector<ChildFigures> &null = s.attach[COND_NULL];
    if (tarnpoint.empty() || null.empty())
        return 0;
    double own = null[0].v[FIG_OWN_SIGNATURE];
    for (const ChildFigures &f : null)
        if (f.v[FIG_OWN_SIGNATURE] != own)
            return 0;
    for (const ChildFigures &f : tarnpoint)
        if (f.v[FIG_CONTROLS_SIGNATURE] != own)
            return 0;
    return own != 0.0;
}

int main(int argc, char **argv)
{
    if (argc >= 2 && strcmp(argv[1], "child") == 0)
        return RunChild(argc, argv);
    const char *libraryDir = NULL;
    int rounds = 7;
    int attachOnly = 0;
    for (int i = 1; i < argc; i++) {
        if (strncmp(argv[i], "/library:", 9) == 0)
            libraryDir = argv[i] + 9;
        else if (strncmp(argv[i], "/rounds:", 8) == 0)
            rounds = std::max(1, atoi(argv[i] + 8));
        else if (strcmp(argv[i], "/attach") == 0)
            attachOnly = 1;
    }
    Driver d = {};
    if (!Setup(&d, libraryDir)) {
        PutBackSettings(&d.settings);
        return 1;
    }

    Samples s;
    /* One child of each kind first, so that every condition meets a warm
     * system; these figures are not counted. */
    ChildFigures warm;
    RunOne(&d, "window", NULL, &warm);
    RunOne(&d, "attach", "0", &warm);
    for (int round = 0; round < rounds; round++) {
        for (int k = 0; k < COND_COUNT; k++) {
            int c = (round + k) % COND_COUNT;
            char condition[8];
            snprintf(condition, sizeof condition, "%d", c);
            Install(&d, c);
            for (int i = 0; i < (attachOnly ? 0 : 3); i++)
                Collect(&d, "window", NULL, &s.window[c]);
            Collect(&d, "attach", condition, &s.attach[c]);
            Remove(&d, c);
            /* The library's load, in a program where no hook is in place. */
            if (attachOnly)
                continue;
            if (c == COND_NULL)
                Collect(&d, "load", (d.binDir + BENCH_NULL_HOOK).c_str(), &s.load[c]);
            else if (c == COND_TARNPOINT)
                Collect(&d, "load", d.library.c_str(), &s.load[c]);
        }
        fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }

    printf("library: %s\n", d.library.c_str());
    printf("%d rounds; medians of %d window children, %d attach and %d load children per "
           "condition\n\n",
           rounds, attachOnly ? 0 : 3 * rounds, rounds, attachOnly ? 0 : rounds);
    printf("%-54s %10s %10s %10s %10s\n", "figure", kConditionNames[0], kConditionNames[1],
           kConditionNames[2], "Tp/null");
    if (!attachOnly) {
        PrintRow("first window of a new program (ms)", s.window, FIG_FIRST_WINDOW, 0);
        PrintRow("ordinary window: create, show, destroy (ms)", s.window, FIG_PER_WINDOW, 0);
        PrintRow("messages handled per ordinary window", s.window, FIG_QUEUED_PER_WINDOW, 0);
        PrintRow("WM_ACTIVATE posted per ordinary window", s.window, FIG_ACTIVATIONS, 0);
        PrintRow("comctl32.dll mapped in an ordinary program", s.window, FIG_COMMON_CONTROLS, 0);
        PrintRow("modules mapped in an ordinary program", s.window, FIG_MODULES, 0);
        PrintRow("LoadLibrary of the hook DLL (ms)", s.load, FIG_LOAD, COND_NULL);
        PrintRow("modules that load mapped", s.load, FIG_MODULES, COND_NULL);
        PrintRow("comctl32.dll mapped by that load", s.load, FIG_COMMON_CONTROLS, COND_NULL);
    }
    PrintRow("relayouts from the frame's creation through its show", s.attach,
             FIG_OPENING_LAYOUTS, 0);
    PrintRow("top-level windows added by the first frame", s.attach, FIG_TOP_LEVEL_FIRST, 0);
    PrintRow("top-level windows added by each further frame", s.attach, FIG_TOP_LEVEL_FURTHER,
             0);
    PrintRow("windows inside one frame", s.attach, FIG_CHILD_WINDOWS, 0);
    PrintRow("window properties on one frame's windows", s.attach, FIG_PROPERTIES, 0);
    PrintRow("USER objects per further frame (0: not counted)", s.attach, FIG_USER_OBJECTS, 0);
    PrintRow("GDI objects per further frame (0: not counted)", s.attach, FIG_GDI_OBJECTS, 0);
    PrintOpenings(s);
    printf("idle layouts in %d ms after the attach: most %.0f, median %.0f (must be 0)\n",
           BENCH_IDLE_MS, Max(s.attach[COND_TARNPOINT], FIG_IDLE_LAYOUTS),
           Median(s.attach[COND_TARNPOINT], FIG_IDLE_LAYOUTS));
    DestroyWindow(d.window);
    PutBackSettings(&d.settings);
    if (!YardstickHolds(s)) {
        printf("THE YARDSTICK DIFFERS from what the attach makes (or an attach child failed):\n"
               "the program's own controls (kOwnControls in desktop_child.cpp) must be the "
               "windows the\nadd-on makes in the toolbar; the figures above measure against "
               "the wrong yardstick.\n");
        return 1;
    }
    return 0;
}

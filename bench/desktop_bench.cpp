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
    return 1;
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
static int RunOne(Driver *d, const char *mode, const char *dll, ChildFigures *figures)
{
    DeleteFileA(d->resultFile.c_str());
    std::string command = "\"" + d->self + "\" child " + mode + " \"" + d->resultFile + "\"";
    if (dll)
        command += std::string(" \"") + dll + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(d->self.c_str(), &command[0], NULL, NULL, FALSE, 0, NULL,
                        d->binDir.c_str(), &startup, &info))
        return 0;
    int ended = WaitForChild(info.hProcess, 60000);
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    FILE *in = ended ? fopen(d->resultFile.c_str(), "r") : NULL;
    if (!in)
        return 0;
    ChildFigures *f = figures;
    int read = fscanf(in, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                      &f->firstWindowMs, &f->perWindowMs, &f->queuedPerWindow,
                      &f->activationsPosted, &f->loadMs, &f->frameMs, &f->ownWindowsMs,
                      &f->idleLayouts, &f->commonControls, &f->modules, &f->openingLayouts,
                      &f->topLevelFirst, &f->topLevelFurther, &f->childWindows,
                      &f->userObjects, &f->gdiObjects, &f->properties);
    fclose(in);
    return read == BENCH_FIGURES;
}

static void Collect(Driver *d, const char *mode, const char *dll, std::vector<ChildFigures> *into)
{
    ChildFigures figures = {};
    if (RunOne(d, mode, dll, &figures))
        into->push_back(figures);
    else
        fprintf(stderr, "a %s child failed\n", mode);
}

typedef double ChildFigures::*Field;

static double Median(const std::vector<ChildFigures> &samples, Field field)
{
    std::vector<double> values;
    for (const ChildFigures &f : samples)
        values.push_back(f.*field);
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

static double Max(const std::vector<ChildFigures> &samples, Field field)
{
    double most = 0.0;
    for (const ChildFigures &f : samples)
        most = std::max(most, f.*field);
    return most;
}

/* One line of the table: the median of each condition that measures it,
 * and Tarnpoint over the null hook. */
static void PrintRow(const char *figure, const std::vector<ChildFigures> *samples, Field field,
                     int firstCondition)
{
    printf("%-50s", figure);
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

int main(int argc, char **argv)
{
    if (argc >= 2 && strcmp(argv[1], "child") == 0)
        return RunChild(argc, argv);
    const char *libraryDir = NULL;
    int rounds = 7;
    for (int i = 1; i < argc; i++) {
        if (strncmp(argv[i], "/library:", 9) == 0)
            libraryDir = argv[i] + 9;
        else if (strncmp(argv[i], "/rounds:", 8) == 0)
            rounds = std::max(1, atoi(argv[i] + 8));
    }
    Driver d = {};
    if (!Setup(&d, libraryDir))
        return 1;

    Samples s;
    /* One child of each kind first, so that every condition meets a warm
     * system; these figures are not counted. */
    ChildFigures warm;
    RunOne(&d, "window", NULL, &warm);
    RunOne(&d, "attach", NULL, &warm);
    for (int round = 0; round < rounds; round++) {
        for (int k = 0; k < COND_COUNT; k++) {
            int c = (round + k) % COND_COUNT;
            Install(&d, c);
            for (int i = 0; i < 3; i++)
                Collect(&d, "window", NULL, &s.window[c]);
            Collect(&d, "attach", NULL, &s.attach[c]);
            Remove(&d, c);
            /* The library's load, in a program where no hook is in place. */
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
           rounds, 3 * rounds, rounds, rounds);
    printf("%-50s %10s %10s %10s %10s\n", "figure", kConditionNames[0], kConditionNames[1],
           kConditionNames[2], "Tp/null");
    PrintRow("first window of a new program (ms)", s.window, &ChildFigures::firstWindowMs, 0);
    PrintRow("ordinary window: create, show, destroy (ms)", s.window,
             &ChildFigures::perWindowMs, 0);
    PrintRow("messages handled per ordinary window", s.window, &ChildFigures::queuedPerWindow,
             0);
    PrintRow("WM_ACTIVATE posted per ordinary window", s.window,
             &ChildFigures::activationsPosted, 0);
    PrintRow("comctl32.dll mapped in an ordinary program", s.window,
             &ChildFigures::commonControls, 0);
    PrintRow("modules mapped in an ordinary program", s.window, &ChildFigures::modules, 0);
    PrintRow("LoadLibrary of the hook DLL (ms)", s.load, &ChildFigures::loadMs, COND_NULL);
    PrintRow("modules that load mapped", s.load, &ChildFigures::modules, COND_NULL);
    PrintRow("comctl32.dll mapped by that load", s.load, &ChildFigures::commonControls,
             COND_NULL);
    PrintRow("IE-like frame: CreateWindowEx, attach included (ms)", s.attach,
             &ChildFigures::frameMs, 0);
    PrintRow("button, edit and tooltip alone (ms)", s.attach, &ChildFigures::ownWindowsMs, 0);
    PrintRow("relayouts from the frame's creation through its show", s.attach,
             &ChildFigures::openingLayouts, 0);
    PrintRow("top-level windows added by the first frame", s.attach,
             &ChildFigures::topLevelFirst, 0);
    PrintRow("top-level windows added by each further frame", s.attach,
             &ChildFigures::topLevelFurther, 0);
    PrintRow("windows inside one frame", s.attach, &ChildFigures::childWindows, 0);
    PrintRow("window properties on one frame's windows", s.attach, &ChildFigures::properties, 0);
    PrintRow("USER objects per further frame (0: not counted)", s.attach,
             &ChildFigures::userObjects, 0);
    PrintRow("GDI objects per further frame (0: not counted)", s.attach,
             &ChildFigures::gdiObjects, 0);

    /* The attach: Tarnpoint's frame less the null hook's of the same round,
     * the median over the rounds. */
    std::vector<ChildFigures> attachCost;
    size_t paired = std::min(s.attach[COND_TARNPOINT].size(), s.attach[COND_NULL].size());
    for (size_t i = 0; i < paired; i++) {
        ChildFigures difference = {};
        difference.frameMs = s.attach[COND_TARNPOINT][i].frameMs - s.attach[COND_NULL][i].frameMs;
        attachCost.push_back(difference);
    }
    double attach = Median(attachCost, &ChildFigures::frameMs);
    double own = Median(s.attach[COND_TARNPOINT], &ChildFigures::ownWindowsMs);
    printf("\nattach cost (frame, Tarnpoint - null hook, paired by round): %.3f ms;\n"
           "its own windows: %.3f ms; excess %.3f ms (target <= 5)\n",
           attach, own, attach - own);
    printf("idle layouts in %d ms after the attach: most %.0f, median %.0f (must be 0)\n",
           BENCH_IDLE_MS, Max(s.attach[COND_TARNPOINT], &ChildFigures::idleLayouts),
           Median(s.attach[COND_TARNPOINT], &ChildFigures::idleLayouts));
    DestroyWindow(d.window);
    return 0;
}

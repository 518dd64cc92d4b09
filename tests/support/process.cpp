/*
 * Other programs a test starts: the host program, the browser stand-ins,
 * the settings program, Wine's own programs. Each is a process of its own,
 * ended by the test that started it, politely first and by force when it
 * does not go in time; every wait pumps this thread's messages and ends
 * after a time-out. Under Wine CreateProcess now and then fails at once
 * with an internal error while the server is busy starting or ending other
 * processes: the system refused the start, the program was never reached.
 * A start is tried a few times, each refusal is said in the test's output
 * with its error and what the machine was doing then (its load, the memory
 * left, the limit of processes), and a start that still fails reports its
 * error.
 */
#include "support.h"
#include <cstdio>
#include <gtest/gtest.h>

namespace tpt {

/* The line of a file of the machine under Wine's Z: drive that begins with
 * prefix (the first line for ""), or "" where there is none (on Windows, or
 * where the file is missing). */
static std::string MachineLine(const char *path, const char *prefix)
{
    std::string all = ReadFile(path);
    size_t at = all.find(prefix);
    if (at == std::string::npos)
        return "";
    return all.substr(at, all.find('\n', at) - at);
}

/* What the machine was doing when a start was refused: the load and the
 * count of tasks, the memory left and the limit of processes, where Wine
 * shows them. A refusal under load is told apart from one of another cause
 * by these. */
static void SayMachineState()
{
    printf("note: the machine then: load and tasks \"%s\"; \"%s\"; \"%s\"\n",
           MachineLine("Z:\\proc\\loadavg", "").c_str(),
           MachineLine("Z:\\proc\\meminfo", "MemAvailable").c_str(),
           MachineLine("Z:\\proc\\self\\limits", "Max processes").c_str());
}

static BOOL StartWithFlags(const char *application, char *commandLine, BOOL inheritHandles,
                           DWORD flags, const char *directory, STARTUPINFOA *startup,
                           PROCESS_INFORMATION *info)
{
    const int kTries = 4;
    for (int attempt = 1;; attempt++) {
        if (CreateProcessA(application, commandLine, nullptr, nullptr, inheritHandles, flags,
                           nullptr, directory, startup, info))
            return TRUE;
        DWORD error = GetLastError();
        printf("note: the system refused to start %s (CreateProcess error %lu); %s (%d of %d)\n",
               commandLine, (unsigned long)error,
               attempt == kTries ? "no more tries" : "trying again", attempt, kTries);
        SayMachineState();
        fflush(stdout);
        if (attempt == kTries) {
            SetLastError(error);
            return FALSE;
        }
        PumpUntil([] { return false; }, 250);
        SetLastError(error);
    }
}

BOOL StartProcess(const char *application, char *commandLine, BOOL inheritHandles,
                  const char *directory, STARTUPINFOA *startup, PROCESS_INFORMATION *info)
{
    return StartWithFlags(application, commandLine, inheritHandles, 0, directory, startup, info);
}

std::string BinDir()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of('\\') + 1);
}

/* A built program's name lies in BinDir(); a path with a folder is kept. */
static std::string PathOf(const std::string &program)
{
    return program.find_first_of("\\:") == std::string::npos ? BinDir() + program : program;
}

/* The program's path, quoted, and its arguments. */
static std::string CommandLineOf(const std::string &path, const std::string &arguments)
{
    return "\"" + path + "\"" + (arguments.empty() ? "" : " " + arguments);
}

Process::~Process()
{
    Kill();
}

bool Process::Start(const std::string &program, const std::string &arguments,
                    const char *desktop)
{
    Kill();
    std::string path = PathOf(program);
    std::string command = CommandLineOf(path, arguments);
    std::string desktopName = desktop ? desktop : "";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop ? &desktopName[0] : nullptr;
    if (!StartProcess(path.c_str(), &command[0], FALSE, BinDir().c_str(), &startup, &info_)) {
        ADD_FAILURE() << "could not start " << command << " (error " << GetLastError() << ")";
        info_ = {};
        return false;
    }
    /* A program that ends at once (a second host) is never idle. */
    WaitForInputIdle(info_.hProcess, kProcessWaitMs);
    return true;
}

bool Process::StartSuspended(const std::string &program, const std::string &arguments)
{
    Kill();
    std::string path = PathOf(program);
    std::string command = CommandLineOf(path, arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!StartWithFlags(path.c_str(), &command[0], FALSE, CREATE_SUSPENDED, BinDir().c_str(),
                        &startup, &info_)) {
        ADD_FAILURE() << "could not start " << command << " suspended (error " << GetLastError()
                      << ")";
        info_ = {};
        return false;
    }
    return true;
}

void Process::Resume()
{
    if (info_.hThread)
        ResumeThread(info_.hThread);
}

bool Process::Running() const
{
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(DWORD timeoutMs, DWORD *exitCode)
{
    if (!info_.hProcess)
        return false;
    bool ended = PumpUntil([this] { return !Running(); }, timeoutMs);
    if (ended && exitCode)
        GetExitCodeProcess(info_.hProcess, exitCode);
    return ended;
}

void Process::End(HWND closeWindow)
{
    if (!info_.hProcess)
        return;
    if (Running() && closeWindow && IsWindow(closeWindow)) {
        PostMessageA(closeWindow, WM_CLOSE, 0, 0);
        WaitForExit(kPoliteEndMs, nullptr);
    }
    Kill();
}

void Process::Kill()
{
    if (!info_.hProcess)
        return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 255);
        WaitForSingleObject(info_.hProcess, kProcessWaitMs);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = {};
}

bool RunAndCapture(const std::string &commandLine, DWORD *exitCode, std::string *output,
                   DWORD timeoutMs)
{
    static int serial;
    std::string path = ScratchDir() + "output-" + std::to_string(++serial) + ".txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << path;
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    /* Nothing to read: CI runs the tests with no standard input at all. */
    startup.hStdInput = nullptr;
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION info = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    BOOL started = StartProcess(nullptr, line.data(), TRUE, BinDir().c_str(), &startup, &info);
    CloseHandle(file);
    if (!started) {
        ADD_FAILURE() << "could not start " << commandLine << " (error " << GetLastError()
                      << ")";
        return false;
    }
    bool ended = WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    GetExitCodeProcess(info.hProcess, exitCode);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    *output = ReadFile(path);
    if (!ended)
        ADD_FAILURE() << commandLine << " did not end within " << timeoutMs << " ms";
    return ended;
}

} // namespace tpt

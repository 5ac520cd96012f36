#pragma once
// torix-cli run as a child process: its exit status, what it wrote to standard output and
// error, and the most memory it held (wait4's ru_maxrss).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct Outcome {
    int status = -1;
    std::string out, err;  // on a terminal both are in `out`
    long maxRssKb = 0;     // the most memory the program held
};

inline std::vector<char*> Argv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

inline std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

inline int Status(pid_t pid, long* maxRssKb = nullptr)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (maxRssKb != nullptr)
        *maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Standard output and error to pipes; `inChild()` runs in the child before the program
// starts, `whileRunning(pid)` before the output is read.
template <class WhileRunning, class InChild>
Outcome RunPiped(std::vector<std::string> args, WhileRunning whileRunning, InChild inChild)
{
    args.insert(args.begin(), TORIX_CLI);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        inChild();
        execv(args[0].c_str(), Argv(args).data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    whileRunning(pid);
    Outcome o;
    o.out = ReadAll(out[0]);
    o.err = ReadAll(err[0]);
    close(out[0]);
    close(err[0]);
    o.status = Status(pid, &o.maxRssKb);
    return o;
}

template <class WhileRunning>
Outcome RunPiped(std::vector<std::string> args, WhileRunning whileRunning)
{
    return RunPiped(std::move(args), whileRunning, [] {});
}

inline Outcome RunPiped(std::vector<std::string> args)
{
    return RunPiped(std::move(args), [](pid_t) {});
}

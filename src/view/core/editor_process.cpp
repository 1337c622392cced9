/*
 * Starts other programs through posix_spawnp, either left running or run to their end with their
 * standard output collected. Both ways go through Spawn, with standard input opened on /dev/null.
 * A pid of 0 means that nothing was started. A program left running is polled with ProgramEnded,
 * which also reaps it.
 */
#include "view/core/editor_process.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers borrow the strings in args, which must stay alive and unchanged until the spawn is
// done. The closing null marks the end of the array.
std::vector<char*> Argv(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// glibc's posix_spawnp reports a program that cannot be executed as its own error, so a
// missing editor is told at once rather than as a child that ends.
int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions)
{
    if (args.empty() || args[0].empty())
        return 0;
    std::vector<char*> argv = Argv(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return 0;
    return static_cast<int>(pid);
}

} // namespace

int StartProgram(const std::vector<std::string>& argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The editor reads nothing from the program's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int pid = Spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool ProgramEnded(int pid)
{
    // waitpid takes 0 and negative values as groups of children or any child, so they must not
    // reach it.
    if (pid <= 0)
        return true;
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // The call that first sees the end also reaps the child; later calls get ECHILD and still
    // answer true.
    return r == pid || (r < 0 && errno == ECHILD);
}

bool RunProgramForOutput(const std::vector<std::string>& argv, std::string& output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int pid = Spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or the read loop would never see end of file. Reading
    // comes before waitpid because a child blocked on a full pipe would not end.
    close(fds[1]);
    output.clear();
    if (pid > 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (pid <= 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

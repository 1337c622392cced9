/*
 * Starts a program straight from an argument vector and polls it until it ends, fails to be waited
 * for or outlives the time limit, then turns the outcome into a MailRunResult.
 */
#include "platform/mail/mail_process.h"

#include <cerrno>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

MailRunResult RunMailCommand(const std::vector<std::string>& argv, const std::function<void()>& idle, int timeoutMs)
{
    if (argv.empty())
        return MAIL_NO_PROGRAM;
    // The array borrows the characters of argv's strings, so argv must stay unchanged during the
    // call; the null pointer added last marks the end of the arguments.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return MAIL_NO_PROGRAM;

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the child runs, so the loop goes on to the
        // idle call.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return MAIL_HANDED_OVER;
            // posix_spawnp reports a missing program through the child's status 127.
            return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? MAIL_NO_PROGRAM : MAIL_REFUSED;
        }
        if (done < 0 && errno != EINTR)
            return MAIL_HANDED_OVER;
        // Checked after waitpid, so a command that has already ended is reported by its status.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return MAIL_HANDED_OVER;
        if (idle)
            idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Runs the mail hand-over command: started from its argument vector (no shell), waited for
// while the caller keeps its windows alive. No window code: the caller's idle routine runs
// between the checks.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum MailRunResult : int {
    MAIL_HANDED_OVER = 0,  // the command ended with success, or still runs (the mail program itself)
    MAIL_NO_PROGRAM = 1,   // the program could not be started
    MAIL_REFUSED = 2,      // it ended with a failure status
};

// idle is called every few milliseconds while the command runs; after timeoutMs the command
// is taken to be the mail program itself, left running and counted as handed over.
MailRunResult RunMailCommand(const std::vector<std::string>& argv, const std::function<void()>& idle,
                             int timeoutMs = 20000);

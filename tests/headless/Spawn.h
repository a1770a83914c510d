/*
 * Starts a child process with its output sent to files, then polls it without blocking until it
 * ends or a deadline passes. The constructor spawns, a test may wait for a file and signal the
 * child through its pid, and Wait collects the exit code and both outputs. The process id is the
 * shared state: it is positive while a child remains to be reaped and -1 otherwise, which tells
 * the destructor whether there is anything to kill.
 */
#pragma once
// Runs the pizzastore executable from a test: arguments, extra environment,
// standard output and error kept in files, and an optional signal once a
// file appears.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/Files.h"

extern char** environ;

namespace headless_test {

struct Spawned {
    // Stays -1 when the child could not be started or was killed at the deadline, so it can't be
    // mistaken for an exit code.
    int code = -1;  // exit code; 128 + N when signal N ended it
    std::string out, err;
    std::string FirstErrLine() const { return err.substr(0, err.find('\n')); }
};

class Process {
  public:
    // Starts `exe args...` with `env` ("NAME=value") added to ours; output
    // goes to files under `dir`.
    Process(const std::string& exe, const std::vector<std::string>& args,
            const std::filesystem::path& dir, const std::vector<std::string>& env = {})
        : outFile_(dir / ("out." + std::to_string(++count_))),
          errFile_(dir / ("err." + std::to_string(count_))) {
        // These strings own the text that the pointer array below refers to, so the vector must
        // not change once the pointers are taken. The executable itself is argument 0.
        std::vector<std::string> argv{exe};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> a;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        std::vector<std::string> envs = env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool overridden = false;
            // The "=" is part of the match, so an override of TMP leaves TMPDIR alone. An
            // overridden name is dropped from the inherited set, which keeps it from appearing
            // twice.
            for (const std::string& o : env) overridden |= o.rfind(name + "=", 0) == 0;
            if (!overridden) envs.push_back(entry);
        }
        std::vector<char*> e;
        for (auto& s : envs) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ > 0) {
            // SIGKILL can't be ignored, so the blocking waitpid after it returns and no zombie is
            // left when a test stops early.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    // Whether `file` holds a whole snapshot within `seconds` while the
    // process still runs.
    bool WaitForFile(const std::filesystem::path& file, double seconds) const {
        const auto until = Deadline(seconds);
        while (std::chrono::steady_clock::now() < until) {
            const std::string text = testing_support::ReadAll(file);
            // A snapshot ends with a closing brace and a newline, so a file caught half written
            // doesn't pass.
            if (text.size() > 2 && text.ends_with("}\n")) return true;
            if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits up to `seconds` for the end (then kills it: code -1).
    Spawned Wait(double seconds = 300) {
        Spawned r;
        const auto until = Deadline(seconds);
        int status = 0;
        while (pid_ > 0) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                // Follows the shell's convention: an end by SIGTERM, signal 15, gives 143.
                r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                // Clears the id once the child is reaped, as the system may give the number to
                // another process that the destructor would then kill.
                pid_ = -1;
                break;
            }
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        r.out = testing_support::ReadAll(outFile_);
        r.err = testing_support::ReadAll(errFile_);
        return r;
    }

  private:
    // Uses the steady clock, so a change of the system time can't shorten or stretch a wait.
    static std::chrono::steady_clock::time_point Deadline(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    static inline int count_ = 0;
    // The order of these two matters: the first initializer raises count_ and the second reads it,
    // so a run's files share a number.
    std::filesystem::path outFile_, errFile_;
    pid_t pid_ = -1;
};

inline Spawned RunGame(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       const std::vector<std::string>& env = {}) {
    return Process(PIZZASTORE_EXE, args, dir, env).Wait();
}

}  // namespace headless_test

#pragma once
// An Xvfb server of the test's own, for tests that run the game in a window.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// A window opened inside the test's own process leaves allocations of the
// window system's libraries (the display connection, the GL driver) for the
// process's life, which the leak checker of the sanitizer build reports as
// the test's. Tests that draw in their own process run in the normal build;
// under the sanitizer the game's window runs stay, in processes of their own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLeakCheckedBuild = true;
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif
#define SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK() \
    if (kLeakCheckedBuild) GTEST_SKIP() << "a window in the test's process: drawn in the normal build"


// It picks a free display number itself
// and writes it to a pipe (-displayfd), so runs side by side never meet.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                                         "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            error_ = "Xvfb cannot be started: " + std::string(std::strerror(rc));
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) error_ = "Xvfb gave no display number";
        else name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // empty when there is none
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string name_, error_;
};


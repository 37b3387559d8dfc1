#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t StartGame(const std::string& runtimeDir) {
    std::string exe = std::string(ORX_DIST_DIR) + "/mahjong/orxgame";
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("ORX_HEADLESS", "1", 1);
    char* argv[] = {exe.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits up to the limit; returns the exit status or -1 if still running.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

} // namespace

TEST(SingleInstance, SecondStartStepsAsideWithinASecond) {
    TempFolder runtime;
    pid_t first = StartGame(runtime.Str());
    ASSERT_GT(first, 0);
    // The first start is ready once its socket exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(runtime.Path() /
                                                        ("ORX_MAHJONG_GAME-" + std::to_string(getuid()) + ".sock"));
         ++i)
        std::this_thread::sleep_for(10ms);

    pid_t second = StartGame(runtime.Str());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitFor(second, 1000ms), 0);
    EXPECT_EQ(WaitFor(first, 200ms), -1) << "the first game keeps running";

    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 5000ms), 1) << "a terminated game quits normally";
}

#include "application/GameApplication.h"
#include "platform/OperatingSystem.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t StartGame(const std::string& runtimeDir, const std::string& dataDir) {
    std::string exe = std::string(ORX_DIST_DIR) + "/mahjong/orxgame";
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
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

// A window that only counts the requests to come to the front.
class CRaiseCountingSystem : public ORX::IOperatingSystem {
public:
    explicit CRaiseCountingSystem(int& raises) : m_raises(raises) {}
    bool CreateMainWindow() override { return true; }
    bool PumpMessage() override { return false; }
    bool WaitMessage(int) override { return false; }
    bool SetTitle(const std::u16string&) override { return true; }
    void SetWindowMode(bool) override {}
    bool HasWindowedSize() override { return true; }
    bool IsForeground() override { return true; }
    bool PickWindowedSize(float&, float&) override { return true; }
    bool FitsDesktop(float, float) override { return true; }
    void RaiseWindow() override { ++m_raises; }
    std::unique_ptr<ORX::IRenderDevice> CreateRenderDevice() override {
        return std::make_unique<ORX::CHeadlessRenderDevice>();
    }

private:
    int& m_raises;
};

} // namespace

TEST(SingleInstance, SecondStartRaisesTheRunningWindowOnce) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    TempFolder resources;
    resources.Write("xml/config.xml", "<elements/>");
    int raises = 0;
    ORX::CGameApplication app;
    app.Screen().resourceRoot = resources.Str() + "/";
    app.SetOperatingSystem(std::make_unique<CRaiseCountingSystem>(raises));
    app.Init();
    ORX::CSingleInstance running("ORX_RAISE_TEST");
    ASSERT_TRUE(running.Acquire());
    app.SetSingleInstance(&running);

    ORX::CSingleInstance second("ORX_RAISE_TEST");
    EXPECT_FALSE(second.Acquire()) << "the second start steps aside";
    app.RunIteration();
    EXPECT_EQ(raises, 1) << "the running game comes to the front";
    app.RunIteration();
    EXPECT_EQ(raises, 1) << "one request, one raise";
    app.SetSingleInstance(nullptr);
}

TEST(SingleInstance, SecondStartStepsAsideWithinASecond) {
    TempFolder runtime;
    TempFolder data;
    pid_t first = StartGame(runtime.Str(), data.Str());
    ASSERT_GT(first, 0);
    // The first start is ready once its socket exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(runtime.Path() /
                                                        ("ORX_MAHJONG_GAME-" + std::to_string(getuid()) + ".sock"));
         ++i)
        std::this_thread::sleep_for(10ms);

    pid_t second = StartGame(runtime.Str(), data.Str());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitFor(second, 1000ms), 0);
    EXPECT_EQ(WaitFor(first, 200ms), -1) << "the first game keeps running";

    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 5000ms), 1) << "a terminated game quits normally";
}

// A runtime folder path longer than any socket path: the runtime lock is skipped.
std::string TooLongRuntimeFolder(const TempFolder& base) {
    std::filesystem::path folder = base.Path() / std::string(120, 'r');
    std::filesystem::create_directories(folder);
    return folder.string();
}

TEST(SingleInstance, SecondCopyOnOneSaveFolderIsRefusedWhenTheRuntimeFolderIsTooLong) {
    TempFolder base, saves;
    setenv("XDG_RUNTIME_DIR", TooLongRuntimeFolder(base).c_str(), 1);
    auto running = std::make_unique<ORX::CSingleInstance>("ORX_FOLDER_TEST");
    ASSERT_TRUE(running->Acquire());
    ASSERT_TRUE(running->AcquireFolder(saves.Str() + "/"));

    ORX::CSingleInstance second("ORX_FOLDER_TEST");
    ASSERT_TRUE(second.Acquire()) << "no runtime lock is possible here";
    EXPECT_FALSE(second.AcquireFolder(saves.Str() + "/")) << "the save folder is taken";

    running.reset();
    ORX::CSingleInstance next("ORX_FOLDER_TEST");
    EXPECT_TRUE(next.AcquireFolder(saves.Str())) << "an ended copy frees its save folder";
}

TEST(SingleInstance, SecondCopyOnOneSaveFolderIsRefusedWithoutRuntimeFolder) {
    TempFolder saves, firstTemp, secondTemp;
    unsetenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the lock goes to the temp folder, which two starts may not share.
    setenv("TMPDIR", firstTemp.Str().c_str(), 1);
    ORX::CSingleInstance running("ORX_FOLDER_TEST");
    ASSERT_TRUE(running.Acquire());
    ASSERT_TRUE(running.AcquireFolder(saves.Str()));

    setenv("TMPDIR", secondTemp.Str().c_str(), 1);
    ORX::CSingleInstance second("ORX_FOLDER_TEST");
    ASSERT_TRUE(second.Acquire());
    EXPECT_FALSE(second.AcquireFolder(saves.Str()));
    unsetenv("TMPDIR");
}

TEST(SingleInstance, SecondCopyWithAnotherRuntimeFolderRaisesTheCopyHoldingTheSaves) {
    TempFolder firstRuntime, secondRuntime, saves;
    setenv("XDG_RUNTIME_DIR", firstRuntime.Str().c_str(), 1);
    ORX::CSingleInstance running("ORX_FOLDER_TEST");
    ASSERT_TRUE(running.Acquire());
    ASSERT_TRUE(running.AcquireFolder(saves.Str()));

    setenv("XDG_RUNTIME_DIR", secondRuntime.Str().c_str(), 1);
    ORX::CSingleInstance second("ORX_FOLDER_TEST");
    ASSERT_TRUE(second.Acquire());
    EXPECT_FALSE(second.AcquireFolder(saves.Str()));
    EXPECT_TRUE(running.PollRaiseRequest()) << "the copy holding the saves comes to the front";
    EXPECT_FALSE(second.PollRaiseRequest());
}

TEST(SingleInstance, GameStartedWithAnotherRuntimeFolderStepsAsideFromItsSaveFolder) {
    TempFolder firstRuntime, secondRuntime, data;
    pid_t first = StartGame(firstRuntime.Str(), data.Str());
    ASSERT_GT(first, 0);
    for (int i = 0; i < 500 && !std::filesystem::exists(firstRuntime.Path() /
                                                        ("ORX_MAHJONG_GAME-" + std::to_string(getuid()) + ".sock"));
         ++i)
        std::this_thread::sleep_for(10ms);

    pid_t second = StartGame(secondRuntime.Str(), data.Str());
    ASSERT_GT(second, 0);
    // A long limit: it only keeps a second copy that never ends from hanging the test.
    int secondExit = WaitFor(second, 10000ms);
    if (secondExit < 0)
        kill(second, SIGKILL), waitpid(second, nullptr, 0);
    EXPECT_EQ(secondExit, 0) << "the second copy steps aside";
    EXPECT_EQ(WaitFor(first, 200ms), -1) << "the first game keeps running";

    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 5000ms), 1);
}

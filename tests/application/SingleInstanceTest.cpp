#include "application/GameApplication.h"
#include "platform/OperatingSystem.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/TempFolder.h"
#include "support/WindowlessOs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t StartGame(const std::string& runtimeDir, const std::string& dataDir, std::string import = {}) {
    std::string exe = std::string(ORX_DIST_DIR) + "/mahjong/orxgame";
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
    setenv("ORX_HEADLESS", "1", 1);
    std::string option = "--import";
    char* plain[] = {exe.data(), nullptr};
    char* importing[] = {exe.data(), option.data(), import.data(), nullptr};
    char** argv = import.empty() ? plain : importing;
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
class CRaiseCountingSystem : public CWindowlessOs {
public:
    explicit CRaiseCountingSystem(int& raises) : m_raises(raises) {}
    bool WaitMessage(int) override { return false; }
    bool PickWindowedSize(float&, float&) override { return true; }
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

// A start's message sent by hand, as anything able to reach the socket could.
int ConnectTo(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : (close(fd), -1);
}

std::string SocketOf(const TempFolder& runtime, const std::string& name) {
    return (runtime.Path() / (name + "-" + std::to_string(getuid()) + ".sock")).string();
}

TEST(SingleInstance, SecondStartHandsOverOnlyAbsolutePathsItsMessageEnds) {
    TempFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    ORX::CSingleInstance running("ORX_HANDOVER_TEST");
    ASSERT_TRUE(running.Acquire());

    ORX::CSingleInstance second("ORX_HANDOVER_TEST");
    second.HandOver({"/home/pat/temple.layout", "relative.non", "/with\nnewline.non", "/" + std::string(5000, 'x')});
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.HandedOver());
    ORX::CSingleInstance::SRequests got = running.PollRequests();
    EXPECT_TRUE(got.raise);
    EXPECT_EQ(got.files, std::vector<std::string>{"/home/pat/temple.layout"});

    // What the receiver itself refuses: lines that are not a whole, valid import.
    struct SCase {
        std::string message;
        std::vector<std::string> files;
    };
    const std::string tooLong = "import /" + std::string(ORX::CSingleInstance::kMaxPath, 'y') + "\n";
    const SCase cases[] = {
        {"raise\nimport /a.xml\nimport b.xml\nimport /c\x01.xml\nopen /d.xml\nimport /e.non", {"/a.xml"}},
        {"raise\n" + tooLong + "import /f.non\n", {"/f.non"}},
        {"raise\n" + std::string(200000, 'z') + "\nimport /g.non\n", {}},
        {"import /h.non\nimport /h.non\n", {"/h.non", "/h.non"}},
    };
    for (const SCase& test : cases) {
        int fd = ConnectTo(SocketOf(runtime, "ORX_HANDOVER_TEST"));
        ASSERT_GE(fd, 0);
        std::atomic<bool> written{false};
        std::thread writer([fd, &test, &written] {
            for (std::size_t done = 0; done < test.message.size();) {
                ssize_t sent = send(fd, test.message.data() + done, test.message.size() - done, MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                done += std::size_t(sent);
            }
            written = true;
        });
        // The message is taken only once the sender has closed: until then it may be cut off.
        std::vector<std::string> files;
        bool raised = false;
        while (!written) {
            got = running.PollRequests();
            raised = raised || got.raise;
            EXPECT_TRUE(got.files.empty());
            std::this_thread::sleep_for(1ms);
        }
        writer.join();
        close(fd);
        // A quick sender may be done before the first poll: the raise can come after the close.
        for (int i = 0; i < 200 && (files.empty() || !raised); ++i) {
            got = running.PollRequests();
            raised = raised || got.raise;
            files.insert(files.end(), got.files.begin(), got.files.end());
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(files, test.files) << test.message.substr(0, 60);
    }
}

TEST(SingleInstance, SecondStartWithImportHasTheRunningGameImportIt) {
    TempFolder runtime;
    TempFolder data;
    pid_t first = StartGame(runtime.Str(), data.Str());
    ASSERT_GT(first, 0);
    for (int i = 0; i < 500 && !std::filesystem::exists(SocketOf(runtime, "ORX_MAHJONG_GAME")); ++i)
        std::this_thread::sleep_for(10ms);

    const std::string layout = std::string(ORX_IMPORT_FIXTURES) + "/mahjong/temple.layout";
    pid_t second = StartGame(runtime.Str(), data.Str(), layout);
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitFor(second, 10000ms), 0) << "the second copy steps aside";
    // The running game writes its My levels once it has the file.
    const std::filesystem::path index = data.Path() / "Orxen Games" / "Jade Mahjong" / "my_levels" / "index.xml";
    std::string text;
    for (int i = 0; i < 1000 && text.find("temple.layout") == std::string::npos; ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(index);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(text.find("temple.layout"), std::string::npos) << "the running game imported the file";
    EXPECT_EQ(WaitFor(first, 200ms), -1) << "the first game keeps running";

    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 5000ms), 1);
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
    EXPECT_TRUE(running.PollRequests().raise) << "the copy holding the saves comes to the front";
    EXPECT_FALSE(second.PollRequests().raise);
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

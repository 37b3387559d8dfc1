#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ORX {

// Linux forms of the system services the engine needs.

std::string ExecutablePath();        // from /proc/self/exe
std::string ExecutableFolder();      // without a trailing slash
std::string ApplicationDataFolder(); // $XDG_DATA_HOME, else ~/.local/share
std::string RuntimeFolder();         // $XDG_RUNTIME_DIR, else the temp folder

// Opens a link with the desktop's handler (xdg-open), passed as one argument, no shell.
bool OpenLink(const std::string& link);

// Large blocks (decoded images, sound, the renderer's textures) go back to the system when
// freed; otherwise the heap keeps the high-water mark of loading as private memory.
void ReturnFreedMemoryToSystem();

// Resident set size of this process in bytes, for the debug overlay.
long long ProcessMemoryBytes();

// Keeps one game running per user: the first start holds a lock for its whole run and
// listens on a local socket; a second start asks it to raise its window, hands over the files
// it was given to import and steps aside.
class CSingleInstance {
public:
    // What other starts asked of this one since the last poll.
    struct SRequests {
        bool raise = false;
        std::vector<std::string> files; // absolute paths, to be taken as if dropped on the window
    };
    // The longest path that is handed over, and how many per start.
    static constexpr std::size_t kMaxPath = 4095;
    static constexpr std::size_t kMaxFiles = 32;
    // An absolute path without control characters and at most kMaxPath bytes: the only thing
    // a running copy takes from the socket.
    static bool IsHandOverPath(const std::string& path);

    explicit CSingleInstance(const std::string& name);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Files to give the running copy when this start steps aside (set before Acquire).
    void HandOver(std::vector<std::string> files) {
        m_handOver = std::move(files);
        m_handedOver = m_handOver.empty();
    }
    // False when files were to be handed over and no running copy took the message.
    bool HandedOver() const { return m_handedOver; }

    // True when this process is the only instance. When false, the running one was asked
    // to come to the front.
    bool Acquire();

    // A second guard: the runtime lock is missing or not shared when XDG_RUNTIME_DIR is unset,
    // too long for a socket or differs between starts, and two copies on one save folder lose
    // each other's saves. True when this process holds the folder for its run; when false, the
    // copy holding it was asked to come to the front.
    bool AcquireFolder(const std::string& folder);

    // Called from the main loop: each start's request once, its files once its message is whole.
    SRequests PollRequests();

private:
    struct SPending {
        int fd = -1;
        std::string bytes;
    };
    void Send(const std::string& socketPath);
    void ReadPending(SRequests& requests);

    std::vector<std::string> m_handOver;
    bool m_handedOver = true;
    std::vector<SPending> m_pending; // accepted starts whose message has not ended yet
    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_folderLockFd = -1;
};

} // namespace ORX

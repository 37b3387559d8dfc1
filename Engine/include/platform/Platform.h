#pragma once

#include <functional>
#include <string>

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
// listens on a local socket; a second start asks it to raise its window and steps aside.
class CSingleInstance {
public:
    explicit CSingleInstance(const std::string& name);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this process is the only instance. When false, the running one was asked
    // to come to the front.
    bool Acquire();

    // A second guard: the runtime lock is missing or not shared when XDG_RUNTIME_DIR is unset,
    // too long for a socket or differs between starts, and two copies on one save folder lose
    // each other's saves. True when this process holds the folder for its run; when false, the
    // copy holding it was asked to come to the front.
    bool AcquireFolder(const std::string& folder);

    // Called from the main loop; true once for each request another start sent.
    bool PollRaiseRequest();

private:
    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_folderLockFd = -1;
};

} // namespace ORX

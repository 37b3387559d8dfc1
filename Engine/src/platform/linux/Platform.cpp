#include "platform/Platform.h"

#include "core/Log.h"

#include <malloc.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

extern char** environ;

namespace ORX {

std::string ExecutablePath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

std::string ExecutableFolder() { return std::filesystem::path(ExecutablePath()).parent_path().string(); }

std::string ApplicationDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return runtime;
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec).string();
}

bool OpenLink(const std::string& link) {
    if (link.empty())
        return false;
    char program[] = "xdg-open";
    std::string argument = link;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    return posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0;
}

void ReturnFreedMemoryToSystem() {
    // A fixed threshold: glibc would otherwise raise it after each large free, until freed
    // images stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

long long ProcessMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

namespace {

// The connection itself is the request; a copy that does not listen is left alone.
void SendRaiseRequest(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const char request[] = "raise\n";
        [[maybe_unused]] ssize_t sent = write(fd, request, sizeof request - 1);
    }
    close(fd);
}

} // namespace

CSingleInstance::CSingleInstance(const std::string& name) {
    // One per user: the lock and socket carry the user id when they live in a shared temp folder.
    std::string folder = RuntimeFolder();
    std::string base = folder + "/" + name + "-" + std::to_string(getuid());
    m_lockPath = base + ".lock";
    m_socketPath = base + ".sock";
}

CSingleInstance::~CSingleInstance() {
    if (m_listenFd >= 0) {
        close(m_listenFd);
        unlink(m_socketPath.c_str());
    }
    if (m_lockFd >= 0)
        close(m_lockFd);
    if (m_folderLockFd >= 0)
        close(m_folderLockFd);
}

bool CSingleInstance::Acquire() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_socketPath.size() >= sizeof address.sun_path)
        return true; // cannot make a socket this long; run without the hand-over
    std::memcpy(address.sun_path, m_socketPath.c_str(), m_socketPath.size() + 1);

    m_lockFd = open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0)
        return true; // no lock possible: better two games than none
    if (flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        close(m_lockFd);
        m_lockFd = -1;
        SendRaiseRequest(m_socketPath);
        return false;
    }
    // We hold the lock, so any socket file left behind belongs to a run that died.
    unlink(m_socketPath.c_str());
    m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenFd >= 0 &&
        (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listenFd, 4) != 0)) {
        Log().Error("Cannot listen for other starts at " + m_socketPath + ": " + std::strerror(errno));
        close(m_listenFd);
        m_listenFd = -1;
    }
    return true;
}

bool CSingleInstance::AcquireFolder(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += "instance.lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (fd >= 0 && error == EWOULDBLOCK) {
            // The holder wrote where it listens, since our runtime socket may not be its.
            char text[sizeof(sockaddr_un::sun_path) + 1] = {};
            ssize_t got = pread(fd, text, sizeof text - 1, 0);
            close(fd);
            // Only a whole line: the holder may be writing it right now.
            std::string socketPath = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
            if (!socketPath.empty() && socketPath.back() == '\n') {
                socketPath.pop_back();
                SendRaiseRequest(socketPath);
            }
            return false;
        }
        if (fd >= 0)
            close(fd);
        Log().Error("Cannot lock the save folder with " + path + ": " + std::strerror(error));
        return true; // no lock possible: better two games than none
    }
    m_folderLockFd = fd;
    const std::string line = m_listenFd >= 0 ? m_socketPath + "\n" : std::string();
    if (ftruncate(fd, 0) != 0 ||
        (!line.empty() && pwrite(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())))
        Log().Error("Cannot note the raise socket in " + path + ": " + std::strerror(errno));
    return true;
}

bool CSingleInstance::PollRaiseRequest() {
    if (m_listenFd < 0)
        return false;
    int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return false;
    close(client); // the connection itself is the request; nothing it sends is trusted
    return true;
}

} // namespace ORX

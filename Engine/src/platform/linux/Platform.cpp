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

// The message: "raise", then one "import PATH" line per file; the connection is the raise.
constexpr const char* kRaiseLine = "raise\n";
constexpr const char* kImportPrefix = "import ";
constexpr std::size_t kMaxMessage = 6 + CSingleInstance::kMaxFiles * (7 + CSingleInstance::kMaxPath + 1);
constexpr std::size_t kMaxPending = 8;

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // No SIGPIPE when the running copy has had enough and closed.
        const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += std::size_t(sent);
    }
    return true;
}

// Only a start of the same user may hand over files (the socket may sit in a shared temp folder).
bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

} // namespace

bool CSingleInstance::IsHandOverPath(const std::string& path) {
    if (path.empty() || path.size() > kMaxPath || path.front() != '/')
        return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

// A copy that does not listen is left alone.
void CSingleInstance::Send(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string message = kRaiseLine;
        std::size_t files = 0;
        for (const std::string& path : m_handOver) {
            if (!IsHandOverPath(path) || files == kMaxFiles) {
                Log().Error("Not handed to the running copy: " + path.substr(0, 200));
                continue;
            }
            message += kImportPrefix + path + "\n";
            ++files;
        }
        m_handedOver = WriteAll(fd, message) || m_handedOver;
    }
    close(fd);
}

CSingleInstance::CSingleInstance(const std::string& name) {
    // One per user: the lock and socket carry the user id when they live in a shared temp folder.
    std::string folder = RuntimeFolder();
    std::string base = folder + "/" + name + "-" + std::to_string(getuid());
    m_lockPath = base + ".lock";
    m_socketPath = base + ".sock";
}

CSingleInstance::~CSingleInstance() {
    for (const SPending& pending : m_pending)
        close(pending.fd);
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
        Send(m_socketPath);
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
                Send(socketPath);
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

CSingleInstance::SRequests CSingleInstance::PollRequests() {
    SRequests requests;
    if (m_listenFd < 0)
        return requests;
    for (int client; (client = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        if (!SameUser(client)) {
            close(client);
            continue;
        }
        requests.raise = true; // the connection itself is the request, whatever follows
        if (m_pending.size() == kMaxPending) {
            close(m_pending.front().fd);
            m_pending.erase(m_pending.begin());
        }
        m_pending.push_back({client, {}});
    }
    if (!m_pending.empty())
        ReadPending(requests);
    return requests;
}

// Nothing waits here for a slow sender: a message is read as it comes and judged once whole.
void CSingleInstance::ReadPending(SRequests& requests) {
    for (std::size_t i = 0; i < m_pending.size();) {
        SPending& pending = m_pending[i];
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pending.fd, buffer, sizeof buffer)) > 0 && pending.bytes.size() <= kMaxMessage)
            pending.bytes.append(buffer, std::size_t(got));
        const bool open = got < 0 && (errno == EAGAIN || errno == EINTR) && pending.bytes.size() <= kMaxMessage;
        if (open) {
            ++i;
            continue;
        }
        if (got == 0 && pending.bytes.size() <= kMaxMessage) {
            // Only whole lines count; anything but a valid import line is skipped.
            std::size_t start = 0;
            for (std::size_t end; (end = pending.bytes.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string line = pending.bytes.substr(start, end - start);
                if (line.rfind(kImportPrefix, 0) != 0)
                    continue;
                const std::string path = line.substr(std::strlen(kImportPrefix));
                if (IsHandOverPath(path) && requests.files.size() < kMaxFiles)
                    requests.files.push_back(path);
                else
                    Log().Error("Another start handed over a file that is not taken: " + path.substr(0, 200));
            }
        } else {
            Log().Error("Another start's message was cut off or too long; its files are not taken");
        }
        close(pending.fd);
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
    }
}

} // namespace ORX

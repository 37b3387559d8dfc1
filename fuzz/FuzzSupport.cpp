/*
 * Keeps the table of fuzz targets by name, cuts one input into several file contents, and gives
 * readers a temporary folder on disk. A target is registered once and then looked up by name. The
 * folder object lives across inputs: Clear drops cached resources and old files, then Write puts
 * the new ones in place.
 */
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ORX::fuzz {
namespace {

// A function-local static is built on first use, so registration works even during static
// initialisation of other source files.
std::map<std::string, TargetFunction>& Targets() {
    static std::map<std::string, TargetFunction> targets;
    return targets;
}

} // namespace

bool RegisterTarget(const char* name, TargetFunction run) {
    // Registering a name again replaces the earlier function.
    Targets()[name] = run;
    return true;
}

TargetFunction FindTarget(const std::string& name) {
    auto found = Targets().find(name);
    return found == Targets().end() ? nullptr : found->second;
}

std::vector<std::string> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t maxParts) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view marker(kFileSeparator);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Stops one short of maxParts, so the last part keeps the rest, including further markers.
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = input.find(marker, start);
        if (at == std::string_view::npos)
            break;
        parts.emplace_back(input.substr(start, at - start));
        start = at + marker.size();
    }
    parts.emplace_back(input.substr(start));
    // Pads with empty strings, so callers can index every part: one marker with maxParts 3 gives
    // two parts and an empty third.
    parts.resize(maxParts);
    return parts;
}

CFuzzFolder::CFuzzFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orx-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        std::abort();
    m_root = pattern + "/";
    m_files = std::make_unique<CFileSystem>(m_root, m_editions);
    m_resources = std::make_unique<CResourcesManager>(*m_files);
}

CFuzzFolder::~CFuzzFolder() {
    // The manager was built on the file system, so it goes first.
    m_resources.reset();
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

void CFuzzFolder::Clear() {
    m_resources->Purge();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_root, ec))
        fs::remove_all(entry.path(), ec);
}

void CFuzzFolder::Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = fs::path(m_root) / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void SilenceLog() { Log().SetConsoleEnabled(false); }

} // namespace ORX::fuzz

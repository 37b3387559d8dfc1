#include "shell/MyLevels.h"

#include "core/Log.h"
#include "resources/FileSystem.h"
#include "shell/ProfileFiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct SStringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

int MyLevelsPack(int levelsCount, int levelsInPack) {
    return levelsInPack > 0 ? (std::max(levelsCount, 0) + levelsInPack - 1) / levelsInPack + 1 : 2;
}

CMyLevels::CMyLevels(ORX::IFileSystem& files, std::string saveFolder)
    : m_files(files), m_folder(std::move(saveFolder)) {}

std::string CMyLevels::LevelPath(int number) const { return Folder() + std::to_string(number) + ".xml"; }

void CMyLevels::Load() {
    m_levels.clear();
    const std::string index = Folder() + "index.xml";
    const std::optional<std::string> bytes = ReadAbsoluteFile(m_files, index);
    if (!bytes)
        return;
    pugi::xml_document document;
    if (!document.load_buffer(bytes->data(), bytes->size()) || !document.child("my_levels")) {
        const std::string aside = index + ".damaged";
        std::error_code ec;
        std::filesystem::rename(index, aside, ec);
        ORX::Log().Error("My levels: " + index + " is damaged; kept as " + aside + ", the list starts empty");
        return;
    }
    for (pugi::xml_node node : document.child("my_levels").children("level")) {
        SMyLevel level{node.attribute("title").value(), node.attribute("author").value(),
                       node.attribute("source").value()};
        for (int mode = 0; mode < 2; ++mode)
            level.stars[mode] = std::clamp(node.attribute(mode == 0 ? "stars_normal" : "stars_relaxed").as_int(), 0, 3);
        m_levels.push_back(level);
    }
}

bool CMyLevels::ReadLevel(int number, std::string& bytes) const {
    if (number < 1 || number > Count())
        return false;
    const std::optional<std::string> content = ReadAbsoluteFile(m_files, LevelPath(number));
    if (!content)
        return false;
    bytes = *content;
    return true;
}

bool CMyLevels::WriteIndex() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("my_levels");
    for (const SMyLevel& level : m_levels) {
        pugi::xml_node node = root.append_child("level");
        node.append_attribute("title") = level.title.c_str();
        node.append_attribute("author") = level.author.c_str();
        node.append_attribute("source") = level.source.c_str();
        node.append_attribute("stars_normal") = level.stars[0];
        node.append_attribute("stars_relaxed") = level.stars[1];
    }
    SStringWriter writer;
    document.save(writer);
    return m_files.WriteAbsolute(Folder() + "index.xml", writer.text.data(), writer.text.size());
}

bool CMyLevels::Add(const SImportedLevel& level, const std::string& source, int& number, std::string& reason) {
    for (int n = 1; n <= Count(); ++n) {
        std::string existing;
        if (ReadLevel(n, existing) && existing == level.levelFile) {
            reason = "is already in My levels (level " + std::to_string(n) + ")";
            return false;
        }
    }
    if (Count() >= kCapacity) {
        reason = "does not fit: My levels is full (" + std::to_string(kCapacity) + " levels)";
        return false;
    }
    m_files.CreateDir(m_folder);
    m_files.CreateDir(Folder());
    number = Count() + 1;
    if (!m_files.WriteAbsolute(LevelPath(number), level.levelFile.data(), level.levelFile.size())) {
        reason = "could not be stored in " + Folder();
        return false;
    }
    m_levels.push_back({level.title, level.author, source});
    if (!WriteIndex()) {
        m_levels.pop_back();
        reason = "could not be stored in " + Folder();
        return false;
    }
    return true;
}

void CMyLevels::SetStars(int number, int mode, int stars) {
    if (number < 1 || number > Count() || mode < 0 || mode > 1)
        return;
    int& best = m_levels[std::size_t(number - 1)].stars[mode];
    if (stars <= best)
        return;
    best = std::min(stars, 3);
    if (!WriteIndex())
        ORX::Log().Error("My levels: the result of level " + std::to_string(number) + " could not be saved");
}

int CMyLevels::TotalStars(int mode) const {
    int total = 0;
    for (const SMyLevel& level : m_levels)
        total += level.stars[std::clamp(mode, 0, 1)];
    return total;
}

SImportReport ImportIntoMyLevels(CMyLevels& store, const LevelImporter& importer, const std::string& path) {
    const std::string name = FileName(path);
    SImportReport report;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::optional<std::string> bytes;
    std::string reason;
    if (ec)
        reason = "cannot be read";
    else if (size > kImportMaxBytes)
        reason = "is " + std::to_string(size >> 20) + " MB, larger than any puzzle file";
    else if (!(bytes = ReadAbsoluteFile(store.Files(), path)))
        reason = "cannot be read";
    else if (bytes->empty())
        reason = "is empty";
    if (reason.empty()) {
        const SImportedLevel level = importer(name, *bytes);
        int number = 0;
        if (!level.ok)
            reason = level.reason;
        else if (store.Add(level, name, number, reason)) {
            report.accepted = true;
            report.message = name + ": \"" + level.title + "\" is level " + std::to_string(number) + " of My levels";
        }
    }
    if (!report.accepted)
        report.message = name + ": " + reason;
    if (report.accepted)
        ORX::Log().Info(report.message);
    else
        ORX::Log().Error(report.message);
    return report;
}

std::vector<SImportReport> ImportFolder(CMyLevels& store, const LevelImporter& importer) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(store.SaveFolder()) / "import";
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<SImportReport> reports;
    for (const fs::path& file : files) {
        reports.push_back(ImportIntoMyLevels(store, importer, file.string()));
        const fs::path into = folder / (reports.back().accepted ? "imported" : "refused");
        fs::create_directories(into, ec);
        fs::path target = into / file.filename();
        // A second file of the same name keeps the first one's copy.
        for (int n = 2; fs::exists(target, ec); ++n)
            target = into / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
        fs::rename(file, target, ec);
    }
    return reports;
}

std::vector<SImportReport>& ImportReportsToShow() {
    static std::vector<SImportReport> reports;
    return reports;
}

#include "mahjong/UserLevels.h"

#include "mahjong/LevelFile.h"
#include "mahjong/import/LayoutFormats.h"
#include "resources/FileSystem.h"

#include <fstream>
#include <sstream>

namespace {

std::function<std::string()>& FolderSource() {
    static std::function<std::string()> source;
    return source;
}

std::string Folder() { return FolderSource() ? FolderSource()() : std::string(); }

// "xml/levels/1/2.xml" -> "1/2.xml"
std::string RelativeName(int pack, int level) {
    const std::string path = LevelPath(pack, level);
    return path.substr(std::string("xml/levels/").size());
}

} // namespace

void SetUserLevelsFolder(std::function<std::string()> folder) { FolderSource() = std::move(folder); }

std::string UserLevelFile(int pack, int level) {
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + RelativeName(pack, level);
}

bool ReadUserLevel(int pack, int level, std::string& bytes) {
    const std::string path = UserLevelFile(pack, level);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

bool SaveUserLevel(ORX::IFileSystem& files, const CLevelData& level) {
    const std::string folder = Folder();
    if (folder.empty())
        return false;
    const std::string path = UserLevelFile(level.pack, level.level);
    files.CreateDir(folder);
    files.CreateDir(path.substr(0, path.rfind('/')));
    const std::string text = WriteLevel(level, {});
    return files.WriteAbsolute(path, text.data(), text.size());
}

std::string SaveUserLayout(ORX::IFileSystem& files, const CLevelData& level, const std::string& title) {
    const std::string folder = Folder();
    if (folder.empty())
        return {};
    std::string path = UserLevelFile(level.pack, level.level);
    path.replace(path.size() - 4, 4, ".layout");
    files.CreateDir(folder);
    files.CreateDir(path.substr(0, path.rfind('/')));
    const std::string text = WriteKmahjonggLayout(level, title);
    return files.WriteAbsolute(path, text.data(), text.size()) ? path : std::string();
}

namespace {
MyLevelReader& MyReader() {
    static MyLevelReader reader;
    return reader;
}
} // namespace

void SetMyLevelReader(MyLevelReader reader) { MyReader() = std::move(reader); }

bool ReadMyLevel(int pack, int level, std::string& bytes) { return MyReader() && MyReader()(pack, level, bytes); }

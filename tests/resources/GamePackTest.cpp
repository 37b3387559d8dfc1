// The game's own content, packed by orxpack, must be served byte for byte through the file system.

#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

int RunOrxpack(const std::string& arguments) {
    return std::system((std::string(ORX_ORXPACK) + " " + arguments + " > /dev/null").c_str());
}

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> names;
    for (auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), root).generic_string());
    return names;
}

} // namespace

TEST(GamePack, ServesEveryGameFileAndExtractsIdentically) {
    const fs::path content = ORX_BUILT_RESOURCES;
    const std::vector<std::string> names = FilesUnder(content);
    ASSERT_FALSE(names.empty());

    TempFolder folder;
    fs::create_directories(folder.Path() / "Resources"); // empty: everything must come from the pack
    ASSERT_EQ(RunOrxpack("create '" + content.string() + "' '" + folder.Str() + "/game.pack'"), 0);

    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    files.Init();
    for (const auto& name : names) {
        ORX::FileData packed = files.LoadFile(name);
        ASSERT_FALSE(packed.failed) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(packed.data.get()), packed.size), TempFolder::Read(content / name))
            << name;
    }
    EXPECT_FALSE(files.ListFiles("xml").empty());

    ASSERT_EQ(RunOrxpack("extract '" + folder.Str() + "/game.pack' '" + folder.Str() + "/back'"), 0);
    for (const auto& name : names)
        EXPECT_EQ(TempFolder::Read(folder.Path() / "back" / name), TempFolder::Read(content / name)) << name;
}

// The game's own content, packed by orxpack, must be served byte for byte through the file system.

#include "resources/EditionsMap.h"
#include "resources/Config.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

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
        EXPECT_EQ(std::string(reinterpret_cast<char*>(packed.data.get()), packed.size),
                  TempFolder::Read(content / name))
            << name;
    }
    EXPECT_FALSE(files.ListFiles("xml").empty());

    ASSERT_EQ(RunOrxpack("extract '" + folder.Str() + "/game.pack' '" + folder.Str() + "/back'"), 0);
    for (const auto& name : names)
        EXPECT_EQ(TempFolder::Read(folder.Path() / "back" / name), TempFolder::Read(content / name)) << name;
}

// The two run folders read the same shared content through their own editions.
TEST(GameEditions, NonogramsEditionSwapsItsOwnFiles) {
    const fs::path content = ORX_BUILT_RESOURCES;
    TempFolder folder;
    fs::create_directories(folder.Path() / "Resources");
    for (const auto& entry : fs::directory_iterator(content))
        fs::create_directory_symlink(entry.path(), folder.Path() / "Resources" / entry.path().filename());
    folder.Write("Resources/edition.xml",
                 R"(<elements><element id="edition" type="string" value="nonograms"/></elements>)");

    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    ORX::CResourcesManager resources(files);
    editions.Load(resources, "edition.xml", "xml/editions");
    ORX::CConfig config;
    config.Load(resources, editions.Resolve("xml/config.xml"));
    EXPECT_EQ(config.String("game_type"), "nonograms");
    EXPECT_EQ(editions.Resolve("music/title.ogg"), "music/title_nonograms.ogg");
    for (const char* name : {"music/title.ogg", "images/game/backgrounds/1.jpg", "xml/config/trophies.xml"})
        EXPECT_TRUE(files.HasFile(name)) << name;
}

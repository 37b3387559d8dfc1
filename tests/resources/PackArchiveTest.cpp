#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/PackArchive.h"

#include "LargestAllocation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Builds pack bytes by hand so tests can damage any field.
struct RawPack {
    std::string magic = std::string("ORXPACK\0", 8);
    std::uint32_t version = 1;
    std::optional<std::uint32_t> tableSizeOverride; // unset: the real size
    struct Entry {
        std::string storedName;
        std::uint32_t size, offset;
    };
    std::vector<Entry> entries;
    std::string listing;
    std::string payload; // appended after the listing
    std::uint32_t listingSizeOverride = 0xFFFFFFFF;

    std::uint32_t PayloadOffset() const { return std::uint32_t(20 + entries.size() * 264 + listing.size()); }

    std::string Bytes() const {
        std::string out = magic;
        PutU32(out, version);
        PutU32(out, tableSizeOverride.value_or(std::uint32_t(entries.size() * 264)));
        for (const auto& e : entries) {
            std::string field = e.storedName;
            field.resize(256, '\0');
            out += field;
            PutU32(out, e.size);
            PutU32(out, e.offset);
        }
        PutU32(out, listingSizeOverride != 0xFFFFFFFF ? listingSizeOverride : std::uint32_t(listing.size()));
        out += listing;
        out += payload;
        return out;
    }
};

RawPack OneFilePack() {
    RawPack pack;
    pack.entries.push_back({"xml\\config.xmlZ", 5, 0});
    pack.listing = R"(<root><directory name="xml"><file name="config.xml"/></directory></root>)";
    pack.entries[0].offset = pack.PayloadOffset();
    pack.payload = "hello";
    return pack;
}

class PackFiles : public testing::Test {
protected:
    std::string WritePack(const std::string& bytes) { return folder.Write("game.pack", bytes); }

    TempFolder folder;
};

} // namespace

TEST_F(PackFiles, StoredNameDropsLastCharacterAndTurnsBackslashes) {
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(OneFilePack().Bytes())));
    ORX::FileData file = pack.Read("xml/config.xml");
    ASSERT_FALSE(file.failed);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.data.get()), file.size), "hello");
    EXPECT_EQ(pack.Directories().at("xml"), std::vector<std::string>{"config.xml"});
}

TEST_F(PackFiles, EmptyPackIsAccepted) {
    RawPack empty;
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(empty.Bytes())));
    EXPECT_TRUE(pack.Entries().empty());
    EXPECT_TRUE(pack.Directories().empty());
}

struct DamageCase {
    const char* what;
    std::function<void(RawPack&)> damage;
    bool keepsEntry;
};

class DamagedPack : public PackFiles, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPack, NeverReadsOutsideTheFile) {
    RawPack raw = OneFilePack();
    GetParam().damage(raw);
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(raw.Bytes())));
    EXPECT_EQ(pack.Has("xml/config.xml"), GetParam().keepsEntry);
    if (GetParam().keepsEntry) {
        EXPECT_FALSE(pack.Read("xml/config.xml").failed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPack,
    testing::Values(DamageCase{"wrong magic", [](RawPack& p) { p.magic = std::string("ZIPFILE\0", 8); }, false},
                    DamageCase{"wrong version", [](RawPack& p) { p.version = 2; }, false},
                    DamageCase{"table not a multiple of 264", [](RawPack& p) { p.tableSizeOverride = 263; }, false},
                    DamageCase{"negative table", [](RawPack& p) { p.tableSizeOverride = std::uint32_t(-264); }, false},
                    DamageCase{"table past the end", [](RawPack& p) { p.tableSizeOverride = 264 * 1000; }, false},
                    DamageCase{"offset past the end", [](RawPack& p) { p.entries[0].offset = 1u << 30; }, false},
                    DamageCase{"size past the end", [](RawPack& p) { p.entries[0].size = 0xFFFFFFF0u; }, false},
                    DamageCase{"name without terminator",
                               [](RawPack& p) { p.entries[0].storedName = std::string(300, 'a'); }, false},
                    DamageCase{"unreadable listing",
                               [](RawPack& p) {
                                   p.listing = "<root><directory";
                                   p.entries[0].offset = p.PayloadOffset();
                               },
                               true},
                    DamageCase{"listing size past the end", [](RawPack& p) { p.listingSizeOverride = 1u << 30; },
                               true}),
    [](const testing::TestParamInfo<DamageCase>& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(PackFiles, TruncatedFileIsIgnoredWhole) {
    std::string bytes = OneFilePack().Bytes();
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(bytes.substr(0, 10))));
    EXPECT_TRUE(pack.Entries().empty());
}

// The listing size was once allocated before it was compared with the file.
TEST_F(PackFiles, TwentyBytePackClaimingAHugeListingAllocatesLittle) {
    RawPack raw;
    raw.listingSizeOverride = 0xFFFFFFF0u;
    ASSERT_EQ(raw.Bytes().size(), 20u);
    ResetLargestAllocation();
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(raw.Bytes())));
    EXPECT_TRUE(pack.Directories().empty());
    EXPECT_LT(LargestAllocation(), std::size_t(1) << 20);
}

TEST_F(PackFiles, EmptyFilesArePackedAndAFailedBuildLeavesNoTemporaryFile) {
    folder.Write("src/empty.txt", "");
    folder.Write("src/full.txt", "bytes");
    ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + "/src", folder.Str() + "/out.pack"), "");
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(folder.Str() + "/out.pack"));
    ASSERT_TRUE(pack.Has("empty.txt"));
    EXPECT_EQ(pack.Read("empty.txt").size, 0u);
    ORX::FileData full = pack.Read("full.txt");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(full.data.get()), full.size), "bytes");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.pack.tmp"));

    // The pack's own folder cannot be replaced by a file: the build fails after writing.
    std::filesystem::create_directories(folder.Path() / "blocked.pack/inside");
    EXPECT_NE(ORX::WritePackFromFolder(folder.Str() + "/src", folder.Str() + "/blocked.pack"), "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "blocked.pack.tmp"));
}

TEST_F(PackFiles, CreateThenExtractGivesIdenticalBytes) {
    folder.Write("src/xml/config.xml", "<elements/>");
    folder.Write("src/images/tile.png", std::string("\x89PNG\r\n\x1a\n\0\0binary", 16));
    folder.Write("src/xml/levels/1/1.xml", "<level/>");
    std::filesystem::create_directories(folder.Path() / "src/empty");
    ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + "/src", folder.Str() + "/out.pack"), "");

    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(folder.Str() + "/out.pack"));
    EXPECT_EQ(pack.Entries().size(), 3u);
    ASSERT_EQ(ORX::ExtractPack(pack, folder.Str() + "/back"), "");
    for (const char* name : {"xml/config.xml", "images/tile.png", "xml/levels/1/1.xml"})
        EXPECT_EQ(TempFolder::Read(folder.Path() / "back" / name), TempFolder::Read(folder.Path() / "src" / name))
            << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "back/empty"));
    EXPECT_EQ(pack.Directories().at("xml"), (std::vector<std::string>{"config.xml", "levels"}));
}

// A run folder links its shared entries to the built content; the pack follows the links for
// the bytes but names every entry below the folder it was given, however it is spelled.
TEST_F(PackFiles, LinkedRunFolderNamesEntriesBelowTheFolder) {
    folder.Write("content/xml/config.xml", "<elements/>");
    folder.Write("content/images/tile.png", "png");
    folder.Write("content/strings.txt", "text");
    folder.Write("run/Resources/edition.xml", "<edition/>");
    std::filesystem::create_directory_symlink(folder.Path() / "content/xml", folder.Path() / "run/Resources/xml");
    std::filesystem::create_directory_symlink("../../content/images", folder.Path() / "run/Resources/images");
    std::filesystem::create_symlink(folder.Path() / "content/strings.txt", folder.Path() / "run/Resources/strings.txt");
    const std::vector<std::string> expected{"edition.xml", "images/tile.png", "strings.txt", "xml/config.xml"};

    for (const char* spelling : {"/run/Resources", "/run/Resources/", "/run/../run/Resources"}) {
        SCOPED_TRACE(spelling);
        const std::string packPath = folder.Str() + "/out.pack";
        ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + spelling, packPath), "");
        ORX::CPackReader pack;
        ASSERT_TRUE(pack.Open(packPath));
        std::vector<std::string> names;
        for (const auto& [name, entry] : pack.Entries())
            names.push_back(name);
        EXPECT_EQ(names, expected);
        std::vector<std::string> folders;
        for (const auto& [name, list] : pack.Directories())
            folders.push_back(name);
        EXPECT_EQ(folders, (std::vector<std::string>{"images", "xml"}));

        std::filesystem::remove_all(folder.Path() / "back");
        ASSERT_EQ(ORX::ExtractPack(pack, folder.Str() + "/back"), "");
        EXPECT_EQ(TempFolder::Read(folder.Path() / "back/xml/config.xml"), "<elements/>");
        EXPECT_EQ(TempFolder::Read(folder.Path() / "back/strings.txt"), "text");
    }
}

// The same files give the same bytes, whatever order and time they were written in: the table
// is sorted by name and nothing of the moment (dates, walk order) reaches the pack.
TEST_F(PackFiles, CreateIsDeterministic) {
    const std::vector<std::pair<std::string, std::string>> files{
        {"b.xml", "b"}, {"a/z.png", "zz"}, {"a/b/c.txt", "c"}, {"A.txt", "upper"}, {"a.xml", "a"}, {"a/y", "y"}};
    for (const auto& [name, content] : files)
        folder.Write("first/" + name, content);
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        std::string path = folder.Write("second/" + it->first, it->second);
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(50));
    }
    ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + "/first", folder.Str() + "/1.pack"), "");
    ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + "/first", folder.Str() + "/2.pack"), "");
    ASSERT_EQ(ORX::WritePackFromFolder(folder.Str() + "/second", folder.Str() + "/3.pack"), "");
    const std::string bytes = TempFolder::Read(folder.Path() / "1.pack");
    EXPECT_EQ(TempFolder::Read(folder.Path() / "2.pack"), bytes);
    EXPECT_EQ(TempFolder::Read(folder.Path() / "3.pack"), bytes);

    std::vector<std::string> tableOrder;
    for (std::size_t at = 16; at + 264 <= bytes.size() && tableOrder.size() < files.size(); at += 264)
        tableOrder.emplace_back(bytes.c_str() + at);
    EXPECT_EQ(tableOrder, (std::vector<std::string>{"A.txt#", "a.xml#", "a/b/c.txt#", "a/y#", "a/z.png#", "b.xml#"}));
}

TEST_F(PackFiles, ExtractRefusesNamesThatLeaveTheFolder) {
    RawPack raw;
    raw.entries.push_back({"../evil.txtZ", 1, 0});
    raw.entries[0].offset = raw.PayloadOffset();
    raw.payload = "x";
    ORX::CPackReader pack;
    ASSERT_TRUE(pack.Open(WritePack(raw.Bytes())));
    EXPECT_NE(ORX::ExtractPack(pack, folder.Str() + "/out"), "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "evil.txt"));
}

// The file system in front of the pack and the loose folder.
class PackAndFolder : public PackFiles {
protected:
    void SetUp() override {
        folder.Write("Resources/xml/config.xml", "disk");
        folder.Write("Resources/xml/disk_only.xml", "d");
        folder.Write("Resources/xml/levels/a.xml", "a");
        WritePack(OneFilePack().Bytes()); // game.pack sits in the folder above Resources
    }
    ORX::CEditionsMap editions;
};

TEST_F(PackAndFolder, PackWinsOverDiskAndDiskFillsTheRest) {
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    files.Init();
    ORX::FileData packed = files.LoadFile("xml/config.xml");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packed.data.get()), packed.size), "hello");
    EXPECT_FALSE(files.LoadFile("xml/disk_only.xml").failed);
    EXPECT_TRUE(files.LoadFile("xml/nothing.xml").failed);
}

TEST_F(PackAndFolder, ListingComesFromPackWhenItKnowsTheFolder) {
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    files.Init();
    EXPECT_EQ(files.ListFiles("xml"), std::vector<std::string>{"config.xml"});
    EXPECT_EQ(files.ListFiles("xml/levels"), std::vector<std::string>{"a.xml"});
    EXPECT_TRUE(files.ListFiles("missing").empty());
}

TEST_F(PackAndFolder, HasFileSeesPackOnlyFilesAndEditionsRedirectPackReads) {
    std::filesystem::remove(folder.Path() / "Resources/xml/config.xml");
    editions.Set("settings.xml", "xml/config.xml");
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    files.Init();
    EXPECT_TRUE(files.HasFile("xml/config.xml"));
    EXPECT_TRUE(files.HasFile("settings.xml"));
    EXPECT_FALSE(files.HasFile("xml")) << "a folder is not a file";
    EXPECT_EQ(files.LoadFile("settings.xml").size, 5u);
}

TEST_F(PackAndFolder, WithoutPackEverythingComesFromTheFolder) {
    std::filesystem::remove(folder.Path() / "game.pack");
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    files.Init();
    EXPECT_EQ(files.LoadFile("xml/config.xml").size, 4u);
    EXPECT_EQ(files.ListFiles("xml"), (std::vector<std::string>{"config.xml", "disk_only.xml", "levels"}));
}

TEST_F(PackAndFolder, WritesReplaceWholeFilesAndSaveFolderIsBuilt) {
    ORX::CFileSystem files(folder.Str() + "/Resources/", editions);
    const std::string target = folder.Str() + "/save.dat";
    ASSERT_TRUE(files.WriteAbsolute(target, "first version", 13));
    ASSERT_TRUE(files.WriteAbsolute(target, "second", 6));
    EXPECT_EQ(TempFolder::Read(target), "second");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

    setenv("XDG_DATA_HOME", (folder.Str() + "/data").c_str(), 1);
    EXPECT_EQ(files.BuildSaveFolder("Orxen Games", "Jade", ""), folder.Str() + "/data/Orxen Games/Jade/");
    EXPECT_EQ(files.BuildSaveFolder("Co", "Prod", "Pub"), folder.Str() + "/data/Pub/Co/Prod/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "data/Pub/Co/Prod"));
    unsetenv("XDG_DATA_HOME");
}

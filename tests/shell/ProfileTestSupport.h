#pragma once

#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "shell/ProfileFiles.h"
#include "shell/ProfileStore.h"
#include "shell/TrophyAnnouncer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Stands in for the trophy popup: shows one trophy at a time.
class FakeAnnouncer final : public ITrophyAnnouncer {
public:
    bool IsAnnounced(const std::string& id) const override { return id != silentId; }
    bool IsShowing() const override { return showing; }
    void Show(const TrophyRecord& trophy) override {
        shown.push_back(trophy.id);
        showing = true;
    }
    std::string silentId;
    bool showing = false;
    std::vector<std::string> shown;
};

// A save folder in a temporary folder and stores made over it, as the game makes them.
class ProfileStoreTest : public ::testing::Test {
protected:
    static constexpr int kLevels = 60;
    static constexpr int kLevelsInPack = 20;

    ProfileStoreTest() : files(temp.Str() + "/", editions) { ORX::Log().SetConsoleEnabled(false); }

    static std::vector<TrophyRecord> Definitions() {
        return {{"trophy_1", 5, 0, false},  {"trophy_2", 10, 0, false},  {"trophy_3", 180, 0, false},
                {"trophy_4", 1, 0, false},  {"trophy_5", 1, 0, false},   {"trophy_6", 1, 0, false},
                {"trophy_10", 3, 0, false}, {"trophy_11", 50, 0, false}, {"trophy_29", 4, 0, false}};
    }

    // The store's settings as each game's description gives them; any other name is no game.
    static ProfileStoreSettings GameSettings(const std::string& gameType, bool useDefault) {
        const bool known = gameType == "mahjong" || gameType == "nonograms";
        return {known, useDefault, gameType == "nonograms"};
    }

    static ProfileContext Context(int levels = kLevels) {
        ProfileContext context;
        context.levelsCount = levels;
        context.levelsInPack = kLevelsInPack;
        context.trophyDefinitions = Definitions();
        context.defaultName = [] { return std::string("Spieler"); };
        return context;
    }

    std::unique_ptr<CProfileStore> MakeStore(const std::string& gameType = "mahjong", bool useDefault = false,
                                             int levels = kLevels) {
        return std::make_unique<CProfileStore>(files, GameSettings(gameType, useDefault), Context(levels));
    }

    // A store loaded from the save folder, as at start-up.
    std::unique_ptr<CProfileStore> Load(const std::string& gameType = "mahjong", bool useDefault = false,
                                        int levels = kLevels) {
        auto store = MakeStore(gameType, useDefault, levels);
        store->LoadFromFolder(Folder());
        return store;
    }

    std::string Folder() const { return temp.Str() + "/"; }
    std::filesystem::path FilePath(const std::string& name) const { return temp.Path() / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(FilePath(name)); }
    std::string Read(const std::string& name) const { return TempFolder::Read(FilePath(name)); }
    void Write(const std::string& name, const std::string& bytes) const { temp.Write(name, bytes); }

    // Rewrites a slot's saved document, sizes included, to say its player was never created.
    void MarkNotCreated(int slot) const {
        const std::string name = "player_" + std::to_string(slot) + ".dat";
        std::string bytes = Read(name);
        ScrambleProfileBytes(bytes);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(bytes.c_str())) << name;
        pugi::xml_node created = document.child("system").child("created");
        ASSERT_TRUE(created) << name;
        created.attribute("value").set_value("false");
        std::ostringstream out;
        document.save(out);
        bytes = out.str();
        ScrambleProfileBytes(bytes);
        Write(name, bytes);
        Write(name + ".size", EncodeSizeRecord(bytes.size()));
    }

    // A document as the game wrote it before saves were sealed.
    static std::string WithoutSeal(std::string text) {
        if (const std::size_t at = text.rfind("<!-- check "); at != std::string::npos)
            text.erase(at);
        return text;
    }

    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder temp;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files;
};

#include "CountingFileSystem.h"
#include "ProfileTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <map>

// A disk that refuses saves: the player hears it once per run with the system's reason, the log
// says so every time without claiming an earlier save that is not there, and every later save
// tries again, so nothing is lost once the disk takes writes again.
class ProfileSaveFailureTest : public ProfileStoreTest {
protected:
    ProfileSaveFailureTest() : failing(files) {
        listening = ORX::Log().AddListener([this](const ORX::SLogLine& line) { lines.push_back(line.text); });
    }
    ~ProfileSaveFailureTest() override { ORX::Log().RemoveListener(listening); }

    std::unique_ptr<CProfileStore> LoadFailing() {
        auto store = std::make_unique<CProfileStore>(failing, GameSettings("mahjong", false), Context());
        store->SetSaveFailureListener([this](const std::string& reason) { told.push_back(reason); });
        store->LoadFromFolder(Folder());
        return store;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    CountingFileSystem failing;
    std::vector<std::string> told;
    std::vector<std::string> lines;
    int listening = 0;
};

TEST_F(ProfileSaveFailureTest, AFailingDiskIsToldOnceAndEverySaveTriesAgain) {
    struct Case {
        int error;
        const char* reason;
    };
    for (const Case c : {Case{EROFS, "Read-only file system"}, Case{ENOSPC, "No space left on device"},
                         Case{ENOTDIR, "Not a directory"}}) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        told.clear();
        lines.clear();
        failing.FailWrites(c.error);
        auto store = LoadFailing();
        store->AddPlayer("Ann"); // a first save: there is no earlier one
        ASSERT_EQ(told.size(), 1u) << c.reason;
        EXPECT_EQ(told[0], c.reason);
        EXPECT_TRUE(Logged("player_0.dat: " + std::string(c.reason))) << c.reason;
        EXPECT_FALSE(Logged("previous save")) << c.reason << ": there was none";

        store->GetCurrent().SetLevelStars(4, 2);
        store->SaveIfChanged();
        store->SaveAll();
        EXPECT_EQ(told.size(), 1u) << c.reason << ": once per run";

        failing.FailWrites(0); // the disk has room again
        store->GetCurrent().SetLevelStars(5, 1);
        store->SaveIfChanged();
        auto reloaded = Load();
        ASSERT_EQ(reloaded->GetCreatedCount(), 1) << c.reason;
        EXPECT_EQ(reloaded->GetCurrent().GetName(), "Ann");
        EXPECT_EQ(reloaded->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 4), 2) << "kept while it failed";
    }
}

TEST_F(ProfileSaveFailureTest, AFailureOverAnEarlierSaveSaysItStaysInPlace) {
    Load()->AddPlayer("Ann");
    failing.FailWrites(EROFS);
    auto store = LoadFailing();
    store->GetCurrent().SetLevelStars(4, 2);
    store->SaveIfChanged();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(Logged("player_0.dat: Read-only file system; the previous save stays in place"));
    EXPECT_EQ(Load()->GetCurrent().GetName(), "Ann");
}

// A kill at any step of a deletion: every player that was not deleted is listed once with all
// of its progress, whether the deletion happened or not, and the next save settles the folder.
TEST_F(ProfileSaveFailureTest, ADeletionCutAtAnyStepListsEveryOtherPlayerOnce) {
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Dee"};
    int steps = 0;
    for (int cut = 0;; ++cut) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        {
            auto seed = Load();
            for (std::size_t i = 0; i < names.size(); ++i) {
                seed->AddPlayer(names[i]);
                seed->GetCurrent().SetLevelStars(int(i) + 1, 3);
            }
            seed->SelectPlayer(3);
            seed->SaveAll();
        }
        failing.CutAfter(cut);
        {
            auto store = LoadFailing();
            store->DeletePlayer(1); // Bob: Cy and Dee move down
        }
        const bool wasCut = failing.WasCut();
        failing.CutAfter(-1);
        for (int round = 0; round < 2; ++round) { // as found, then after a save of it
            auto store = Load();
            std::map<std::string, int> listed;
            for (int slot = 0; slot < store->GetSlotCount(); ++slot) {
                const CGamePlayer& player = store->GetPlayer(slot);
                if (!player.IsCreated())
                    continue;
                ++listed[player.GetName()];
                const int level = int(std::find(names.begin(), names.end(), player.GetName()) - names.begin()) + 1;
                EXPECT_EQ(player.GetLevelStars(PROFILE_MODE_RELAXED, level), 3) << player.GetName() << " cut " << cut;
                EXPECT_FALSE(player.IsCorrupted()) << player.GetName() << " cut " << cut;
            }
            for (const char* kept : {"Ann", "Cy", "Dee"})
                EXPECT_EQ(listed[kept], 1) << kept << " cut after " << cut << " steps, round " << round;
            EXPECT_LE(listed["Bob"], 1) << "cut " << cut;
            EXPECT_EQ(store->GetCurrent().GetName(), "Dee") << "cut " << cut << ", round " << round;
            store->SaveAll();
        }
        if (!wasCut) {
            steps = cut;
            break;
        }
    }
    EXPECT_GT(steps, 3) << "the deletion has steps to cut";
}

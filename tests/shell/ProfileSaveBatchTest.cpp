#include "CountingFileSystem.h"
#include "ProfileTestSupport.h"

#include "shell/TrophyIds.h"

#include <functional>

// Play changes the profile many times a second; the store writes each changed profile once per
// frame, and the explicit saves still write at once.
class ProfileSaveBatchTest : public ProfileStoreTest {
protected:
    static constexpr int kBigNeed = 1000000; // no trophy completes by accident

    ProfileSaveBatchTest() : counting(files) {
        ProfileContext context = Context();
        for (const char* id :
             {"trophy_12", "trophy_13", "trophy_14", "trophy_15", "trophy_16", "trophy_17", "trophy_18"})
            context.trophyDefinitions.push_back({id, kBigNeed, 0, false});
        store = std::make_unique<CProfileStore>(counting, ProfileStoreSettings{}, context);
        store->SetAnnouncer(&popup);
        store->LoadFromFolder(Folder());
        store->AddPlayer("Ann");
        counting.ResetCounts();
    }

    CGamePlayer& Player() { return store->GetCurrent(); }
    int ProfileWrites(int slot = 0) const { return counting.Writes(ProfilePath(slot)); }
    std::string ProfilePath(int slot) const { return ProfileFilePaths(Folder(), slot).dat; }
    void AddToEach(const char* const (&ids)[3], int amount) {
        for (const char* id : ids)
            Player().AddTrophyProgress(id, amount);
    }

    CountingFileSystem counting;
    FakeAnnouncer popup;
    std::unique_ptr<CProfileStore> store;
};

TEST_F(ProfileSaveBatchTest, OneMoveOfPlayIsOneProfileWriteAtTheFlush) {
    struct Case {
        const char* what;
        std::function<void()> play;
        int writes;
    };
    const Case cases[] = {
        {"a Mahjong pair", [this] { AddToEach(TrophyIds::kMoves, 1); }, 1},
        {"a marked Mahjong pair",
         [this] {
             AddToEach(TrophyIds::kMoves, 1);
             AddToEach(TrophyIds::kMarkedPairs, 1);
         },
         1},
        {"a right Nonogram cell", [this] { AddToEach(TrophyIds::kMoves, 1); }, 1},
        {"a Nonogram hint", [this] { AddToEach(TrophyIds::kHelps, 1); }, 1},
        {"a wrong Nonogram cell (no progress)", [] {}, 0},
        {"the winning cell with its stars",
         [this] {
             AddToEach(TrophyIds::kMoves, 1);
             Player().SetLevelStars(kLevelsInPack, 3); // a pack end: pack, star and meta trophies too
         },
         1},
        {"a worse result than the one kept", [this] { Player().SetLevelStars(kLevelsInPack, 1); }, 0},
    };
    for (const Case& c : cases) {
        counting.ResetCounts();
        c.play();
        EXPECT_EQ(counting.TotalWrites(), 0) << c.what << ": nothing is written during the move";
        store->SaveIfChanged();
        EXPECT_EQ(ProfileWrites(), c.writes) << c.what;
        EXPECT_EQ(counting.Writes(Folder() + "players.dat"), 0) << c.what << ": play changes no player list";
        store->SaveIfChanged();
        EXPECT_EQ(ProfileWrites(), c.writes) << c.what << ": a second flush has nothing to write";
    }
    auto reloaded = Load();
    EXPECT_EQ(reloaded->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, 4);
    EXPECT_EQ(reloaded->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_16")->count, 1);
    EXPECT_EQ(reloaded->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, kLevelsInPack), 3);
}

TEST_F(ProfileSaveBatchTest, AFlushWithNothingChangedWritesNothing) {
    store->SaveIfChanged();
    EXPECT_EQ(counting.TotalWrites(), 0);
    Player().SetMusicVolume(10.0f); // a setting waits for its window's explicit save
    store->SaveIfChanged();
    EXPECT_EQ(counting.TotalWrites(), 0);
}

TEST_F(ProfileSaveBatchTest, ACompletedTrophyIsAnnouncedBeforeItIsWritten) {
    Player().AddTrophyProgress("trophy_10", 3);
    EXPECT_EQ(popup.shown, std::vector<std::string>{"trophy_10"});
    EXPECT_EQ(counting.TotalWrites(), 0);
    store->SaveIfChanged();
    EXPECT_EQ(ProfileWrites(), 1);
    EXPECT_TRUE(Load()->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_10")->done);
}

TEST_F(ProfileSaveBatchTest, ExplicitSavesWriteAtOnceAndTakeThePendingProgressAlong) {
    struct Case {
        const char* what;
        std::function<void(CProfileStore&)> save;
    };
    const Case cases[] = {
        {"SaveCurrent", [](CProfileStore& s) { s.SaveCurrent(); }},
        {"SaveAll at quit", [](CProfileStore& s) { s.SaveAll(); }},
    };
    int progress = 0;
    for (const Case& c : cases) {
        Player().AddTrophyProgress("trophy_11", 1);
        ++progress;
        counting.ResetCounts();
        c.save(*store);
        EXPECT_EQ(ProfileWrites(), 1) << c.what;
        EXPECT_EQ(Load()->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, progress) << c.what;
        store->SaveIfChanged();
        EXPECT_EQ(ProfileWrites(), 1) << c.what << ": nothing is left for the flush";
    }
}

TEST_F(ProfileSaveBatchTest, ProgressOfAPlayerNoLongerCurrentIsWrittenToItsOwnSlot) {
    store->AddPlayer("Bob"); // current now
    ASSERT_TRUE(store->SelectPlayer(0));
    Player().AddTrophyProgress("trophy_11", 5);
    ASSERT_TRUE(store->SelectPlayer(1));
    counting.ResetCounts();
    store->SaveIfChanged();
    EXPECT_EQ(ProfileWrites(0), 1);
    EXPECT_EQ(ProfileWrites(1), 0);
    auto reloaded = Load();
    EXPECT_EQ(reloaded->GetPlayer(0).FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, 5);
    EXPECT_EQ(reloaded->GetPlayer(1).FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, 0);
}

TEST_F(ProfileStoreTest, TheStandInProfileIsNeverWrittenByTheFlush) {
    CountingFileSystem counting(files);
    CProfileStore store(counting, ProfileStoreSettings{}, Context());
    store.LoadFromFolder(Folder());
    ASSERT_EQ(store.GetCurrentIndex(), -1);
    store.GetCurrent().AddTrophyProgress("trophy_11", 1);
    store.GetCurrent().SetLevelStars(1, 3);
    store.SaveIfChanged();
    EXPECT_EQ(counting.TotalWrites(), 0);
    EXPECT_EQ(store.GetCurrentIndex(), -1);
}

#include "ProfileTestSupport.h"

#include "shell/TrophyIds.h"

#include <algorithm>

class TrophyProgressTest : public ProfileStoreTest {
protected:
    TrophyProgressTest() {
        store = Load();
        store->SetAnnouncer(&popup);
        store->AddPlayer("Ann");
    }
    CGamePlayer& Player() { return store->GetCurrent(); }
    const TrophyRecord& Trophy(const std::string& id, int mode = PROFILE_MODE_RELAXED) {
        const TrophyRecord* trophy = Player().FindTrophy(mode, id);
        EXPECT_NE(trophy, nullptr) << id;
        static const TrophyRecord kNone;
        return trophy ? *trophy : kNone;
    }
    // Completes every level up to and including last with the given stars.
    void Complete(int first, int last, int stars) {
        for (int level = first; level <= last; ++level)
            Player().SetLevelStars(level, stars);
    }

    FakeAnnouncer popup;
    std::unique_ptr<CProfileStore> store;
};

TEST_F(TrophyProgressTest, StarTotalsFollowTheSumAndDoneTrophiesKeepTheirCount) {
    Complete(1, 2, 2); // 4 stars
    EXPECT_EQ(Trophy("trophy_1").count, 4);
    EXPECT_FALSE(Trophy("trophy_1").done);
    Player().SetLevelStars(2, 3); // 5 stars: trophy_1 (need 5) done
    EXPECT_TRUE(Trophy("trophy_1").done);
    EXPECT_EQ(Trophy("trophy_2").count, 5);
    Complete(3, 4, 3); // 11 stars
    EXPECT_EQ(Trophy("trophy_1").count, 5);
    EXPECT_TRUE(Trophy("trophy_2").done);
    EXPECT_EQ(Trophy("trophy_3").count, 11);
    EXPECT_EQ(Trophy("trophy_29").count, 2);
    EXPECT_EQ(Player().GetTotalStars(), 11);
}

TEST_F(TrophyProgressTest, LastLevelOfPackTwoAdvancesItsPackTrophy) {
    Player().SetLevelStars(2 * kLevelsInPack, 1);
    EXPECT_TRUE(Trophy("trophy_5").done);
    EXPECT_EQ(Trophy("trophy_4").count, 0);
    EXPECT_EQ(Trophy("trophy_6").count, 0);
    Player().SetLevelStars(2 * kLevelsInPack - 1, 3); // not a pack end
    EXPECT_EQ(Trophy("trophy_5").count, 1);
    Player().SetLevelStars(3 * kLevelsInPack, 2);
    EXPECT_TRUE(Trophy("trophy_6").done);
    EXPECT_EQ(TrophyIds::ForPackEnd(kLevelsInPack, kLevelsInPack), "trophy_4");
}

TEST_F(TrophyProgressTest, TwoTrophiesDoneByOneEventAreAnnouncedOneAfterTheOther) {
    // 3 stars on level 20 completes the pack trophy and, with 2 more stars, trophy_1 (need 5).
    Player().SetLevelStars(1, 2);
    Player().SetLevelStars(kLevelsInPack, 3);
    EXPECT_EQ(popup.shown, std::vector<std::string>{"trophy_4"});
    ASSERT_EQ(Player().GetTrophyQueue().size(), 1u);
    EXPECT_EQ(Player().GetTrophyQueue().front().id, "trophy_1");
    EXPECT_EQ(Trophy("trophy_29").count, 2);

    popup.showing = false; // the player closes the popup
    Player().ShowNextTrophy();
    EXPECT_EQ(popup.shown, (std::vector<std::string>{"trophy_4", "trophy_1"}));
    EXPECT_TRUE(Player().GetTrophyQueue().empty());
    Player().ShowNextTrophy();
    EXPECT_EQ(popup.shown.size(), 2u);
}

TEST_F(TrophyProgressTest, SilentTrophyStillCountsForTheMetaTrophy) {
    popup.silentId = "trophy_10";
    Player().AddTrophyProgress("trophy_10", 3);
    EXPECT_TRUE(Trophy("trophy_10").done);
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_TRUE(Player().GetTrophyQueue().empty());
    EXPECT_EQ(Trophy("trophy_29").count, 1);
}

TEST_F(TrophyProgressTest, MetaTrophyCompletesAndIsAnnouncedOnce) {
    for (const char* id : {"trophy_4", "trophy_5", "trophy_6"})
        Player().AddTrophyProgress(id, 1);
    Player().AddTrophyProgress("trophy_10", 5); // the fourth done trophy
    EXPECT_TRUE(Trophy("trophy_29").done);
    EXPECT_EQ(Trophy("trophy_29").count, 4);
    Player().AddTrophyProgress("trophy_1", 5);
    EXPECT_EQ(Trophy("trophy_29").count, 4);
    popup.showing = false;
    while (!Player().GetTrophyQueue().empty()) {
        Player().ShowNextTrophy();
        popup.showing = false;
    }
    EXPECT_EQ(std::count(popup.shown.begin(), popup.shown.end(), "trophy_29"), 1);
    EXPECT_EQ(popup.shown.size(), 6u);
}

TEST_F(TrophyProgressTest, WithoutAPopupTrophiesWaitInTheQueue) {
    store->SetAnnouncer(nullptr);
    Player().AddTrophyProgress("trophy_10", 3);
    ASSERT_EQ(Player().GetTrophyQueue().size(), 1u);
    EXPECT_EQ(Player().GetTrophyQueue().front().id, "trophy_10");
}

TEST_F(TrophyProgressTest, ProgressGoesToTheCurrentModeOnly) {
    Player().SetCurrentMode(PROFILE_MODE_NORMAL);
    Player().AddTrophyProgress("trophy_11", 4);
    Player().SetLevelStars(1, 1);
    Player().SetCurrentMode(PROFILE_MODE_RELAXED);
    Player().AddTrophyProgress("trophy_11", 1);
    EXPECT_EQ(Trophy("trophy_11", PROFILE_MODE_NORMAL).count, 4);
    EXPECT_EQ(Trophy("trophy_11", PROFILE_MODE_RELAXED).count, 1);
    EXPECT_EQ(Player().GetLevelStars(PROFILE_MODE_RELAXED, 1), 0);
    EXPECT_EQ(Player().GetLastReachedLevel(), 0);
    Player().SetCurrentMode(PROFILE_MODE_NORMAL);
    EXPECT_EQ(Player().GetLastReachedLevel(), 1);
}

TEST_F(TrophyProgressTest, ResetLowersOnlyOpenTrophiesAndUnknownIdsAreDoneAtOnce) {
    Player().AddTrophyProgress("trophy_11", 7);
    Player().ResetTrophyProgress("trophy_11");
    EXPECT_EQ(Trophy("trophy_11").count, 0);
    Player().AddTrophyProgress("trophy_10", 4);
    Player().ResetTrophyProgress("trophy_10");
    EXPECT_EQ(Trophy("trophy_10").count, 4);
    Player().ResetTrophyProgress("trophy_99"); // unknown: nothing happens
    EXPECT_EQ(Player().FindTrophy(PROFILE_MODE_RELAXED, "trophy_99"), nullptr);
    Player().AddTrophyProgress("trophy_99", 1);
    EXPECT_TRUE(Trophy("trophy_99").done);
}

TEST_F(TrophyProgressTest, TrophyProgressIsSavedWithTheNextFrame) {
    Player().AddTrophyProgress("trophy_11", 9);
    store->SaveIfChanged(); // as the application does after every frame
    EXPECT_EQ(Load()->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, 9);
}

TEST_F(TrophyProgressTest, PackStarsAndLastReachedLevel) {
    EXPECT_EQ(Player().GetLastReachedLevel(), 0);
    Complete(1, kLevelsInPack, 2);
    Player().SetLevelStars(kLevelsInPack + 1, 3);
    EXPECT_EQ(Player().GetPackStars(0), 2 * kLevelsInPack);
    EXPECT_EQ(Player().GetPackStars(1), 3);
    EXPECT_EQ(Player().GetPackStars(2), 0);
    EXPECT_EQ(Player().GetPackStars(9), 0); // past the last pack
    EXPECT_EQ(Player().GetLastReachedLevel(), kLevelsInPack + 1);
    Complete(1, kLevels, 1);
    EXPECT_EQ(Player().GetLastReachedLevel(), kLevels);
    Player().SetLevelStars(kLevels + 1, 3); // no such level
    EXPECT_EQ(Player().GetLevelStars(PROFILE_MODE_RELAXED, kLevels + 1), 0);
}

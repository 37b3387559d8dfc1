#include "ProfileTestSupport.h"
#include "shell/ShellRules.h"

#include <pugixml.hpp>

TEST_F(ProfileStoreTest, FirstStartWithoutDefaultPlayerHasNoCurrentProfile) {
    auto store = Load();
    EXPECT_EQ(store->GetCurrentIndex(), -1);
    EXPECT_EQ(store->GetCreatedCount(), 0);
    CGamePlayer& fallback = store->GetCurrent();
    EXPECT_EQ(fallback.GetSlot(), -1);
    EXPECT_TRUE(fallback.IsCreated());
    EXPECT_EQ(fallback.GetName(), "");
    EXPECT_FALSE(Exists("player_0.dat"));
}

TEST_F(ProfileStoreTest, FirstStartWithDefaultPlayerCreatesSlotZero) {
    auto store = Load("mahjong", true);
    EXPECT_EQ(store->GetCurrentIndex(), 0);
    EXPECT_EQ(store->GetCreatedCount(), 1);
    EXPECT_EQ(store->GetCurrent().GetName(), "Spieler");
    EXPECT_EQ(store->GetCurrent().GetMaxTrophies(), int(Definitions().size()));
}

TEST_F(ProfileStoreTest, SettingsOfTheCurrentProfileAreAppliedAfterLoading) {
    auto store = Load();
    store->AddPlayer("Ann");
    store->GetCurrent().SetFullscreen(false);
    store->SaveCurrent();

    auto reloaded = MakeStore();
    std::vector<std::string> applied;
    reloaded->SetSettingsApplier([&](const CBasePlayer& p) { applied.push_back(p.GetName()); });
    reloaded->LoadFromFolder(Folder());
    EXPECT_EQ(applied, std::vector<std::string>{"Ann"});
}

TEST_F(ProfileStoreTest, DeletingSlotOneOfThreeRenumbersAndKeepsTheCurrentPlayer) {
    auto store = Load();
    for (const char* name : {"Ann", "Bob", "Cid"})
        ASSERT_TRUE(store->AddPlayer(name));
    store->GetPlayer(2).SetLevelStars(7, 3);
    ASSERT_TRUE(store->SelectPlayer(2));

    ASSERT_TRUE(store->DeletePlayer(1));
    EXPECT_EQ(store->GetCreatedCount(), 2);
    EXPECT_EQ(store->GetCurrentIndex(), 1);
    EXPECT_EQ(store->GetCurrent().GetName(), "Cid");
    EXPECT_EQ(store->GetCurrent().GetSlot(), 1);
    EXPECT_FALSE(Exists("player_2.dat"));
    EXPECT_FALSE(Exists("player_2.dat.size"));

    auto reloaded = Load();
    EXPECT_EQ(reloaded->GetCurrentIndex(), 1);
    EXPECT_EQ(reloaded->GetPlayer(0).GetName(), "Ann");
    EXPECT_EQ(reloaded->GetPlayer(1).GetName(), "Cid");
    EXPECT_EQ(reloaded->GetPlayer(1).GetLevelStars(PROFILE_MODE_RELAXED, 7), 3);
    EXPECT_FALSE(reloaded->GetPlayer(2).IsCreated());
}

TEST_F(ProfileStoreTest, CurrentIndexFollowsDeletions) {
    struct Case {
        int players, current, deleted, expected;
    };
    for (Case c : {Case{3, 0, 0, 0}, Case{3, 2, 2, 1}, Case{3, 0, 2, 0}, Case{1, 0, 0, 0}, Case{2, 1, 0, 0}}) {
        TempFolder folder;
        ORX::CFileSystem fs(folder.Str() + "/", editions);
        CProfileStore store(fs, ProfileStoreSettings{},
                            ProfileContext{kLevels, kLevelsInPack, Definitions(), {}, {}, nullptr});
        store.LoadFromFolder(folder.Str() + "/");
        for (int i = 0; i < c.players; ++i)
            store.AddPlayer(std::string(1, char('A' + i)));
        store.SelectPlayer(c.current);
        store.DeletePlayer(c.deleted);
        EXPECT_EQ(store.GetCurrentIndex(), c.expected)
            << c.players << " players, current " << c.current << ", deleted " << c.deleted;
    }
}

TEST_F(ProfileStoreTest, NewPlayerInAFreedSlotStartsFreshButKeepsTheSystemSettings) {
    auto store = Load();
    store->AddPlayer("Ann");
    store->AddPlayer("Bob");
    store->GetCurrent().SetLevelStars(1, 3);
    store->GetCurrent().AddTrophyProgress("trophy_10", 1);
    store->GetCurrent().SetMusicVolume(12.5f);
    store->GetCurrent().SetCustomCursor(false);
    store->DeletePlayer(1);
    store->SelectPlayer(0);
    store->GetCurrent().SetMusicVolume(80.0f);

    ASSERT_TRUE(store->AddPlayer("Cid"));
    CGamePlayer& cid = store->GetCurrent();
    EXPECT_EQ(cid.GetSlot(), 1);
    EXPECT_EQ(cid.GetLevelStars(PROFILE_MODE_RELAXED, 1), 0);
    EXPECT_EQ(cid.FindTrophy(PROFILE_MODE_RELAXED, "trophy_10")->count, 0);
    EXPECT_EQ(cid.GetMusicVolume(), 80.0f); // from Ann, who was current
    EXPECT_TRUE(cid.IsFirstStart());
}

TEST_F(ProfileStoreTest, NoMoreThanSevenPlayers) {
    auto store = Load();
    for (int i = 0; i < CProfileStore::kSlotCount; ++i)
        ASSERT_TRUE(store->AddPlayer(std::string(1, char('A' + i))));
    EXPECT_FALSE(store->AddPlayer("Eighth"));
    EXPECT_EQ(store->GetCurrentIndex(), 6);
    EXPECT_FALSE(store->DeletePlayer(7));
    EXPECT_FALSE(store->SelectPlayer(-1));
}

TEST_F(ProfileStoreTest, NamesCompareWithoutCaseInEveryShippedLanguage) {
    auto store = Load();
    for (const char* name : {"Anna", "Ольга", "Jürgen Weiß", "Élodie", "Íñigo"})
        store->AddPlayer(name);
    for (const char* taken : {"ANNA", "ОЛЬГА", "JÜRGEN WEISS", "élodie", "ÍÑIGO"})
        EXPECT_TRUE(store->IsNameTaken(taken, false)) << taken;
    for (const char* free : {"Anne", "Ольгa" /* Latin a */, "Jurgen Weiss", "Elodie"})
        EXPECT_FALSE(store->IsNameTaken(free, false)) << free;
    // Renaming the current player to itself is not a clash.
    EXPECT_TRUE(store->IsNameTaken("íÑIGO", false));
    EXPECT_FALSE(store->IsNameTaken("íÑIGO", true));
}

TEST_F(ProfileStoreTest, ProfilesSurviveAReloadField_by_field) {
    auto store = Load();
    store->AddPlayer("Zoë Ярослава");
    CGamePlayer& p = store->GetCurrent();
    p.SetCurrentMode(PROFILE_MODE_NORMAL);
    p.SetLevelStars(1, 2);
    p.SetLevelStars(60, 1);
    p.AddTrophyProgress("trophy_11", 7);
    p.SetSoundVolume(33.3333321f);
    p.SetMusicVolume(0.1f);
    p.SetFullscreen(false);
    p.SetFirstComicsShown(true);
    p.SetFirstStart(false);
    p.SetCurrentSet(3);
    p.SetColorSymbols(true);
    store->SaveAll();

    auto reloaded = Load();
    CGamePlayer& q = reloaded->GetCurrent();
    EXPECT_EQ(q.GetName(), "Zoë Ярослава");
    EXPECT_EQ(q.GetCurrentMode(), PROFILE_MODE_NORMAL);
    EXPECT_EQ(q.GetLevelStars(PROFILE_MODE_NORMAL, 1), 2);
    EXPECT_EQ(q.GetLevelStars(PROFILE_MODE_NORMAL, 60), 1);
    EXPECT_EQ(q.GetLevelStars(PROFILE_MODE_RELAXED, 1), 0);
    EXPECT_EQ(q.FindTrophy(PROFILE_MODE_NORMAL, "trophy_11")->count, 7);
    EXPECT_EQ(q.FindTrophy(PROFILE_MODE_NORMAL, "trophy_1")->count, 3);
    EXPECT_EQ(q.GetSoundVolume(), 33.3333321f); // "%.9g" round-trips a float exactly
    EXPECT_EQ(q.GetMusicVolume(), 0.1f);
    EXPECT_FALSE(q.IsFullscreen());
    EXPECT_TRUE(q.IsFirstComicsShown());
    EXPECT_FALSE(q.IsFirstStart());
    EXPECT_EQ(q.GetCurrentSet(), 3);
    EXPECT_TRUE(q.IsColorSymbols());
    EXPECT_FALSE(q.IsCorrupted());
}

// A profile saved by the game when the library had 60 levels (and no colour symbols setting)
// opens in the 120-level library with every star and trophy, the packs after it open, and
// stars of the new levels count towards the trophies.
TEST_F(ProfileStoreTest, ASixtyLevelProfileGrowsIntoTheLargerLibraryWithNothingLost) {
    {
        auto store = Load("nonograms");
        store->AddPlayer("Ann");
        CGamePlayer& p = store->GetCurrent();
        for (int level = 1; level <= kLevels; ++level)
            p.SetLevelStars(level, 1 + level % 3);
        p.AddTrophyProgress("trophy_11", 9);
        store->SaveAll();
    }
    // As the older game wrote it: without the colour symbols element.
    const ProfileFilePaths paths(Folder(), 0);
    std::string document = Read("player_0.dat");
    ScrambleProfileBytes(document);
    document = WithoutSeal(document);
    const auto at = document.find("color_symbols");
    ASSERT_NE(at, std::string::npos);
    const auto from = document.rfind('<', at);
    document.erase(from, document.find('>', at) + 1 - from);
    ScrambleProfileBytes(document);
    Write("player_0.dat", document);
    Write("player_0.dat.size", EncodeSizeRecord(document.size()));

    constexpr int kLarger = 120;
    auto store = Load("nonograms", false, kLarger);
    CGamePlayer& q = store->GetCurrent();
    EXPECT_FALSE(q.IsCorrupted());
    EXPECT_FALSE(q.IsColorSymbols()) << "a setting the old file lacks starts off";
    int total = 0;
    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_EQ(q.GetLevelStars(PROFILE_MODE_RELAXED, level), 1 + level % 3) << level;
        total += 1 + level % 3;
    }
    EXPECT_EQ(q.GetLevelStars(PROFILE_MODE_RELAXED, kLevels + 1), 0);
    EXPECT_EQ(q.GetTotalStars(), total);
    EXPECT_EQ(q.GetLastReachedLevel(), kLevels);
    EXPECT_TRUE(ShellRules::IsPackOpen(3, q.GetLastReachedLevel(), kLevelsInPack)) << "pack 4 opens";
    EXPECT_FALSE(ShellRules::IsPackOpen(4, q.GetLastReachedLevel(), kLevelsInPack));
    EXPECT_EQ(q.GetPackStars(3), 0);
    EXPECT_EQ(q.FindTrophy(PROFILE_MODE_RELAXED, "trophy_11")->count, 9);

    // The last level of the larger library is stored, counted and kept with the old ones.
    q.SetLevelStars(kLarger, 3);
    EXPECT_EQ(q.GetPackStars(5), 3);
    EXPECT_EQ(q.FindTrophy(PROFILE_MODE_RELAXED, "trophy_3")->count, total + 3);
    store->SaveAll();
    auto again = Load("nonograms", false, kLarger);
    CGamePlayer& r = again->GetCurrent();
    EXPECT_EQ(r.GetLevelStars(PROFILE_MODE_RELAXED, kLarger), 3);
    EXPECT_EQ(r.GetLevelStars(PROFILE_MODE_RELAXED, kLevels), 1 + kLevels % 3);
    EXPECT_EQ(r.GetTotalStars(), total + 3);
}

// The library grew from 60 to 120 levels: a save written by the 60-level game keeps every star
// and trophy, opens pack 4 when pack 3 was finished, and keeps the new levels after a save.
TEST_F(ProfileStoreTest, ASaveFromTheSixtyLevelLibraryLoadsWholeIntoOneHundredTwenty) {
    {
        auto old = Load("mahjong", false, 60);
        old->AddPlayer("Mei");
        CGamePlayer& p = old->GetCurrent();
        for (int mode : {PROFILE_MODE_NORMAL, PROFILE_MODE_RELAXED}) {
            p.SetCurrentMode(mode);
            for (int level = 1; level <= 60; ++level)
                p.SetLevelStars(level, 1 + (level + mode) % 3);
        }
        p.SetCurrentMode(PROFILE_MODE_NORMAL);
        p.AddTrophyProgress("trophy_11", 7);
        old->SaveAll();
    }
    auto grown = Load("mahjong", false, 120);
    CGamePlayer& q = grown->GetCurrent();
    EXPECT_EQ(q.GetName(), "Mei");
    for (int mode : {PROFILE_MODE_NORMAL, PROFILE_MODE_RELAXED}) {
        for (int level = 1; level <= 60; ++level)
            ASSERT_EQ(q.GetLevelStars(mode, level), 1 + (level + mode) % 3) << "level " << level;
        EXPECT_EQ(q.GetLevelStars(mode, 61), 0);
        EXPECT_EQ(q.GetLevelStars(mode, 120), 0);
    }
    q.SetCurrentMode(PROFILE_MODE_NORMAL);
    EXPECT_EQ(q.GetLastReachedLevel(), 60);
    EXPECT_TRUE(ShellRules::IsPackOpen(3, q.GetLastReachedLevel(), kLevelsInPack));
    EXPECT_FALSE(ShellRules::IsPackOpen(4, q.GetLastReachedLevel(), kLevelsInPack));
    EXPECT_EQ(q.FindTrophy(PROFILE_MODE_NORMAL, "trophy_11")->count, 7);
    EXPECT_FALSE(q.IsCorrupted());

    q.SetLevelStars(61, 3);
    q.SetLevelStars(120, 2);
    grown->SaveAll();
    auto again = Load("mahjong", false, 120);
    EXPECT_EQ(again->GetCurrent().GetLevelStars(PROFILE_MODE_NORMAL, 60), 1 + 60 % 3);
    EXPECT_EQ(again->GetCurrent().GetLevelStars(PROFILE_MODE_NORMAL, 61), 3);
    EXPECT_EQ(again->GetCurrent().GetLevelStars(PROFILE_MODE_NORMAL, 120), 2);
}

TEST_F(ProfileStoreTest, NonogramsProfilesAreAlwaysRelaxed) {
    auto store = Load("nonograms");
    store->AddPlayer("Ann");
    store->GetCurrent().SetCurrentMode(PROFILE_MODE_NORMAL);
    store->SaveAll();
    EXPECT_EQ(Load("nonograms")->GetCurrent().GetCurrentMode(), PROFILE_MODE_RELAXED);
    EXPECT_EQ(Load("mahjong")->GetCurrent().GetCurrentMode(), PROFILE_MODE_NORMAL);
}

TEST_F(ProfileStoreTest, UnknownGameTypeMakesNoSlotsAndTouchesNoFiles) {
    auto store = Load("chess");
    EXPECT_EQ(store->GetSlotCount(), 0);
    EXPECT_FALSE(store->AddPlayer("Ann"));
    store->SaveAll();
    store->GetCurrent().SetLevelStars(1, 3); // the default profile still answers
    EXPECT_FALSE(Exists("players.dat"));
}

TEST_F(ProfileStoreTest, PlayersFileIsReadLeniently) {
    auto seed = Load();
    seed->AddPlayer("Ann");
    seed->AddPlayer("Bob");
    struct Case {
        const char* text;
        int current;
        bool damaged; // the title tells the player once
    };
    for (Case c :
         {Case{"<whatever current_player=\"1\"/>", 1, false}, Case{"<config/>", 0, false}, Case{"not xml", 0, true},
          Case{"<config current_player", 0, true}, Case{"", 0, true}, Case{"<config current_player=\"9\"/>", 0, false},
          Case{"<config current_player=\"0x1\"/>", 1, false}}) {
        Write("players.dat", c.text);
        auto store = Load();
        EXPECT_EQ(store->GetCurrentIndex(), c.current) << c.text;
        EXPECT_EQ(store->WasPlayersFileDamaged(), c.damaged) << c.text;
        EXPECT_EQ(store->GetCreatedCount(), 2) << "no player is lost: " << c.text;
    }
    std::filesystem::remove(FilePath("players.dat"));
    EXPECT_EQ(Load()->GetCurrentIndex(), 0);
    EXPECT_FALSE(Load()->WasPlayersFileDamaged()) << "a missing list is a first start, not damage";
}

namespace {

std::string CurrentPlayerIn(const std::string& playersFile) {
    pugi::xml_document document;
    document.load_string(playersFile.c_str());
    return document.first_child().attribute("current_player").as_string();
}

} // namespace

// Whatever became of slot 0, the players after it keep their place and their files.
TEST_F(ProfileStoreTest, AnUnusableFirstSlotLeavesTheOtherPlayersAndTheirFilesAlone) {
    enum Damage { MISSING, GARBLED, UNREADABLE };
    struct Case {
        Damage damage;
        const char* what;
        int newSlot;       // where the next added player goes
        bool firstFlagged; // slot 0 comes back as a damaged profile the title names
    };
    for (Case c : {Case{MISSING, "missing", 0, false}, Case{GARBLED, "garbled", 3, true},
                   Case{UNREADABLE, "unreadable", 3, false}}) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            std::filesystem::remove_all(entry.path());
        {
            auto seed = Load();
            for (const char* name : {"Ann", "Bob", "Cid"})
                ASSERT_TRUE(seed->AddPlayer(name));
            seed->GetPlayer(1).SetLevelStars(4, 3);
            ASSERT_TRUE(seed->SelectPlayer(0));
            seed->SaveAll();
        }
        std::vector<std::string> others;
        for (const char* name : {"player_1.dat", "player_1.dat.size", "player_2.dat", "player_2.dat.size"})
            others.push_back(Read(name));
        std::filesystem::remove(FilePath("player_0.dat"));
        if (c.damage == GARBLED)
            Write("player_0.dat", "not a profile at all");
        if (c.damage == UNREADABLE)
            std::filesystem::create_directory(FilePath("player_0.dat")); // opens, but cannot be read

        auto store = Load();
        EXPECT_EQ(store->GetPlayer(1).GetName(), "Bob");
        EXPECT_EQ(store->GetPlayer(1).GetLevelStars(PROFILE_MODE_RELAXED, 4), 3);
        EXPECT_EQ(store->GetPlayer(2).GetName(), "Cid");
        EXPECT_TRUE(store->GetCurrent().IsCreated());
        EXPECT_GE(store->GetCurrent().GetSlot(), 0) << "a listed player is current, not the stand-in";
        EXPECT_EQ(store->GetPlayer(0).IsCreated() && store->GetPlayer(0).IsCorrupted(), c.firstFlagged);
        EXPECT_EQ(DamagedCopies().size(), c.damage == GARBLED ? 1u : 0u);

        ASSERT_TRUE(store->AddPlayer("Dan"));
        EXPECT_EQ(store->GetCurrentIndex(), c.newSlot);
        auto kept = others.begin();
        for (const char* name : {"player_1.dat", "player_1.dat.size", "player_2.dat", "player_2.dat.size"})
            EXPECT_TRUE(Read(name) == *kept++) << name << " changed";
        if (c.damage == UNREADABLE) {
            EXPECT_TRUE(std::filesystem::is_directory(FilePath("player_0.dat"))) << "kept where it was";
        }

        auto reloaded = Load();
        EXPECT_EQ(reloaded->GetPlayer(c.newSlot).GetName(), "Dan");
        EXPECT_EQ(reloaded->GetPlayer(1).GetName(), "Bob");
        EXPECT_EQ(reloaded->GetPlayer(2).GetName(), "Cid");
    }
}

TEST_F(ProfileStoreTest, APlayersFileNamingNoPlayerIsCorrectedToTheFirstPlayer) {
    struct Case {
        const char* text; // null: no players.dat
        bool firstSlotMissing;
        int current;
    };
    for (Case c : {Case{"<config current_player=\"5\"/>", false, 0}, Case{"<config current_player=\"9\"/>", false, 0},
                   Case{"<config current_player=\"0\"/>", true, 1}, Case{nullptr, true, 1}}) {
        const std::string label = c.text ? c.text : "no players.dat";
        SCOPED_TRACE(label + (c.firstSlotMissing ? ", slot 0 missing" : ""));
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            std::filesystem::remove_all(entry.path());
        {
            auto seed = Load();
            ASSERT_TRUE(seed->AddPlayer("Ann"));
            ASSERT_TRUE(seed->AddPlayer("Bob"));
        }
        if (c.firstSlotMissing)
            for (const char* name : {"player_0.dat", "player_0.dat.size", "player_0.dat.size.next"})
                std::filesystem::remove(FilePath(name));
        std::filesystem::remove(FilePath("players.dat"));
        if (c.text)
            Write("players.dat", c.text);

        auto store = Load();
        EXPECT_EQ(store->GetCurrentIndex(), c.current);
        EXPECT_EQ(store->GetCurrent().GetSlot(), c.current);
        EXPECT_EQ(CurrentPlayerIn(Read("players.dat")), std::to_string(c.current));
        // Play by the corrected player is saved.
        store->GetCurrent().SetLevelStars(2, 3);
        store->SaveIfChanged();
        EXPECT_EQ(Load()->GetPlayer(c.current).GetLevelStars(PROFILE_MODE_RELAXED, 2), 3);
    }
}

TEST_F(ProfileStoreTest, AddPlayerNeverWritesOverTheFilesOfAnotherSlot) {
    {
        auto seed = Load();
        ASSERT_TRUE(seed->AddPlayer("Ann"));
        ASSERT_TRUE(seed->AddPlayer("Bob"));
    }
    MarkNotCreated(0);
    const std::string document = Read("player_0.dat");
    const std::string bob = Read("player_1.dat");

    auto store = Load();
    ASSERT_FALSE(store->GetPlayer(0).IsCreated());
    ASSERT_TRUE(store->AddPlayer("Cid"));
    EXPECT_EQ(store->GetCurrentIndex(), 2);
    EXPECT_TRUE(Read("player_1.dat") == bob) << "Bob's file changed";
    EXPECT_TRUE(Read("player_0.dat") == document) << "a slot the store did not create is not removed";

    auto reloaded = Load();
    EXPECT_EQ(reloaded->GetPlayer(1).GetName(), "Bob");
    EXPECT_EQ(reloaded->GetPlayer(2).GetName(), "Cid");
}

// Deleting a player moves up only the players right after it, never one across a slot left alone.
TEST_F(ProfileStoreTest, DeletingAPlayerMovesNoneOverASlotLeftAlone) {
    {
        auto seed = Load();
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"})
            ASSERT_TRUE(seed->AddPlayer(name));
    }
    MarkNotCreated(2);
    const std::string left = Read("player_2.dat");

    auto store = Load();
    ASSERT_TRUE(store->SelectPlayer(3));
    ASSERT_TRUE(store->DeletePlayer(1));
    EXPECT_EQ(store->GetCurrent().GetName(), "Dan");
    EXPECT_TRUE(Read("player_2.dat") == left) << "the slot left alone was written over";

    auto reloaded = Load();
    EXPECT_EQ(reloaded->GetPlayer(0).GetName(), "Ann");
    EXPECT_FALSE(reloaded->GetPlayer(1).IsCreated());
    EXPECT_EQ(reloaded->GetPlayer(3).GetName(), "Dan");
    EXPECT_EQ(reloaded->GetCurrent().GetName(), "Dan");
    EXPECT_EQ(reloaded->GetCreatedCount(), 2);
}

TEST_F(ProfileStoreTest, AProfileWithoutAnIdGetsOneForGood) {
    {
        auto store = Load();
        ASSERT_TRUE(store->AddPlayer("Ann"));
    }
    // An older save: the same profile without the id.
    std::string bytes = Read("player_0.dat");
    ScrambleProfileBytes(bytes);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(bytes.c_str()));
    ASSERT_TRUE(document.child("system").remove_child("player_id"));
    std::ostringstream out;
    document.save(out);
    bytes = out.str();
    ScrambleProfileBytes(bytes);
    Write("player_0.dat", bytes);
    Write("player_0.dat.size", EncodeSizeRecord(bytes.size()));

    auto store = Load();
    const std::uint64_t id = store->GetCurrent().GetId();
    EXPECT_NE(id, 0u);
    store->SaveIfChanged();
    EXPECT_EQ(Load()->GetCurrent().GetId(), id);
}

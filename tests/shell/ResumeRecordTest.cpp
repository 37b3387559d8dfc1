#include "ProfileTestSupport.h"

#include "shell/ResumeRecord.h"

namespace {

SResumeRecord Sample() {
    SResumeRecord record;
    record.game = "nonograms";
    record.player = "Ann Marie";
    record.pack = 2;
    record.level = 7;
    record.mode = 1;
    record.state["cells"] = {0, 1, 2, 3, 0, 0};
    record.state["counters"] = {-1, 10, 2147483647};
    record.state["empty"] = {};
    return record;
}

// FNV-1a over the body, as the writer seals it (WellSealedNonsenseIsRefused proves it).
std::string Seal(const std::string& body) {
    std::uint32_t hash = 2166136261u;
    for (char c : body) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return body + "check " + hex + "\n";
}

} // namespace

TEST(ResumeRecord, RoundTripsEveryField) {
    const SResumeRead read = ParseResumeRecord(FormatResumeRecord(Sample()));
    ASSERT_TRUE(read.record) << read.error;
    const SResumeRecord& r = *read.record;
    EXPECT_EQ(r.game, "nonograms");
    EXPECT_EQ(r.player, "Ann Marie");
    EXPECT_EQ(r.pack, 2);
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.state, Sample().state);
}

TEST(ResumeRecord, DamagedRecordsAreRefusedWithAReason) {
    const std::string good = FormatResumeRecord(Sample());
    std::string flipped = good;
    flipped[good.find("0 1 2 3")] = '5';
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the checksum's end", good.substr(0, good.size() - 3)},
        {"one digit changed", flipped},
        {"another version (checksum recomputed)",
         [] {
             std::string text = FormatResumeRecord(Sample());
             text.replace(0, text.find('\n'), "orx-resume 0");
             return text;
         }()},
        {"binary junk", std::string("\x00\xff\x13 check 00000000\n", 20)},
    };
    for (const Case& c : cases) {
        const SResumeRead read = ParseResumeRecord(c.text);
        EXPECT_FALSE(read.record) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
}

// Bodies that pass the checksum but say wrong things: each is refused on its own line.
TEST(ResumeRecord, WellSealedNonsenseIsRefused) {
    const char* bodies[] = {
        "orx-resume 1\ngame mahjong\nlist deal 3 1 2\n",              // fewer numbers than counted
        "orx-resume 1\ngame mahjong\nlist deal 1 x\n",                // not a number
        "orx-resume 1\ngame mahjong\nlist deal 1 99999999999\n",      // out of range
        "orx-resume 1\ngame mahjong\nlist deal 1 1\nlist deal 1 2\n", // the same list twice
        "orx-resume 1\ngame mahjong\nlist deal -1\n",                 // a negative count
        "orx-resume 1\ngame mahjong\nlevel\n",                        // no value
        "orx-resume 1\ngame mahjong\nwhat 1\n",                       // an unknown line
        "orx-resume 1\nlevel 1\n",                                    // no game
        "something else 1\ngame mahjong\n",
    };
    for (const char* body : bodies) {
        const SResumeRead read = ParseResumeRecord(Seal(body));
        EXPECT_FALSE(read.record) << body;
        EXPECT_FALSE(read.error.empty()) << body;
    }
    EXPECT_TRUE(ParseResumeRecord(Seal("orx-resume 1\ngame mahjong\nlist deal 2 4 -5\n")).record)
        << "the sealing above is the writer's";
}

TEST_F(ProfileStoreTest, ResumeFilesAreWrittenWholeAndADamagedOneIsRemovedLeavingTheProfile) {
    auto store = Load();
    store->AddPlayer("Ann");
    store->GetCurrent().SetLevelStars(3, 2);
    store->SaveIfChanged();
    const std::string path = ResumeFilePath(Folder(), store->GetCurrent().GetId(), {"mahjong", 1, 3, 1});
    EXPECT_FALSE(LoadResumeFile(files, path).record);
    EXPECT_TRUE(LoadResumeFile(files, path).error.empty()) << "no file is no error";

    ASSERT_TRUE(SaveResumeFile(files, path, Sample()));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file was renamed";
    const SResumeRead read = LoadResumeFile(files, path);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->state, Sample().state);

    const std::string text = Read(std::filesystem::path(path).filename().string());
    temp.Write(std::filesystem::path(path).filename().string(), text.substr(0, text.size() - 10));
    const SResumeRead damaged = LoadResumeFile(files, path);
    EXPECT_FALSE(damaged.record);
    EXPECT_FALSE(damaged.error.empty());
    EXPECT_FALSE(std::filesystem::exists(path)) << "a damaged record is reported once";
    EXPECT_TRUE(LoadResumeFile(files, path).error.empty());

    auto again = Load();
    ASSERT_EQ(again->GetCurrentIndex(), 0);
    EXPECT_EQ(again->GetCurrent().GetName(), "Ann") << "the profile beside it is untouched";
    EXPECT_EQ(again->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
}

TEST(ResumeRecord, AnyNameRoundTrips) {
    const char* names[] = {"Ann\nMarie", "back\\slash", "\\n", "cr\r\nlf", "tab\there", "\x01\x7f", "end\\", "Zoë"};
    for (const char* name : names) {
        SResumeRecord record = Sample();
        record.player = name;
        record.playerId = 0x0123456789abcdefull;
        const SResumeRead read = ParseResumeRecord(FormatResumeRecord(record));
        ASSERT_TRUE(read.record) << name << ": " << read.error;
        EXPECT_EQ(read.record->player, name);
        EXPECT_EQ(read.record->playerId, record.playerId);
        EXPECT_EQ(read.record->state, record.state);
    }
}

namespace {

// A kept level of the current player, written and read as the game scenes do.
const SResumeKey kKey{"mahjong", 1, 3, 1};

void Keep(ORX::IFileSystem& files, CProfileStore& store, int value) {
    SResumeRecord record;
    record.game = kKey.game;
    record.pack = kKey.pack;
    record.level = kKey.level;
    record.mode = kKey.mode;
    record.playerId = store.GetCurrent().GetId();
    record.player = store.GetCurrent().GetName();
    record.state["deal"] = {value};
    ASSERT_TRUE(SaveResumeFile(files, ResumeFilePath(store.GetSaveFolder(), record.playerId, kKey), record));
}

std::vector<int> Kept(ORX::IFileSystem& files, CProfileStore& store) {
    const CGamePlayer& player = store.GetCurrent();
    const SResumeRead read = LoadPlayerResume(files, store.GetSaveFolder(),
                                              {player.GetId(), player.GetName(), store.GetCurrentIndex()}, kKey);
    EXPECT_TRUE(read.error.empty()) << read.error;
    return read.record ? read.record->state.at("deal") : std::vector<int>{};
}

} // namespace

TEST_F(ProfileStoreTest, ARenameKeepsTheKeptLevel) {
    for (const char* name : {"Bob", "Bob\nthe second", "Bob\\"}) {
        auto store = Load();
        ASSERT_TRUE(store->AddPlayer("Ann"));
        Keep(files, *store, 7);
        store->GetCurrent().SetName(name);
        store->SaveAll();
        auto reloaded = Load();
        EXPECT_EQ(Kept(files, *reloaded), std::vector<int>{7}) << name;
        Keep(files, *reloaded, 8); // and one kept under the new name reads back too
        auto again = Load();
        EXPECT_EQ(Kept(files, *again), std::vector<int>{8}) << name;
        ASSERT_TRUE(again->DeletePlayer(0));
    }
}

TEST_F(ProfileStoreTest, DeletingSlotZeroOfThreeKeepsTheKeptLevelsOfTheOthers) {
    auto store = Load();
    for (const char* name : {"Ann", "Bob", "Cid"})
        ASSERT_TRUE(store->AddPlayer(name));
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(store->SelectPlayer(slot));
        Keep(files, *store, 10 + slot);
    }
    ASSERT_TRUE(store->DeletePlayer(0));

    auto reloaded = Load();
    ASSERT_TRUE(reloaded->SelectPlayer(0));
    EXPECT_EQ(reloaded->GetCurrent().GetName(), "Bob");
    EXPECT_EQ(Kept(files, *reloaded), std::vector<int>{11});
    ASSERT_TRUE(reloaded->SelectPlayer(1));
    EXPECT_EQ(Kept(files, *reloaded), std::vector<int>{12});
}

// Records as version 1 wrote them: under the slot, matched by the name.
TEST_F(ProfileStoreTest, AnOldRecordUnderASlotIsFoundOnceAndMovedUnderTheId) {
    auto oldRecord = [&](const std::string& name, int value) {
        return Seal("orx-resume 1\ngame mahjong\nplayer " + name + "\npack 1\nlevel 3\nmode 1\nlist deal 1 " +
                    std::to_string(value) + "\n");
    };
    struct Case {
        const char* what;
        int fileSlot;     // where the old record lies
        std::string name; // whose it says it is
        std::vector<int> kept;
    } cases[] = {
        {"own slot", 1, "Bob", {5}},
        {"a slot the player was moved from", 2, "Bob", {5}},
        {"another player's", 1, "Ann", {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        auto store = Load();
        ASSERT_TRUE(store->AddPlayer("Ann"));
        ASSERT_TRUE(store->AddPlayer("Bob"));
        const std::string oldName = std::filesystem::path(SlotResumeFilePath(Folder(), c.fileSlot, kKey)).filename();
        Write(oldName, oldRecord(c.name, 5));
        EXPECT_EQ(Kept(files, *store), c.kept) << c.what;
        EXPECT_EQ(Exists(oldName), c.kept.empty()) << c.what << ": moved, or left to its owner";
        EXPECT_EQ(Kept(files, *store), c.kept) << c.what << ": still there, under the id";
    }
}

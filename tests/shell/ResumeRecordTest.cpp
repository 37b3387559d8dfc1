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
        {"another version (checksum recomputed)", [] {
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
    auto seal = [](const std::string& body) {
        // FNV-1a over the body, as the writer seals it (the last case below proves it).
        std::uint32_t hash = 2166136261u;
        for (char c : body) {
            hash ^= std::uint8_t(c);
            hash *= 16777619u;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", hash);
        return body + "check " + hex + "\n";
    };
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
        const SResumeRead read = ParseResumeRecord(seal(body));
        EXPECT_FALSE(read.record) << body;
        EXPECT_FALSE(read.error.empty()) << body;
    }
    EXPECT_TRUE(ParseResumeRecord(seal("orx-resume 1\ngame mahjong\nlist deal 2 4 -5\n")).record)
        << "the sealing above is the writer's";
}

TEST_F(ProfileStoreTest, ResumeFilesAreWrittenWholeAndADamagedOneIsRemovedLeavingTheProfile) {
    auto store = Load();
    store->AddPlayer("Ann");
    store->GetCurrent().SetLevelStars(3, 2);
    store->SaveIfChanged();
    const std::string path = ResumeFilePath(Folder(), 0, "mahjong", 1, 3, 1);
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

#include "ProfileTestSupport.h"

#include "shell/SaveSeal.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>

namespace {

std::vector<std::string> ChildNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        names.push_back(child.name());
    return names;
}

std::vector<std::string> AttributeNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : node.attributes())
        names.push_back(attribute.name());
    return names;
}

using Names = std::vector<std::string>;

} // namespace

class ProfileFilesTest : public ProfileStoreTest {
protected:
    // One saved player "Ann" with some progress; returns the stored .dat bytes.
    std::string SaveAnn() {
        auto store = Load();
        store->AddPlayer("Ann");
        store->GetCurrent().SetLevelStars(3, 2);
        store->SaveIfChanged();
        return Read("player_0.dat");
    }
    std::string Unscrambled(const std::string& name) {
        std::string bytes = Read(name);
        ScrambleProfileBytes(bytes);
        return bytes;
    }
};

TEST_F(ProfileFilesTest, UnscrambledProfileIsPlainXmlWithTheDocumentLayout) {
    SaveAnn();
    const std::string text = Unscrambled("player_0.dat");
    ASSERT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(Read("player_0.dat").rfind("<?xml", 0), 0u); // stored scrambled
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));

    EXPECT_EQ(ChildNames(document), (Names{"system", "mahjong"}));
    pugi::xml_node system = document.child("system");
    EXPECT_EQ(ChildNames(system), (Names{"name", "created", "fullscreen", "sound_volume", "music_volume",
                                         "custom_cursor", "color_symbols", "player_id"}));
    EXPECT_STREQ(system.child("name").attribute("value").value(), "Ann");
    EXPECT_STREQ(system.child("created").attribute("value").value(), "true");
    EXPECT_STREQ(system.child("sound_volume").attribute("value").value(), "50");

    pugi::xml_node mahjong = document.child("mahjong");
    EXPECT_EQ(AttributeNames(mahjong), Names{"first_comics_showed"});
    EXPECT_EQ(ChildNames(mahjong), (Names{"current_mode", "config", "trophies", "normal_mode", "relaxed_mode"}));
    EXPECT_STREQ(mahjong.child("current_mode").attribute("value").value(), "relaxed");
    EXPECT_EQ(AttributeNames(mahjong.child("config")), (Names{"max_trophies", "first_start", "current_set", "marks_tip_shown"}));
    EXPECT_EQ(ChildNames(mahjong.child("trophies")), (Names{"normal_mode", "relaxed_mode"}));

    pugi::xml_node trophies = mahjong.child("trophies").child("relaxed_mode");
    EXPECT_EQ(std::distance(trophies.children().begin(), trophies.children().end()), long(Definitions().size()));
    pugi::xml_node stars = trophies.find_child_by_attribute("trophy", "id", "trophy_1");
    EXPECT_EQ(AttributeNames(stars), (Names{"id", "count", "need", "done"}));
    EXPECT_STREQ(stars.attribute("count").value(), "2");
    EXPECT_STREQ(stars.attribute("need").value(), "5");
    EXPECT_STREQ(stars.attribute("done").value(), "false");

    for (const char* mode : {"normal_mode", "relaxed_mode"}) {
        int expectedId = 0;
        for (pugi::xml_node level : mahjong.child(mode).children()) {
            ASSERT_STREQ(level.name(), "level");
            EXPECT_EQ(AttributeNames(level), (Names{"id", "stars"}));
            EXPECT_EQ(level.attribute("id").as_int(), expectedId++);
        }
        EXPECT_EQ(expectedId, kLevels + 1);
    }
    EXPECT_STREQ(mahjong.child("relaxed_mode").find_child_by_attribute("level", "id", "3").attribute("stars").value(),
                 "2");

    // The companion holds the stored length as four little-endian bytes.
    EXPECT_EQ(Read("player_0.dat.size"), EncodeSizeRecord(Read("player_0.dat").size()));
    EXPECT_EQ(DecodeSizeRecord(Read("player_0.dat.size")), int(Read("player_0.dat").size()));
}

TEST_F(ProfileFilesTest, PlainXmlProfilesAreAcceptedAsTheyAre) {
    SaveAnn();
    const std::string text = Unscrambled("player_0.dat");
    Write("player_0.dat", text);
    Write("player_0.dat.size", EncodeSizeRecord(text.size()));
    auto store = Load();
    EXPECT_FALSE(store->GetCurrent().IsCorrupted());
    EXPECT_EQ(store->GetCurrent().GetName(), "Ann");
    EXPECT_EQ(store->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
}

TEST_F(ProfileFilesTest, TruncatedProfileIsResetKeepsItsNameAndTheDamagedFile) {
    const std::string saved = SaveAnn();
    const std::uint64_t id = Load()->GetCurrent().GetId();
    const std::string truncated = saved.substr(0, saved.size() / 2);
    Write("player_0.dat", truncated);

    auto store = Load();
    CGamePlayer& ann = store->GetCurrent();
    EXPECT_TRUE(ann.IsCreated());
    EXPECT_TRUE(ann.IsCorrupted());
    EXPECT_EQ(ann.GetName(), "Ann");
    EXPECT_EQ(ann.GetId(), id) << "so its kept levels are still its own";
    EXPECT_EQ(ann.GetLevelStars(PROFILE_MODE_RELAXED, 3), 0);

    const std::vector<std::string> kept = DamagedCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("player_0.dat.damaged-", 0), 0u);
    EXPECT_EQ(Read(kept[0]), truncated);

    // A second damaged load keeps a second copy instead of replacing the first.
    Load();
    EXPECT_EQ(DamagedCopies().size(), 2u);
}

TEST_F(ProfileFilesTest, DamageIsDetectedAndNothingIsTakenFromUnreadableDocuments) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string&)> damage;
        const char* name;
        bool corrupted = true;
    };
    const std::vector<Case> cases = {
        {"size file missing",
         [](const TempFolder& t, const std::string&) {
             std::filesystem::remove(t.Path() / "player_0.dat.size");
             std::filesystem::remove(t.Path() / "player_0.dat.size.next");
         },
         "Ann"},
        {"size file too short",
         [](const TempFolder& t, const std::string&) {
             t.Write("player_0.dat.size", "\x01");
             std::filesystem::remove(t.Path() / "player_0.dat.size.next");
         },
         "Ann"},
        // The length recorded ahead of the .dat still vouches for it: nothing is lost.
        {"size file too short, length ahead intact",
         [](const TempFolder& t, const std::string&) { t.Write("player_0.dat.size", "\x01"); }, "Ann", false},
        {"cut inside the name",
         [](const TempFolder& t, const std::string& saved) {
             std::string plain = saved;
             ScrambleProfileBytes(plain);
             std::string cut = plain.substr(0, plain.find("Ann") + 2);
             ScrambleProfileBytes(cut);
             t.Write("player_0.dat", cut);
         },
         "Spieler"},
        {"right length, not a document",
         [](const TempFolder& t, const std::string& saved) { t.Write("player_0.dat", std::string(saved.size(), 'x')); },
         "Spieler"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        const std::string saved = SaveAnn();
        c.damage(temp, saved);
        auto store = Load();
        EXPECT_EQ(store->GetCurrent().IsCorrupted(), c.corrupted) << c.what;
        EXPECT_EQ(DamagedCopies().size(), c.corrupted ? 1u : 0u) << c.what;
        EXPECT_EQ(store->GetCurrent().GetName(), c.name) << c.what;
    }
}

TEST_F(ProfileFilesTest, SaveCutOffBetweenDatAndSizeLoadsTheNewProfile) {
    const std::string before = SaveAnn();
    const std::string oldSize = Read("player_0.dat.size");
    auto store = Load();
    store->GetCurrent().SetName("Annabelle-Marie");
    store->SaveCurrent();
    // Put the old .size back: the state a crash right after replacing the .dat leaves.
    Write("player_0.dat.size", oldSize);
    ASSERT_NE(DecodeSizeRecord(oldSize), int(Read("player_0.dat").size()));

    auto reloaded = Load();
    EXPECT_FALSE(reloaded->GetCurrent().IsCorrupted());
    EXPECT_EQ(reloaded->GetCurrent().GetName(), "Annabelle-Marie");
    EXPECT_EQ(DecodeSizeRecord(Read("player_0.dat.size")), int(Read("player_0.dat").size())); // repaired
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(ProfileFilesTest, SaveCutOffBeforeTheDatLoadsTheOldProfile) {
    SaveAnn();
    Write("player_0.dat.size.next", EncodeSizeRecord(12345)); // the new length was announced, nothing else
    auto store = Load();
    EXPECT_FALSE(store->GetCurrent().IsCorrupted());
    EXPECT_EQ(store->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
}

TEST_F(ProfileFilesTest, WorseResultChangesNothingAndDoesNotSave) {
    SaveAnn();
    auto store = Load();
    CGamePlayer& ann = store->GetCurrent();
    ann.SetLevelStars(5, 3);
    store->SaveIfChanged();
    const std::string afterThree = Read("player_0.dat");
    ann.SetName("Unsaved"); // would reach the file if anything below saved
    for (int stars : {2, 3, 0}) {
        ann.SetLevelStars(5, stars);
        EXPECT_EQ(ann.GetLevelStars(PROFILE_MODE_RELAXED, 5), 3);
    }
    store->SaveIfChanged();
    EXPECT_EQ(Read("player_0.dat"), afterThree);
    EXPECT_EQ(ann.FindTrophy(PROFILE_MODE_RELAXED, "trophy_1")->count, 5);
}

TEST_F(ProfileFilesTest, SavedTrophiesAddedLaterStartWithTheirNeed) {
    SaveAnn();
    // Drop trophy_11 from the file, as written by a game that did not define it yet.
    std::string text = Unscrambled("player_0.dat");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    for (pugi::xml_node mode : document.child("mahjong").child("trophies").children())
        mode.remove_child(mode.find_child_by_attribute("trophy", "id", "trophy_11"));
    std::ostringstream out;
    document.save(out);
    Write("player_0.dat", out.str());
    Write("player_0.dat.size", EncodeSizeRecord(out.str().size()));

    auto store = Load();
    store->GetCurrent().AddTrophyProgress("trophy_11", 1);
    const TrophyRecord* trophy = store->GetCurrent().FindTrophy(PROFILE_MODE_RELAXED, "trophy_11");
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->need, 50);
    EXPECT_FALSE(trophy->done);
}

// Numbers inside a readable profile replaced by outlandish ones (a hand-edited or half-damaged
// save): loading, reading every result and playing on must stay inside the store's tables.
TEST_F(ProfileFilesTest, OutlandishNumbersInAReadableProfileStayInRange) {
    SaveAnn();
    const std::string text = WithoutSeal(Unscrambled("player_0.dat"));
    std::vector<std::pair<std::size_t, std::size_t>> numbers; // where each attribute number lies
    for (std::size_t at = text.find("=\""); at != std::string::npos; at = text.find("=\"", at + 1)) {
        const std::size_t start = at + 2;
        std::size_t end = start;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        if (end > start && text[end] == '"')
            numbers.emplace_back(start, end - start);
    }
    ASSERT_GT(numbers.size(), 100u);
    const char* outlandish[] = {"-1", "-2147483648", "2147483647", "4294967296", "99999", "61", "1e30", "", "x"};
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string edited = text;
        std::vector<std::pair<std::size_t, std::size_t>> picks;
        for (int i = 0; i < 4; ++i)
            picks.push_back(numbers[random() % numbers.size()]);
        std::sort(picks.rbegin(), picks.rend()); // from the back, so earlier offsets stay valid
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (const auto& [start, length] : picks)
            edited.replace(start, length, outlandish[random() % std::size(outlandish)]);
        Write("player_0.dat", edited);
        Write("player_0.dat.size", EncodeSizeRecord(edited.size()));

        auto store = Load();
        CGamePlayer& player = store->GetCurrent();
        for (int mode : {PROFILE_MODE_NORMAL, PROFILE_MODE_RELAXED})
            for (int level = -1; level <= kLevels + 1; ++level) {
                const int stars = player.GetLevelStars(mode, level);
                ASSERT_GE(stars, 0) << edited;
                ASSERT_LE(stars, 3) << edited;
            }
        (void)player.GetTotalStars();
        (void)player.GetLastReachedLevel();
        for (int pack = 0; pack < 3; ++pack)
            (void)player.GetPackStars(pack);
        player.SetLevelStars(1 + round % kLevels, 1 + round % 3);
        player.AddTrophyProgress("trophy_4", 1);
        std::filesystem::remove(FilePath("player_0.dat.size.next"));
        for (const std::string& damaged : DamagedCopies())
            std::filesystem::remove(FilePath(damaged));
    }
}

// A change that keeps the length (one byte anywhere) is damage, not a player who was never
// created: the slot keeps its player, a copy of the file is kept, the player after it is left
// alone and nothing is lost at the next save.
TEST_F(ProfileFilesTest, AOneByteChangeIsDamageAndTouchesNoOtherSlot) {
    struct Case {
        const char* what;
        const char* from;
        const char* to; // null: the character after it changes
        const char* name;
    };
    for (const Case& c : {Case{"created no longer true", "<created value=\"true\"", "<created value=\"frue\"", "Ann"},
                          Case{"a star more", "id=\"3\" stars=\"2\"", "id=\"3\" stars=\"3\"", "Ann"},
                          Case{"the name", "value=\"Ann\"", "value=\"Anm\"", "Anm"},
                          Case{"the checksum", "<!-- check ", nullptr, "Ann"}}) {
        std::filesystem::remove_all(temp.Path());
        std::filesystem::create_directories(temp.Path());
        SaveAnn();
        {
            auto store = Load();
            store->AddPlayer("Bob");
            store->GetCurrent().SetLevelStars(7, 3);
            store->SaveAll();
        }
        std::string text = Unscrambled("player_0.dat");
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        const std::size_t length = std::string(c.from).size();
        if (c.to)
            text.replace(at, length, c.to); // same length
        else
            text[at + length] = text[at + length] == '0' ? '1' : '0'; // the first digit after
        ASSERT_EQ(text.size(), Unscrambled("player_0.dat").size()) << c.what;
        ScrambleProfileBytes(text);
        Write("player_0.dat", text);

        auto store = Load();
        ASSERT_EQ(store->GetCreatedCount(), 2) << c.what;
        EXPECT_TRUE(store->GetPlayer(0).IsCorrupted()) << c.what;
        EXPECT_EQ(store->GetPlayer(0).GetName(), c.name) << c.what;
        EXPECT_EQ(store->GetPlayer(1).GetName(), "Bob") << c.what;
        EXPECT_FALSE(store->GetPlayer(1).IsCorrupted()) << c.what;
        EXPECT_EQ(store->GetPlayer(1).GetLevelStars(PROFILE_MODE_RELAXED, 7), 3) << c.what;
        const std::vector<std::string> kept = DamagedCopies();
        ASSERT_EQ(kept.size(), 1u) << c.what;
        EXPECT_EQ(Read(kept[0]), text) << c.what;

        store->SaveAll();
        auto reloaded = Load();
        EXPECT_EQ(reloaded->GetCreatedCount(), 2) << c.what;
        EXPECT_FALSE(reloaded->GetPlayer(0).IsCorrupted()) << c.what << ": sealed again at the save";
        EXPECT_EQ(reloaded->GetPlayer(1).GetLevelStars(PROFILE_MODE_RELAXED, 7), 3) << c.what;
    }
}

TEST_F(ProfileFilesTest, AProfileFromBeforeSealsLoadsAndIsSealedAtTheNextSave) {
    SaveAnn();
    std::string text = WithoutSeal(Unscrambled("player_0.dat"));
    ASSERT_EQ(CheckXmlSeal(text), SEAL_NONE);
    ScrambleProfileBytes(text);
    Write("player_0.dat", text);
    Write("player_0.dat.size", EncodeSizeRecord(text.size()));

    auto store = Load();
    EXPECT_FALSE(store->GetCurrent().IsCorrupted());
    EXPECT_EQ(store->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
    store->SaveIfChanged();
    EXPECT_EQ(CheckXmlSeal(Unscrambled("player_0.dat")), SEAL_INTACT);
    EXPECT_TRUE(DamagedCopies().empty());
}

// The marks tip is remembered per player; a save from before that flag loads whole, with the
// tip still to come, and remembers it from its next save on.
TEST_F(ProfileFilesTest, TheMarksTipIsRememberedAndASaveWithoutTheFlagLoads) {
    SaveAnn();
    std::string text = WithoutSeal(Unscrambled("player_0.dat"));
    const std::string flag = " marks_tip_shown=\"false\"";
    const std::size_t at = text.find(flag);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, flag.size());
    ScrambleProfileBytes(text);
    Write("player_0.dat", text);
    Write("player_0.dat.size", EncodeSizeRecord(text.size()));
    {
        auto store = Load();
        CGamePlayer& ann = store->GetCurrent();
        EXPECT_FALSE(ann.IsCorrupted());
        EXPECT_EQ(ann.GetName(), "Ann");
        EXPECT_EQ(ann.GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
        EXPECT_FALSE(ann.IsMarksTipShown());
        ann.SetMarksTipShown();
        store->SaveIfChanged();
    }
    auto store = Load();
    EXPECT_TRUE(store->GetCurrent().IsMarksTipShown());
    EXPECT_EQ(store->GetCurrent().GetLevelStars(PROFILE_MODE_RELAXED, 3), 2);
    EXPECT_TRUE(DamagedCopies().empty());
    store->AddPlayer("Bob");
    EXPECT_FALSE(store->GetCurrent().IsMarksTipShown()) << "each player meets the tip";
}

TEST_F(ProfileFilesTest, AOneByteChangeInThePlayersListIsDamage) {
    SaveAnn();
    {
        auto store = Load();
        store->AddPlayer("Bob");
    }
    std::string list = Read("players.dat");
    ASSERT_EQ(CheckXmlSeal(list), SEAL_INTACT);
    const std::size_t at = list.find("current_player=\"1\"");
    ASSERT_NE(at, std::string::npos);
    list[at + std::string("current_player=\"").size()] = '0';
    Write("players.dat", list);

    auto store = Load();
    EXPECT_TRUE(store->WasPlayersFileDamaged());
    EXPECT_EQ(store->GetCreatedCount(), 2);
    EXPECT_EQ(store->GetCurrentIndex(), 0);
    const std::vector<std::string> kept = DamagedCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("players.dat.damaged-", 0), 0u);
    EXPECT_EQ(CheckXmlSeal(Read("players.dat")), SEAL_INTACT) << "written again at once";
    EXPECT_FALSE(Load()->WasPlayersFileDamaged());
}

// A whole save folder: players.dat, seven profiles, a kept level and an editor level, then what
// the players window does (add, rename, delete, select), a save and a reload. The input holds
// the folder's files cut at the file marker: players.dat, player_0..6 (a part beginning with '<'
// is an unscrambled document, sealed, scrambled and given its size record; "U<" the same without
// the seal, as older games wrote it; any other part is stored with its length), the kept level,
// the editor level and the action (first byte: which, second: the slot, the rest: a name).
// Aborts when a player that was listed is lost, two slots hold one player, or the reload reads
// other than what was saved.
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "shell/ProfileFiles.h"
#include "shell/ProfileStore.h"
#include "shell/ResumeRecord.h"
#include "shell/SaveSeal.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t kProfiles = CProfileStore::kSlotCount;
constexpr const char* kUserLevel = "levels/1/1.xml";

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "save folder invariant broken: %s\n", what);
        std::abort();
    }
}

std::unique_ptr<CProfileStore> LoadStore(ORX::fuzz::CFuzzFolder& folder) {
    ProfileContext context;
    context.levelsCount = 60;
    context.levelsInPack = 20;
    context.trophyDefinitions = {{"trophy_1", 5, 0, false}, {"trophy_10", 3, 0, false}};
    context.defaultName = [] { return std::string("Player"); };
    auto store = std::make_unique<CProfileStore>(folder.Files(), ProfileStoreSettings{true, false, false}, context);
    store->LoadFromFolder(folder.Root());
    return store;
}

// What a reload must give back: each created slot's player id and document.
std::map<int, std::pair<std::uint64_t, std::string>> Snapshot(CProfileStore& store) {
    std::map<int, std::pair<std::uint64_t, std::string>> slots;
    for (int slot = 0; slot < store.GetSlotCount(); ++slot) {
        CGamePlayer& player = store.GetPlayer(slot);
        if (!player.IsCreated())
            continue;
        pugi::xml_document document;
        player.Save(document);
        std::ostringstream text;
        document.save(text);
        slots[slot] = {player.GetId(), text.str()};
    }
    return slots;
}

std::set<std::uint64_t> Ids(CProfileStore& store) {
    std::set<std::uint64_t> ids;
    int created = 0;
    for (int slot = 0; slot < store.GetSlotCount(); ++slot)
        if (store.GetPlayer(slot).IsCreated()) {
            ids.insert(store.GetPlayer(slot).GetId());
            ++created;
        }
    Check(int(ids.size()) == created, "two slots hold one player");
    return ids;
}

std::optional<std::string> ReadFile(ORX::fuzz::CFuzzFolder& folder, const std::string& path) {
    return ReadAbsoluteFile(folder.Files(), path);
}

} // namespace

ORX_FUZZ_TARGET(save_folder) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    auto parts = ORX::fuzz::SplitFiles(data, size, 1 + kProfiles + 3);
    folder.Write("players.dat", parts[0]);
    for (std::size_t slot = 0; slot < kProfiles; ++slot) {
        std::string bytes = parts[1 + slot];
        if (bytes.empty())
            continue;
        const bool unsealed = bytes.size() > 1 && bytes[0] == 'U' && bytes[1] == '<';
        if (unsealed)
            bytes.erase(0, 1);
        if (bytes[0] == '<') {
            if (!unsealed)
                bytes = SealXmlText(bytes);
            ScrambleProfileBytes(bytes);
        }
        const ProfileFilePaths paths(folder.Root(), int(slot));
        folder.Write(paths.dat.substr(folder.Root().size()), bytes);
        folder.Write(paths.size.substr(folder.Root().size()), EncodeSizeRecord(bytes.size()));
    }
    // The kept level goes where its player's id says, when it names one.
    std::string resumePath;
    if (const SResumeRead read = ParseResumeRecord(parts[1 + kProfiles]); read.record && read.record->playerId) {
        const SResumeRecord& record = *read.record;
        resumePath =
            ResumeFilePath(folder.Root(), record.playerId, {record.game, record.pack, record.level, record.mode});
        folder.Write(resumePath.substr(folder.Root().size()), parts[1 + kProfiles]);
    }
    const std::string userLevel = parts[2 + kProfiles];
    folder.Write(kUserLevel, userLevel);
    const std::string& action = parts[3 + kProfiles];

    auto store = LoadStore(folder);
    std::set<std::uint64_t> expected = Ids(*store);
    const bool resumeOwned =
        !resumePath.empty() && expected.count(ParseResumeRecord(parts[1 + kProfiles]).record->playerId) != 0;

    const int which = action.empty() ? 0 : std::uint8_t(action[0]) % 4;
    const int slot = action.size() < 2 ? 0 : std::uint8_t(action[1]) % int(kProfiles);
    const std::string name = action.size() < 2 ? std::string("Zoe") : action.substr(2);
    switch (which) {
    case 0: // add, as the add-player window allows it
        if (!name.empty() && !store->IsNameTaken(name, false) && store->AddPlayer(name)) {
            Check(expected.insert(store->GetCurrent().GetId()).second, "a new player took an old one's id");
            Check(store->GetCurrent().GetName() == name, "the new player is not current");
        }
        break;
    case 1: // rename the current player
        if (store->GetCurrentIndex() >= 0 && !name.empty() && !store->IsNameTaken(name, true)) {
            store->GetCurrent().SetName(name);
            store->SaveCurrent();
        }
        break;
    case 2: // delete
        if (store->GetPlayer(slot).IsCreated()) {
            const std::uint64_t id = store->GetPlayer(slot).GetId();
            Check(store->DeletePlayer(slot), "deleting a listed player failed");
            expected.erase(id);
        }
        break;
    default:
        if (store->GetPlayer(slot).IsCreated())
            store->SelectPlayer(slot);
        break;
    }
    Check(Ids(*store) == expected, "a player was lost or came back by the action");
    store->SaveAll();
    const auto saved = Snapshot(*store);
    const int current = store->GetCurrentIndex();

    auto reloaded = LoadStore(folder);
    Check(Ids(*reloaded) == expected, "a player was lost by the save and reload");
    Check(Snapshot(*reloaded) == saved, "the reload reads other than what was saved");
    if (current >= 0 && store->GetPlayer(current).IsCreated())
        Check(reloaded->GetCurrentIndex() == current, "the current player changed by the reload");
    Check(ReadFile(folder, folder.Root() + kUserLevel) == userLevel, "an editor level was touched");
    if (resumeOwned) {
        const std::uint64_t owner = ParseResumeRecord(parts[1 + kProfiles]).record->playerId;
        if (expected.count(owner))
            Check(ReadFile(folder, resumePath) == parts[1 + kProfiles], "a kept level of a listed player went");
    }
    return 0;
}

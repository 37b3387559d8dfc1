#include "shell/ProfileStore.h"

#include "core/Log.h"
#include "core/Console.h"
#include "resources/FileSystem.h"
#include "shell/ProfileFiles.h"
#include "shell/ProfileNameFold.h"
#include "shell/SaveSeal.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::string Serialise(const pugi::xml_document& document) {
    struct StringWriter final : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer); // the library's default settings, declaration included
    return writer.text;
}

} // namespace

CProfileStore::CProfileStore(ORX::IFileSystem& files, ProfileStoreSettings settings, ProfileContext context)
    : m_files(files), m_settings(std::move(settings)), m_context(std::move(context)) {
    m_context.changed = [this](int slot) { NoteChanged(slot); };
    m_context.singleMode = m_settings.singleMode;
    if (m_settings.hasGame) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            m_profiles.push_back(MakeProfile(slot));
    }
    m_unsaved.assign(m_profiles.size(), false);
    m_freed.assign(m_profiles.size(), false);
    m_defaultProfile = MakeProfile(-1);
    m_defaultProfile->Reset();
    m_defaultProfile->SetName("");
}

std::unique_ptr<CGamePlayer> CProfileStore::MakeProfile(int slot) const {
    return std::make_unique<CGamePlayer>(slot, m_context);
}

CGamePlayer& CProfileStore::GetCurrent() {
    if (m_current < 0 || m_current >= int(m_profiles.size()))
        return *m_defaultProfile;
    return *m_profiles[std::size_t(m_current)];
}

int CProfileStore::GetCreatedCount() const {
    return int(std::count_if(m_profiles.begin(), m_profiles.end(), [](const auto& p) { return p->IsCreated(); }));
}

bool CProfileStore::IsCreatedSlot(int slot) const {
    return slot >= 0 && slot < int(m_profiles.size()) && m_profiles[std::size_t(slot)]->IsCreated();
}

int CProfileStore::FirstCreatedSlot() const {
    for (int slot = 0; slot < int(m_profiles.size()); ++slot)
        if (IsCreatedSlot(slot))
            return slot;
    return -1;
}

int CProfileStore::FreeSlot() const {
    for (int slot = 0; slot < int(m_profiles.size()); ++slot) {
        if (IsCreatedSlot(slot))
            continue;
        if (m_freed[std::size_t(slot)] || m_saveFolder.empty() ||
            !HasProfileFile(m_files, ProfileFilePaths(m_saveFolder, slot)))
            return slot;
    }
    return -1;
}

void CProfileStore::LoadAll(const std::string& company, const std::string& product, const std::string& publisher) {
    LoadFromFolder(m_files.BuildSaveFolder(company, product, publisher));
}

void CProfileStore::LoadFromFolder(const std::string& folder) {
    m_saveFolder = folder;
    m_playersFile = folder + "players.dat";
    for (int slot = 0; slot < int(m_profiles.size()); ++slot)
        m_profiles[std::size_t(slot)] = MakeProfile(slot);
    m_unsaved.assign(m_profiles.size(), false);
    m_freed.assign(m_profiles.size(), false);
    m_current = -1;

    // Every slot is read: a lost slot 0 says nothing about the players after it.
    for (int slot = 0; slot < int(m_profiles.size()); ++slot)
        LoadSlot(slot);
    const std::map<int, int> movedTo = DropLeftoverCopies();
    if (GetCreatedCount() > 0) {
        int named = ReadPlayersFile();
        // A cut deletion may have moved the current player: it stays current where it went.
        const auto moved = movedTo.find(named);
        if (moved != movedTo.end())
            named = moved->second;
        m_current = named;
        if ((m_playersFileDamaged || moved != movedTo.end()) && IsCreatedSlot(named)) {
            WritePlayersFile();
        } else if (!IsCreatedSlot(named)) {
            m_current = FirstCreatedSlot();
            ORX::Log().Error("The current player (slot " + std::to_string(named) + ") is not there; slot " +
                             std::to_string(m_current) + " is current instead.");
            // Corrected at once, so the next start does not play as nobody either.
            WritePlayersFile();
        }
    } else if (m_settings.useDefaultPlayer && !m_profiles.empty()) {
        // First start.
        m_current = FreeSlot();
        if (m_current >= 0)
            m_profiles[std::size_t(m_current)]->Reset();
    }
    ApplyCurrentSettings();
}

std::map<int, int> CProfileStore::DropLeftoverCopies() {
    // A deletion moves each later player down a slot, one file at a time; a kill between two
    // of those writes leaves a player in its new slot and still in its old one. The lower slot
    // holds the newer save: the copy above it is not listed and its files go with the next save.
    std::map<std::uint64_t, int> seen; // id -> the slot that keeps it
    std::map<int, int> movedTo;
    for (int slot = 0; slot < int(m_profiles.size()); ++slot) {
        CGamePlayer& profile = *m_profiles[std::size_t(slot)];
        if (!profile.IsCreated())
            continue;
        if (auto kept = seen.find(profile.GetId()); kept != seen.end()) {
            ORX::Log().Error("Profile slot " + std::to_string(slot) + " repeats the player of slot " +
                             std::to_string(kept->second) + " (a deletion was cut off); it is removed.");
            movedTo[slot] = kept->second;
            m_profiles[std::size_t(slot)] = MakeProfile(slot);
            m_freed[std::size_t(slot)] = true;
            continue;
        }
        seen[profile.GetId()] = slot;
    }
    return movedTo;
}

int CProfileStore::ReadPlayersFile() {
    std::optional<std::string> text = ReadAbsoluteFile(m_files, m_playersFile);
    pugi::xml_document document;
    if (!text)
        return 0;
    if (CheckXmlSeal(*text) == SEAL_BROKEN || !document.load_buffer(text->data(), text->size()) ||
        !document.first_child()) {
        const std::string kept = KeepDamagedFile(m_files, m_playersFile, *text);
        ORX::Log().Error(m_playersFile + " is damaged; the first player is current" +
                         (kept.empty() ? std::string(".") : "; the damaged file is kept as " + kept));
        m_playersFileDamaged = true;
        return 0;
    }
    return ORX::vesper::ui::AttrInt(document.first_child(), "current_player", 0);
}

void CProfileStore::LoadSlot(int slot) {
    const ProfileFilePaths paths(m_saveFolder, slot);
    ProfileFileContent content = ReadProfileFiles(m_files, paths);
    if (content.state == PROFILE_FILE_MISSING) {
        if (HasProfileFile(m_files, paths))
            ORX::Log().Error("Profile " + paths.dat + " cannot be read; it stays as it is and its slot unused.");
        return;
    }
    CGamePlayer& profile = *m_profiles[std::size_t(slot)];
    pugi::xml_document document;
    const bool parsed = bool(document.load_buffer(content.document.data(), content.document.size()));
    if (content.state == PROFILE_FILE_REPAIRED)
        ORX::Log().Info("Profile " + paths.dat + " was saved when the game stopped; its size record is repaired.");
    if (content.state != PROFILE_FILE_DAMAGED && parsed) {
        profile.Load(document);
        profile.SetSlot(slot);
        // A save from before seals gets one with the next save.
        if (profile.IsCreated() && CheckXmlSeal(content.document) == SEAL_NONE)
            NoteChanged(slot);
        if (profile.IsCreated() && profile.GetId() == 0) {
            // A save from before ids: given one now and written with the next save, for good.
            profile.SetId(CBasePlayer::NewId());
            NoteChanged(slot);
        }
        return;
    }

    ORX::ConsoleNotice("File is corrupted! " + paths.dat);
    const std::string kept = KeepDamagedFile(m_files, paths.dat, content.raw);
    ORX::Log().Error("Profile " + paths.dat + " is damaged and starts again" +
                     (kept.empty() ? std::string(" (the damaged file could not be kept)")
                                   : "; the damaged file is kept as " + kept));
    profile.Reset();
    profile.SetCorrupted(true);
    // A cut-off document still yields the elements before the cut; the name counts only when
    // the element after it made it too, so a half-written name is not taken.
    pugi::xml_node name = document.child("system").child("name");
    if (name && (parsed || name.next_sibling()) && name.attribute("value"))
        profile.SetName(name.attribute("value").as_string());
    // Its kept levels stay its own when the id survived the damage whole.
    if (const std::uint64_t id =
            ParsePlayerId(document.child("system").child("player_id").attribute("value").as_string()))
        profile.SetId(id);
}

void CProfileStore::ApplyCurrentSettings() {
    if (m_applySettings)
        m_applySettings(GetCurrent());
}

void CProfileStore::WritePlayersFile() {
    if (m_saveFolder.empty())
        return; // nothing loaded yet, so there is nowhere to save
    pugi::xml_document document;
    document.append_child("config").append_attribute("current_player").set_value(std::to_string(m_current).c_str());
    const std::string text = SealXmlText(Serialise(document));
    WriteSaveFile([&] { return WriteIfChanged(m_files, m_playersFile, text); }, m_playersFile);
}

bool CProfileStore::WriteSaveFile(const std::function<bool()>& write, const std::string& path) {
    errno = 0;
    if (write())
        return true;
    const int error = errno;
    const std::string reason = error != 0 ? std::strerror(error) : "the file could not be written";
    // Files are replaced whole by a rename, so a failed write leaves any earlier one as it was.
    std::FILE* earlier = m_files.OpenAbsolute(path, "rb");
    const bool hadSave = earlier != nullptr;
    if (earlier)
        std::fclose(earlier);
    ORX::Log().Error("Cannot save " + path + ": " + reason +
                     (hadSave ? "; the previous save stays in place." : "; nothing of it was saved before."));
    if (!m_saveFailureTold && m_saveFailed) {
        m_saveFailureTold = true;
        m_saveFailed(reason);
    }
    return false;
}

void CProfileStore::NoteChanged(int slot) {
    // The stand-in profile (slot -1) is never saved.
    if (slot >= 0 && slot < int(m_unsaved.size()))
        m_unsaved[std::size_t(slot)] = true;
}

void CProfileStore::SaveSlot(int slot) {
    m_unsaved[std::size_t(slot)] = false;
    if (m_saveFolder.empty())
        return;
    const ProfileFilePaths paths(m_saveFolder, slot);
    const CGamePlayer& profile = *m_profiles[std::size_t(slot)];
    if (!profile.IsCreated()) {
        // Only the files of a player deleted here go; others in an empty slot are not ours.
        if (m_freed[std::size_t(slot)])
            RemoveProfileFiles(m_files, paths);
        return;
    }
    pugi::xml_document document;
    profile.Save(document);
    std::string bytes = SealXmlText(Serialise(document));
    ScrambleProfileBytes(bytes);
    WriteSaveFile([&] { return WriteProfileFiles(m_files, paths, bytes); }, paths.dat);
}

void CProfileStore::SaveAll() {
    if (m_profiles.empty())
        return;
    WritePlayersFile();
    for (int slot = 0; slot < int(m_profiles.size()); ++slot)
        SaveSlot(slot);
}

void CProfileStore::SaveIfChanged() {
    // Play changes no player list, so only the changed profiles are written, not "players.dat".
    for (int slot = 0; slot < int(m_unsaved.size()); ++slot)
        if (m_unsaved[std::size_t(slot)])
            SaveSlot(slot);
}

void CProfileStore::SaveCurrent() {
    if (m_profiles.empty())
        return;
    if (m_current < 0)
        m_current = 0;
    WritePlayersFile();
    SaveSlot(m_current);
}

bool CProfileStore::AddPlayer(const std::string& name) {
    const int slot = FreeSlot();
    if (slot < 0) {
        ORX::Log().Error("Every player slot is taken; \"" + name + "\" is not added.");
        return false;
    }
    m_freed[std::size_t(slot)] = false;
    // A fresh object: nothing of a player deleted from this slot carries over.
    std::unique_ptr<CGamePlayer> profile = MakeProfile(slot);
    profile->Reset();
    profile->SetName(name);
    if (m_current >= 0)
        profile->CopySystemSettings(GetCurrent());
    m_profiles[std::size_t(slot)] = std::move(profile);
    m_current = slot;
    SaveAll();
    return true;
}

bool CProfileStore::DeletePlayer(int slot) {
    if (slot < 0 || slot >= int(m_profiles.size()) || !m_profiles[std::size_t(slot)]->IsCreated())
        return false;
    const CGamePlayer* current =
        IsCreatedSlot(m_current) && m_current != slot ? m_profiles[std::size_t(m_current)].get() : nullptr;
    m_profiles[std::size_t(slot)]->SetCreated(false);
    // The slot's files are not removed here: the saves below rewrite them with the next player
    // and removes only the freed end of the run. Only the run of created players after the slot
    // moves up, so a slot left alone at load keeps its files and place.
    int last = slot;
    for (; last + 1 < int(m_profiles.size()) && IsCreatedSlot(last + 1); ++last)
        std::swap(m_profiles[std::size_t(last)], m_profiles[std::size_t(last) + 1]);
    m_freed[std::size_t(last)] = true;
    for (int i = 0; i < int(m_profiles.size()); ++i)
        m_profiles[std::size_t(i)]->SetSlot(i);

    if (current) {
        m_current = int(std::find_if(m_profiles.begin(), m_profiles.end(),
                                     [current](const auto& p) { return p.get() == current; }) -
                        m_profiles.begin());
    } else {
        // The current player went: the one moved into its place, else the nearest before it.
        while (m_current > 0 && !IsCreatedSlot(m_current))
            --m_current;
        if (!IsCreatedSlot(m_current))
            m_current = std::max(FirstCreatedSlot(), 0);
    }
    // The moves first, then the list, then the freed files: a kill before the list leaves the
    // old current slot holding its player or the copy that tells where it went.
    for (int i = 0; i < int(m_profiles.size()); ++i)
        if (IsCreatedSlot(i))
            SaveSlot(i);
    WritePlayersFile();
    for (int i = 0; i < int(m_profiles.size()); ++i)
        if (!IsCreatedSlot(i))
            SaveSlot(i);
    return true;
}

bool CProfileStore::SelectPlayer(int slot) {
    if (slot < 0 || slot >= int(m_profiles.size()))
        return false;
    m_current = slot;
    WritePlayersFile();
    return true;
}

bool CProfileStore::IsNameTaken(const std::string& name, bool ignoreCurrent) const {
    const std::string folded = FoldNameCase(name);
    for (int slot = 0; slot < int(m_profiles.size()); ++slot) {
        const CGamePlayer& profile = *m_profiles[std::size_t(slot)];
        if (!profile.IsCreated() || (ignoreCurrent && slot == m_current))
            continue;
        if (FoldNameCase(profile.GetName()) == folded)
            return true;
    }
    return false;
}

#pragma once

#include "shell/ProfileContext.h"
#include "shell/ProfileGamePlayer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ORX {
class IFileSystem;
}

// What the store reads from the configuration.
struct ProfileStoreSettings {
    bool hasGame = true;           // without a game to play there are no slots and no files
    bool useDefaultPlayer = false; // first start creates slot 0 instead of asking for a name
    bool singleMode = false;       // a game of one mode: every profile plays relaxed
};

// Up to seven named profiles in fixed slots, which one is current, and their files in the save
// folder. The created ones are 0..k-1 unless a slot's files were lost or damaged outside the
// game; such a slot is left as it is and never taken. While no profile is current, a default
// profile stands in and is never saved.
class CProfileStore final {
public:
    static constexpr int kSlotCount = 7;

    CProfileStore(ORX::IFileSystem& files, ProfileStoreSettings settings, ProfileContext context);
    CProfileStore(const CProfileStore&) = delete; // profiles point at the context inside
    CProfileStore& operator=(const CProfileStore&) = delete;

    // Builds the save folder under the application-data folder, then loads from it.
    void LoadAll(const std::string& company, const std::string& product, const std::string& publisher);
    // Loads every slot from a folder ending in "/" and applies the current player's settings.
    void LoadFromFolder(const std::string& folder);
    // Explicit saves write at once and settle whatever was waiting for SaveIfChanged.
    void SaveAll();
    void SaveCurrent();
    // Writes the profiles changed during play since the last save (progress, stars), each
    // once; nothing when nothing changed. The application calls it once per frame.
    void SaveIfChanged();

    bool AddPlayer(const std::string& name);
    bool DeletePlayer(int slot);
    bool SelectPlayer(int slot);
    bool IsNameTaken(const std::string& name, bool ignoreCurrent) const;

    CGamePlayer& GetCurrent();
    CGamePlayer& GetPlayer(int slot) { return *m_profiles.at(std::size_t(slot)); }
    int GetCurrentIndex() const { return m_current; }
    int GetCreatedCount() const;
    int GetSlotCount() const { return int(m_profiles.size()); }
    const std::string& GetSaveFolder() const { return m_saveFolder; }

    // The popup that announces completed trophies; null keeps them queued.
    void SetAnnouncer(ITrophyAnnouncer* announcer) { m_context.announcer = announcer; }
    // Called with the current profile after loading: cursor, window mode, volumes.
    void SetSettingsApplier(std::function<void(const CBasePlayer&)> apply) { m_applySettings = std::move(apply); }
    void SetDefaultName(std::function<std::string()> name) { m_context.defaultName = std::move(name); }
    void ApplyCurrentSettings();
    // True when "players.dat" was there but unreadable at the last load (the players are kept,
    // slot 0 becomes current); the title tells the player once and clears it.
    bool WasPlayersFileDamaged() const { return m_playersFileDamaged; }
    void ClearPlayersFileDamaged() { m_playersFileDamaged = false; }
    // Hears the first save of the run that failed, with the reason the system gave; every later
    // save still tries and only logs.
    void SetSaveFailureListener(std::function<void(const std::string& reason)> listener) {
        m_saveFailed = std::move(listener);
    }

private:
    std::unique_ptr<CGamePlayer> MakeProfile(int slot) const;
    void LoadSlot(int slot);
    // The slots dropped, each with the slot that keeps its player.
    std::map<int, int> DropLeftoverCopies();
    void SaveSlot(int slot);
    void NoteChanged(int slot);
    void WritePlayersFile();
    // Writes through the file system; a failure is logged with its reason and told once.
    bool WriteSaveFile(const std::function<bool()>& write, const std::string& path);
    int ReadPlayersFile();
    bool IsCreatedSlot(int slot) const;
    int FirstCreatedSlot() const;
    // The first slot that is not created and whose files are absent or were freed by this store.
    int FreeSlot() const;

    ORX::IFileSystem& m_files;
    ProfileStoreSettings m_settings;
    ProfileContext m_context;
    int m_current = -1;
    std::string m_saveFolder;
    std::string m_playersFile;
    std::vector<std::unique_ptr<CGamePlayer>> m_profiles;
    std::vector<bool> m_unsaved; // per slot: changed since its last write
    std::vector<bool> m_freed;   // per slot: its player was deleted here, so its files may go
    std::unique_ptr<CGamePlayer> m_defaultProfile;
    std::function<void(const CBasePlayer&)> m_applySettings;
    bool m_playersFileDamaged = false;
    std::function<void(const std::string&)> m_saveFailed;
    bool m_saveFailureTold = false;
};

#pragma once

#include "shell/ProfileBasePlayer.h"
#include "shell/ProfileContext.h"
#include "shell/TrophyRecord.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// A player of either game: settings, stars per mode and level, trophy progress per mode,
// first-time flags. Progress always goes to the current mode; a game of one mode (the
// context's `singleMode`) always plays relaxed.
class CGamePlayer : public CBasePlayer {
public:
    static constexpr int kMaxLevelStars = 3;
    // Saved trophy progress is cut to this, far above any trophy's need.
    static constexpr int kMaxTrophyCount = 1 << 30;

    using TrophyMap = std::map<std::string, TrophyRecord>;

    CGamePlayer(int slot, const ProfileContext& context);

    void Reset() override;
    void Save(pugi::xml_node document) const override;
    void Load(pugi::xml_node document) override;

    virtual int GetCurrentMode() const { return m_currentMode; }
    virtual void SetCurrentMode(int mode);
    virtual bool IsFirstComicsShown() const { return m_firstComicsShown; }
    virtual void SetFirstComicsShown(bool shown) { m_firstComicsShown = shown; }
    virtual bool IsFirstStart() const { return m_firstStart; }
    virtual void SetFirstStart(bool first) { m_firstStart = first; }
    // The marks are explained on their first level once per player; saves from before this
    // flag read as not shown.
    bool IsMarksTipShown() const { return m_marksTipShown; }
    void SetMarksTipShown();
    virtual int GetCurrentSet() const { return m_currentSet; }
    virtual void SetCurrentSet(int set) { m_currentSet = set; }

    // Stars. Levels are global numbers 1..levels count; 0 stars = not completed.
    // Keeps the better result only; an improvement awards trophies and is saved with the
    // store's next SaveIfChanged.
    void SetLevelStars(int level, int stars);
    int GetLevelStars(int mode, int level) const;
    int GetPackStars(int packIndex) const; // packIndex from 0, current mode
    int GetLastReachedLevel() const;       // current mode
    int GetTotalStars() const;             // current mode
    int GetLevelSlots() const { return m_levelSlots; }

    // Trophies of the current mode. Progress is saved with the store's next SaveIfChanged; a
    // trophy it completes is announced at once.
    void AddTrophyProgress(const std::string& id, int amount);
    void ResetTrophyProgress(const std::string& id);
    void AnnounceTrophy(const TrophyRecord& trophy);
    // The popup was closed: show the next queued trophy, if any.
    void ShowNextTrophy();
    const TrophyMap& GetTrophies(int mode) const;
    const TrophyRecord* FindTrophy(int mode, const std::string& id) const;
    int GetMaxTrophies() const { return m_maxTrophies; }
    const std::deque<TrophyRecord>& GetTrophyQueue() const { return m_trophyQueue; }

protected:
    // Everything below the <mahjong> element except the current mode, which the games treat
    // differently.
    void LoadProgress(pugi::xml_node mahjong);
    void ClearProgress();
    std::vector<int>& CurrentStars();
    TrophyMap& CurrentTrophies();
    void AwardStarTotals();
    // AddTrophyProgress without noting the change, for callers that note it once for several
    // steps; false when the trophy was already done.
    bool RecordTrophyProgress(const std::string& id, int amount);
    // Tells the store this profile has changes to save.
    void NoteChanged();

    const ProfileContext& m_context;
    int m_currentMode = PROFILE_MODE_RELAXED;
    bool m_firstComicsShown = false;
    bool m_firstStart = true;
    bool m_marksTipShown = false;
    int m_currentSet = 1;
    std::map<int, std::vector<int>> m_stars;
    int m_levelSlots = 1;
    std::map<int, TrophyMap> m_trophies;
    int m_maxTrophies = 0;
    std::deque<TrophyRecord> m_trophyQueue; // announcements waiting for the popup; never saved
};

// The trophy half of the game profile: progress, completion, the meta trophy and the
// announcement queue.

#include "shell/ProfileGamePlayer.h"
#include "shell/TrophyAnnouncer.h"
#include "shell/TrophyIds.h"

void CGamePlayer::AddTrophyProgress(const std::string& id, int amount) {
    if (RecordTrophyProgress(id, amount))
        NoteChanged();
}

bool CGamePlayer::RecordTrophyProgress(const std::string& id, int amount) {
    TrophyMap& trophies = CurrentTrophies();
    auto found = trophies.find(id);
    if (found == trophies.end())
        found = trophies.emplace(id, TrophyRecord{id, 0, 0, false}).first;
    TrophyRecord& trophy = found->second;
    if (trophy.done)
        return false;
    trophy.count += amount;
    if (trophy.count >= trophy.need) {
        trophy.done = true;
        RecordTrophyProgress(TrophyIds::kMeta, 1); // map nodes stay put, so trophy is still valid
        AnnounceTrophy(trophy);
    }
    return true;
}

void CGamePlayer::ResetTrophyProgress(const std::string& id) {
    TrophyMap& trophies = CurrentTrophies();
    auto found = trophies.find(id);
    if (found != trophies.end() && !found->second.done)
        found->second.count = 0;
}

void CGamePlayer::AwardStarTotals() {
    for (const char* id : TrophyIds::kStarTotals)
        ResetTrophyProgress(id);
    const int total = GetTotalStars();
    for (const char* id : TrophyIds::kStarTotals)
        RecordTrophyProgress(id, total);
}

void CGamePlayer::AnnounceTrophy(const TrophyRecord& trophy) {
    ITrophyAnnouncer* announcer = m_context.announcer;
    if (trophy.id.empty() || (announcer && !announcer->IsAnnounced(trophy.id)))
        return;
    if (!announcer || announcer->IsShowing())
        m_trophyQueue.push_back(trophy);
    else
        announcer->Show(trophy);
}

void CGamePlayer::ShowNextTrophy() {
    if (m_trophyQueue.empty() || !m_context.announcer)
        return;
    TrophyRecord next = m_trophyQueue.front();
    m_trophyQueue.pop_front();
    m_context.announcer->Show(next);
}

const CGamePlayer::TrophyMap& CGamePlayer::GetTrophies(int mode) const {
    static const TrophyMap kNone;
    auto found = m_trophies.find(mode);
    return found == m_trophies.end() ? kNone : found->second;
}

const TrophyRecord* CGamePlayer::FindTrophy(int mode, const std::string& id) const {
    const TrophyMap& trophies = GetTrophies(mode);
    auto found = trophies.find(id);
    return found == trophies.end() ? nullptr : &found->second;
}

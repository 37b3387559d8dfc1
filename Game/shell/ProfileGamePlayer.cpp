#include "shell/ProfileGamePlayer.h"

#include "shell/ProfileXml.h"
#include "shell/TrophyIds.h"

#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

constexpr int kModes[] = {PROFILE_MODE_NORMAL, PROFILE_MODE_RELAXED};

const char* ModeElement(int mode) { return mode == PROFILE_MODE_NORMAL ? "normal_mode" : "relaxed_mode"; }

} // namespace

CGamePlayer::CGamePlayer(int slot, const ProfileContext& context)
    : CBasePlayer(slot), m_context(context), m_levelSlots(std::max(0, context.levelsCount) + 1) {
    for (int mode : kModes) {
        m_stars[mode].assign(std::size_t(m_levelSlots), 0);
        m_trophies[mode];
    }
}

void CGamePlayer::SetCurrentMode(int mode) {
    // Only the two modes have stars and trophies; anything else would record into nothing.
    m_currentMode = mode == PROFILE_MODE_NORMAL ? PROFILE_MODE_NORMAL : PROFILE_MODE_RELAXED;
}

void CGamePlayer::ClearProgress() {
    for (int mode : kModes) {
        std::fill(m_stars[mode].begin(), m_stars[mode].end(), 0);
        TrophyMap& trophies = m_trophies[mode];
        trophies.clear();
        for (const TrophyRecord& definition : m_context.trophyDefinitions)
            trophies[definition.id] = TrophyRecord{definition.id, definition.need, 0, false};
    }
    m_maxTrophies = int(m_context.trophyDefinitions.size());
}

void CGamePlayer::Reset() {
    m_created = true;
    if (m_id == 0)
        m_id = NewId();
    m_corrupted = false;
    m_soundVolume = 50.0f;
    m_musicVolume = 50.0f;
    m_fullscreen = true;
    m_customCursor = true;
    m_currentSet = 1;
    m_name = m_context.defaultName ? m_context.defaultName() : std::string("Player");
    ClearProgress();
    m_trophyQueue.clear();
    m_firstComicsShown = false;
    m_firstStart = true;
    m_marksTipShown = false;
}

void CGamePlayer::Save(pugi::xml_node document) const {
    CBasePlayer::Save(document);
    pugi::xml_node mahjong = document.append_child("mahjong");
    mahjong.append_attribute("first_comics_showed").set_value(ProfileXml::Bool(m_firstComicsShown));
    ProfileXml::SetValue(mahjong, "current_mode", m_currentMode == PROFILE_MODE_RELAXED ? "relaxed" : "normal");

    pugi::xml_node config = mahjong.append_child("config");
    config.append_attribute("max_trophies").set_value(ProfileXml::Int(m_maxTrophies).c_str());
    config.append_attribute("first_start").set_value(ProfileXml::Bool(m_firstStart));
    config.append_attribute("current_set").set_value(ProfileXml::Int(m_currentSet).c_str());
    config.append_attribute("marks_tip_shown").set_value(ProfileXml::Bool(m_marksTipShown));

    pugi::xml_node trophies = mahjong.append_child("trophies");
    for (int mode : kModes) {
        pugi::xml_node list = trophies.append_child(ModeElement(mode));
        for (const auto& [id, trophy] : m_trophies.at(mode)) {
            pugi::xml_node node = list.append_child("trophy");
            node.append_attribute("id").set_value(trophy.id.c_str());
            node.append_attribute("count").set_value(ProfileXml::Int(trophy.count).c_str());
            node.append_attribute("need").set_value(ProfileXml::Int(trophy.need).c_str());
            node.append_attribute("done").set_value(ProfileXml::Bool(trophy.done));
        }
    }
    for (int mode : kModes) {
        pugi::xml_node list = mahjong.append_child(ModeElement(mode));
        const std::vector<int>& stars = m_stars.at(mode);
        for (std::size_t level = 0; level < stars.size(); ++level) {
            pugi::xml_node node = list.append_child("level");
            node.append_attribute("id").set_value(ProfileXml::Int(int(level)).c_str());
            node.append_attribute("stars").set_value(ProfileXml::Int(stars[level]).c_str());
        }
    }
}

void CGamePlayer::LoadProgress(pugi::xml_node mahjong) {
    // Trophies start from the definitions so that a trophy added after this file was written
    // starts open with its real need instead of being done on its first progress.
    ClearProgress();
    m_firstComicsShown = mahjong.attribute("first_comics_showed").as_bool();
    pugi::xml_node config = mahjong.child("config");
    m_maxTrophies = ORX::vesper::ui::AttrInt(config, "max_trophies", 0);
    m_firstStart = config.attribute("first_start").as_bool();
    m_marksTipShown = config.attribute("marks_tip_shown").as_bool();
    m_currentSet = ORX::vesper::ui::AttrInt(config, "current_set", 0);
    if (m_currentSet == 0)
        m_currentSet = 1;

    for (int mode : kModes) {
        std::vector<int>& stars = m_stars[mode];
        for (pugi::xml_node level : mahjong.child(ModeElement(mode)).children("level")) {
            int id = ORX::vesper::ui::AttrInt(level, "id", -1);
            // A level has at most three stars; a hand-edited or damaged number must not turn
            // into star totals that award trophies or overflow.
            if (id >= 0 && id < int(stars.size()))
                stars[std::size_t(id)] = std::clamp(ORX::vesper::ui::AttrInt(level, "stars", 0), 0, kMaxLevelStars);
        }
        TrophyMap& trophies = m_trophies[mode];
        for (pugi::xml_node node : mahjong.child("trophies").child(ModeElement(mode)).children("trophy")) {
            TrophyRecord trophy;
            trophy.id = node.attribute("id").as_string();
            trophy.count =
                std::clamp(ORX::vesper::ui::AttrInt(node, "count", 0), 0, kMaxTrophyCount); // progress adds to it
            trophy.need = ORX::vesper::ui::AttrInt(node, "need", 0);
            trophy.done = node.attribute("done").as_bool();
            trophies[trophy.id] = trophy;
        }
    }
}

void CGamePlayer::Load(pugi::xml_node document) {
    CBasePlayer::Load(document);
    pugi::xml_node mahjong = document.child("mahjong");
    const bool relaxed = m_context.singleMode ||
                         std::string_view(ProfileXml::Value(mahjong, "current_mode").as_string()) == "relaxed";
    m_currentMode = relaxed ? PROFILE_MODE_RELAXED : PROFILE_MODE_NORMAL;
    LoadProgress(mahjong);
}

std::vector<int>& CGamePlayer::CurrentStars() { return m_stars[m_currentMode]; }

CGamePlayer::TrophyMap& CGamePlayer::CurrentTrophies() { return m_trophies[m_currentMode]; }

int CGamePlayer::GetLevelStars(int mode, int level) const {
    auto stars = m_stars.find(mode);
    if (stars == m_stars.end() || level < 0 || level >= int(stars->second.size()))
        return 0;
    return stars->second[std::size_t(level)];
}

void CGamePlayer::SetLevelStars(int level, int stars) {
    std::vector<int>& current = CurrentStars();
    if (level < 0 || level >= int(current.size()) || current[std::size_t(level)] >= stars)
        return;
    current[std::size_t(level)] = stars;
    if (m_context.levelsInPack > 0 && level % m_context.levelsInPack == 0)
        RecordTrophyProgress(TrophyIds::ForPackEnd(level, m_context.levelsInPack), 1);
    AwardStarTotals();
    NoteChanged();
}

void CGamePlayer::SetMarksTipShown() {
    if (m_marksTipShown)
        return;
    m_marksTipShown = true;
    NoteChanged();
}

void CGamePlayer::NoteChanged() {
    if (m_context.changed)
        m_context.changed(GetSlot());
}

int CGamePlayer::GetPackStars(int packIndex) const {
    const std::vector<int>& stars = m_stars.at(m_currentMode);
    const int first = packIndex * m_context.levelsInPack + 1;
    const int last = std::min((packIndex + 1) * m_context.levelsInPack, int(stars.size()) - 1);
    int sum = 0;
    for (int level = std::max(first, 1); level <= last; ++level)
        sum += stars[std::size_t(level)];
    return sum;
}

int CGamePlayer::GetLastReachedLevel() const {
    const std::vector<int>& stars = m_stars.at(m_currentMode);
    for (std::size_t level = 1; level < stars.size(); ++level)
        if (stars[level] == 0)
            return int(level) - 1;
    return int(stars.size()) - 1;
}

int CGamePlayer::GetTotalStars() const {
    const std::vector<int>& stars = m_stars.at(m_currentMode);
    return stars.empty() ? 0 : std::accumulate(stars.begin() + 1, stars.end(), 0);
}

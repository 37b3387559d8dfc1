#include "shell/scenes/InGamePlaylist.h"

#include "ui/UiContext.h"
#include "core/Log.h"
#include "resources/ResourcesManager.h"
#include "shell/ShellRules.h"
#include "shell/scenes/ShellUi.h"
#include "sound/SoundManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

using namespace ORX::vesper;

CInGamePlaylist& InGamePlaylist() {
    static CInGamePlaylist playlist;
    return playlist;
}

CInGamePlaylist::CInGamePlaylist() {
    const std::string file = ShellUi::ConfigString("in_game_music_xml");
    if (file.empty() || !ORX::vesper::ui::Ui())
        return;
    auto xml = ORX::vesper::ui::Ui()->Resources().GetXML(file);
    if (!xml) {
        ORX::Log().Error("The in-game playlist " + file + " cannot be read; the games play without music.");
        return;
    }
    for (pugi::xpath_node node : xml->Document().select_nodes("//object")) {
        const std::string name = node.node().attribute("name").as_string();
        if (!name.empty())
            m_tracks.push_back(name);
    }
}

void CInGamePlaylist::Play(int previous) {
    if (m_tracks.empty() || !ORX::vesper::ui::Ui())
        return;
    if (previous == -1 && m_current >= 0 && ORX::vesper::ui::Ui()->Sound().IsPlaying(m_tracks[std::size_t(m_current)]))
        return;
    m_active = true;
    m_current = ShellRules::NextTrack(int(m_tracks.size()), previous, [](int n) { return std::rand() % n; });
    ORX::vesper::ui::Ui()->Sound().Play(m_tracks[std::size_t(m_current)]);
    EnsureListener();
}

void CInGamePlaylist::StopAll() {
    m_current = -1;
    m_active = false;
    if (!ORX::vesper::ui::Ui())
        return;
    for (const std::string& track : m_tracks)
        ORX::vesper::ui::Ui()->Sound().Stop(track);
}

void CInGamePlaylist::OnStreamEnded(const std::string& name) {
    if (m_active && m_current >= 0 && name == m_tracks[std::size_t(m_current)])
        Play(m_current);
}

void CInGamePlaylist::EnsureListener() {
    if (m_listening || !ORX::vesper::ui::Ui())
        return;
    // Told in the update where the track runs out, so the next one starts without a pause.
    ORX::vesper::ui::Ui()->Sound().SetStreamEndedListener(
        [](const std::string& name) { InGamePlaylist().OnStreamEnded(name); });
    m_listening = true;
}

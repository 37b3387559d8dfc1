#include "shell/scenes/InGamePlaylist.h"

#include "ui/UiContext.h"
#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "resources/ResourcesManager.h"
#include "shell/ShellRules.h"
#include "shell/scenes/ShellUi.h"
#include "sound/SoundManager.h"
#include "ui/WidgetFactory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

using namespace ORX::vesper;

namespace {

// Asks the playlist now and then whether its track has ended; lives under the root.
class CPlaylistTicker : public ui::CBaseWidget {
public:
    ui::ReturnCodes Update(float seconds) override {
        m_wait -= seconds;
        if (m_wait <= 0.0f) {
            m_wait = CInGamePlaylist::kCheckSeconds;
            InGamePlaylist().Tick();
        }
        return ui::RC_PASS;
    }
    // Only a playing list has a track to watch.
    double OwnNextFrameIn() const override {
        const CInGamePlaylist& playlist = InGamePlaylist();
        return playlist.IsActive() && playlist.GetCurrent() >= 0 ? std::max(0.0, double(m_wait)) : kNever;
    }

private:
    float m_wait = CInGamePlaylist::kCheckSeconds;
};

} // namespace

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
    EnsureTicker();
}

void CInGamePlaylist::StopAll() {
    m_current = -1;
    m_active = false;
    if (!ORX::vesper::ui::Ui())
        return;
    for (const std::string& track : m_tracks)
        ORX::vesper::ui::Ui()->Sound().Stop(track);
}

void CInGamePlaylist::Tick() {
    if (!m_active || m_current < 0 || !ORX::vesper::ui::Ui())
        return;
    if (!ORX::vesper::ui::Ui()->Sound().IsPlaying(m_tracks[std::size_t(m_current)]))
        Play(m_current);
}

void CInGamePlaylist::EnsureTicker() {
    if (m_tickerAttached)
        return;
    auto* scenes = managers::CScenesManager::Current();
    if (!scenes || !scenes->GetRoot())
        return;
    auto* ticker = ui::CreateWidgetOf<CPlaylistTicker>();
    ticker->SetPersistent(true);
    ticker->SetName("in_game_playlist");
    scenes->GetRoot()->AddChild(ticker);
    m_tickerAttached = true;
}

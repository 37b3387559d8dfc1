#include "ui/actions/SoundAction.h"

#include "sound/SoundManager.h"

namespace ORX::vesper::helpers {
namespace {

// Sound actions run on the UI thread only, so the player needs no lock.
ActionSoundPlayer& Player() {
    static ActionSoundPlayer player;
    return player;
}

} // namespace

void SetActionSoundPlayer(ActionSoundPlayer player) { Player() = std::move(player); }

void PlayActionSoundsThrough(CSoundManager& manager) {
    SetActionSoundPlayer([&manager](const std::string& name) { manager.Play(name); });
}

void CPlaySoundAction::Start() {
    CBaseAction::Start();
    Play();
}

void CPlaySoundAction::Finish() { Play(); }

void CPlaySoundAction::Play() const {
    if (const ActionSoundPlayer& player = Player())
        player(m_name);
}

} // namespace ORX::vesper::helpers

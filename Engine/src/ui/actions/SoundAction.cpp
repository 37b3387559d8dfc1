#include "ui/actions/SoundAction.h"

#include "ui/WidgetKinds.h"

namespace ORX::vesper::helpers {

void CPlaySoundAction::Start() {
    CBaseAction::Start();
    Play();
}

void CPlaySoundAction::Finish() { Play(); }

void CPlaySoundAction::Play() const { ui::PlayUiSound(m_name); }

} // namespace ORX::vesper::helpers

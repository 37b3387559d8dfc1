#pragma once

#include "ui/actions/BaseAction.h"

#include <functional>
#include <string>

namespace ORX {
class CSoundManager;
}

namespace ORX::vesper::helpers {

// Where sound actions send their names. Unknown names must be ignored by the player.
using ActionSoundPlayer = std::function<void(const std::string& name)>;

// Replaces the process-wide player; an empty one silences sound actions.
void SetActionSoundPlayer(ActionSoundPlayer player);
// Sends sound actions to the sound manager, which ignores names it does not know.
// The manager must outlive every sound action that may still start.
void PlayActionSoundsThrough(CSoundManager& manager);

// Plays a named sound when it starts, and again when the queue makes it finish.
class CPlaySoundAction : public CBaseAction {
public:
    explicit CPlaySoundAction(std::string name) : m_name(std::move(name)) {}

    void Start() override;
    void Finish() override;
    const std::string& GetSoundName() const { return m_name; }

private:
    void Play() const;

    std::string m_name;
};

} // namespace ORX::vesper::helpers

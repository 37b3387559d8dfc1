#pragma once

#include "ui/actions/BaseAction.h"

#include <string>

namespace ORX::vesper::helpers {

// Plays a named sound (through the UI sound hook of ui/WidgetKinds.h) when it starts, and again when the queue makes it finish.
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

#pragma once

#include "ui/BaseWidget.h"

#include <array>
#include <string>

namespace ORX::vesper::ui {

// What the picture button and the text button share: four faces, one shown at a time, and
// the press and release rules. The disabled state is the disabled face being shown; the
// button still takes input so that a disabled click can be reported.
class CPushButtonWidget : public CBaseWidget {
public:
    enum Face { FACE_NORMAL, FACE_OVER, FACE_CLICKED, FACE_DISABLED, FACE_COUNT };

    bool IsDisabled() const override { return false; }
    void OnDisabledChanged() override;

    Face GetFace() const { return m_face; }
    bool IsShowingDisabled() const { return m_face == FACE_DISABLED; }
    const std::string& GetSoundName() const { return m_sound; }
    void SetSoundName(const std::string& name) { m_sound = name; }

protected:
    // Takes the face widgets (already children) and installs the press and release rules.
    void SetUpFaces(const std::array<CBaseWidget*, FACE_COUNT>& faces);
    void ShowFace(Face face);

    // A release inside after a press, while the over face shows: sound and callback.
    virtual void Clicked() = 0;
    // A release inside while the disabled face shows.
    virtual void DisabledClicked() = 0;
    // The notifications published after each; -1 publishes nothing.
    virtual int ClickEventId() const = 0;
    virtual int DisabledClickEventId() const { return -1; }

    std::string m_sound = "button_click";

private:
    ReturnCodes Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data);

    std::array<CBaseWidget*, FACE_COUNT> m_faceWidgets{};
    Face m_face = FACE_NORMAL;
};

} // namespace ORX::vesper::ui

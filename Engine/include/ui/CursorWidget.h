#pragma once

#include "ui/BaseWidget.h"

#include <string>

namespace ORX::vesper::ui {

class CImageWidget;

// The game's own mouse pointer: a container with one picture, kept above everything and
// moved to the mouse by the scene manager.
class CCursorWidget : public CBaseWidget {
public:
    void OnCreate() override;
    // The picture's upper-left corner sits on the mouse position.
    void SetPicture(const std::string& texture);
    CImageWidget* GetImage() const { return m_image; }

private:
    CImageWidget* m_image = nullptr;
};

} // namespace ORX::vesper::ui

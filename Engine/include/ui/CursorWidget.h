#pragma once

#include "ui/BaseWidget.h"

#include <string>

namespace ORX {
struct CImage;
}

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
    // The picture as the window system shows it, at `pixelsPerUnit` pixels per design unit
    // and the cursor's scale: an image whose upper-left pixel is the hot spot. False (with
    // nothing in `out`) when the picture's file cannot be read.
    bool BuildPicture(float pixelsPerUnit, CImage& out) const;
    // The picture's name, to tell when a built picture is out of date.
    const std::string& PictureName() const;

private:
    CImageWidget* m_image = nullptr;
};

} // namespace ORX::vesper::ui

#pragma once

#include "ui/BaseWidget.h"

namespace ORX::vesper::ui {

class CImageWidget;

// The keyboard's mark: a bright ring with a dark edge around a box, readable on light and dark
// pictures alike. The focus ring of every screen and the board cursors of the games use it.
class CFocusFrame : public CBaseWidget {
public:
    static constexpr Color kInner = 0xFFFFD23Cu; // gold
    static constexpr Color kOuter = 0xE0201408u; // near black

    void OnCreate() override;
    // The box in the parent's coordinates (upper-left corner and size); the ring lies outside it.
    void SetBox(float x, float y, float width, float height);
    void SetThickness(float thickness) { m_thickness = thickness; }

private:
    CImageWidget* m_bars[8] = {};
    float m_thickness = 3.0f;
};

} // namespace ORX::vesper::ui

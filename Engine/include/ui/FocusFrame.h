#pragma once

#include "platform/Mesh.h"
#include "ui/BaseWidget.h"

namespace ORX::vesper::ui {

// The keyboard's mark: a bright ring with a dark edge around a box, readable on light and dark
// pictures alike, its corners rounded like the widget it surrounds. The focus ring of every
// screen and the board cursors of the games use it.
class CFocusFrame : public CBaseWidget {
public:
    static constexpr Color kInner = 0xFFFFD23Cu; // gold
    static constexpr Color kOuter = 0xE0201408u; // near black

    void OnCreate() override;
    int DrawSelf(CRenderState& state) override;
    // The box in the parent's coordinates (upper-left corner and size) and the radius of its
    // corners; the ring lies outside it, following the corners at a constant distance.
    void SetBox(float x, float y, float width, float height, float radius = 0.0f);
    void SetThickness(float thickness) { m_thickness = thickness; }
    // The ring in the frame's own coordinates, for checks: outer edge, then the gold ring.
    const Mesh& Ring() const { return m_ring; }

private:
    void BuildRing();

    float m_width = 0.0f, m_height = 0.0f, m_radius = 0.0f;
    float m_thickness = 3.0f;
    Mesh m_ring;
    Mesh m_drawn; // the ring in design space, as last drawn
};

} // namespace ORX::vesper::ui

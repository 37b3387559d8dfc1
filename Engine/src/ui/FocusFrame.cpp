#include "ui/FocusFrame.h"

#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"

namespace ORX::vesper::ui {

void CFocusFrame::OnCreate() {
    SetCatchTouch(false);
    SetCatchKeys(false);
    SetAnchor(HS_UL);
    SetHotSpot(HS_UL);
    for (int i = 0; i < 8; ++i) {
        auto* bar = CreateWidgetOf<CImageWidget>();
        bar->SetTexture("images/ui/white.png");
        bar->SetAnchor(HS_UL);
        bar->SetHotSpot(HS_UL);
        bar->SetCatchTouch(false);
        bar->SetColor(i < 4 ? kOuter : kInner);
        AddChild(bar);
        m_bars[i] = bar;
    }
}

void CFocusFrame::SetBox(float x, float y, float width, float height) {
    SetPosition(Vector(x, y));
    // Outer edge first, then the ring inside it: top, bottom, left, right.
    const float t = m_thickness;
    for (int ring = 0; ring < 2; ++ring) {
        const float gap = ring == 0 ? 2.0f * t : t;  // how far outside the box the bar starts
        const float width2 = ring == 0 ? 3.0f * t : t; // the outer bars sit under the inner ones
        const float left = -gap, top = -gap;
        const float w = width + 2.0f * gap, h = height + 2.0f * gap;
        CImageWidget* const* bars = m_bars + ring * 4;
        const float rects[4][4] = {{left, top, w, width2},
                                   {left, top + h - width2, w, width2},
                                   {left, top, width2, h},
                                   {left + w - width2, top, width2, h}};
        for (int i = 0; i < 4; ++i) {
            CImageWidget* bar = bars[i];
            const Vector native = bar->GetSize();
            bar->SetPosition(Vector(rects[i][0], rects[i][1]));
            if (native.x > 0.0f && native.y > 0.0f)
                bar->SetScaleF(rects[i][2] / native.x, rects[i][3] / native.y, 1.0f);
        }
    }
}

} // namespace ORX::vesper::ui

#include "ui/SliderWidget.h"

#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>

namespace ORX::vesper::ui {

void CSliderWidget::OnCreate() {
    SetCatchTouch(true);
    m_base = CreateWidgetOf<CImageWidget>();
    m_base->SetCatchTouch(true);
    AddChild(m_base);
    m_fill = CreateWidgetOf<CImageWidget>();
    m_fill->SetCatchTouch(true);
    m_fill->SetAnchor(HS_UL);
    m_fill->SetHotSpot(HS_UL);
    m_base->AddChild(m_fill);
}

void CSliderWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "base"))
        SetBase(element.attribute("base").as_string());
    if (HasAttr(element, "fill"))
        SetFill(element.attribute("fill").as_string());
    if (HasAttr(element, "button"))
        SetKnob(element.attribute("button").as_string());
    SetFillOffset(AttrFloat(element, "fill_offset_x"), AttrFloat(element, "fill_offset_y"));
    SetPercent(AttrFloat(element, "percent"), false);
}

void CSliderWidget::SetBase(const std::string& texture) {
    m_base->SetTexture(texture);
    const Vector size = m_base->GetSize();
    SetSize(size.x, size.y, GetSize().z);
}

void CSliderWidget::SetFill(const std::string& texture) {
    m_fill->SetTexture(texture);
    SetPercent(m_value, false);
}

void CSliderWidget::SetKnob(const std::string& folder) {
    if (!m_knob) {
        m_knob = CreateWidgetOf<CButtonWidget>();
        // Measured from the fill's fixed left edge, so the knob's x alone keeps it on the
        // track; from the moving right edge it would run off by the fill's width.
        m_knob->SetAnchor(HS_ML);
        m_knob->SetHotSpot(HS_ML);
        m_fill->AddChild(m_knob);
    }
    m_knob->SetTextureFolder(folder);
    SetPercent(m_value, false);
}

void CSliderWidget::SetFillOffset(float x, float y) { m_fill->SetPosition(Vector(x, y, 0.0f)); }

void CSliderWidget::SetPercent(float value, bool notify) {
    m_value = std::clamp(value, 0.0f, 1.0f);
    m_fill->Crop(m_value, 1.0f, false);
    if (m_knob && m_knobFollows)
        m_knob->SetPositionX((GetSize().x - m_knob->GetSize().x) * m_value);
    if (notify && m_callback)
        m_callback(this, SE_CHANGED, m_value);
}

float CSliderWidget::ValueAt(const Vector& point) const {
    const float width = GetSize().x;
    if (width <= 0.0f)
        return 0.0f;
    return std::clamp(WorldToLocal(point).x / width, 0.0f, 1.0f);
}

void CSliderWidget::Nudge(float step) {
    SetPercent(m_value + step, true);
    if (m_callback)
        m_callback(this, SE_RELEASED, m_value);
}

ReturnCodes CSliderWidget::MouseDown(const Vector& point, int button) {
    const ReturnCodes base = CBaseWidget::MouseDown(point, button);
    if (!m_knob || button != 0 || !IsCatchTouch())
        return base;
    if (m_knob->HitTest(point)) {
        m_dragging = true;
        m_grabPoint = point;
        m_grabValue = m_value;
        return RC_HANDLED;
    }
    return RC_PASS;
}

ReturnCodes CSliderWidget::MouseMove(const Vector& point) {
    const ReturnCodes base = CBaseWidget::MouseMove(point);
    if (!m_knob || !IsCatchTouch())
        return base;
    if (m_dragging) {
        SetPercent(ValueAt(point), true);
        return RC_HANDLED;
    }
    return RC_PASS;
}

ReturnCodes CSliderWidget::MouseUp(const Vector& point, int button) {
    const ReturnCodes base = CBaseWidget::MouseUp(point, button);
    if (!m_knob || button != 0 || !IsCatchTouch())
        return base;
    if (m_dragging) {
        m_dragging = false;
        if (m_callback)
            m_callback(this, SE_RELEASED, m_value);
        return RC_HANDLED;
    }
    if (HitTest(point)) {
        SetPercent(ValueAt(point), true);
        if (m_callback)
            m_callback(this, SE_RELEASED, m_value);
        return RC_HANDLED;
    }
    return RC_PASS;
}

} // namespace ORX::vesper::ui

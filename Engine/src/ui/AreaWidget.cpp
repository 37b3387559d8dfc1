#include "ui/AreaWidget.h"

#include "ui/UiContext.h"
#include "ui/ImageWidget.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <cmath>
#include <string_view>

namespace ORX::vesper::ui {
namespace {

constexpr std::uint8_t kDebugColor[4] = {255, 255, 255, 180};

} // namespace

void CAreaWidget::OnCreate() { SetCatchTouch(true); }

void CAreaWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "area_type")) {
        const std::string_view type = element.attribute("area_type").as_string();
        m_type = type == "circle" ? AREA_CIRCLE : type == "polygon" ? AREA_POLYGON : AREA_RECTANGLE;
    }
    if (HasAttr(element, "radius"))
        m_radius = AttrFloat(element, "radius");
    if (HasAttr(element, "polygon"))
        m_polygon = ParseWidgetPoints(element.attribute("polygon").as_string());
}

Vector CAreaWidget::WorldPosition() const { return GetWorldTransform().position; }

bool CAreaWidget::HitTest(const Vector& point) {
    switch (m_type) {
    case AREA_CIRCLE: {
        const Vector d = point - WorldPosition();
        return std::sqrt(d.x * d.x + d.y * d.y) <= m_radius;
    }
    case AREA_POLYGON: return PointInPolygon(m_polygon, point - WorldPosition());
    default: return CBaseWidget::HitTest(point);
    }
}

int CAreaWidget::DrawSelf(CRenderState&) {
    if (IsDebug())
        DrawDebugOutline();
    return 0;
}

void CAreaWidget::DrawDebugOutline() {
    if (!Ui())
        return;
    const Vector origin = WorldPosition();
    CRender& render = Ui()->Render();
    if (m_type == AREA_CIRCLE) {
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a = kCircleStep * float(i), b = kCircleStep * float(i + 1);
            render.DrawLine(1.0f, origin.x + m_radius * std::cos(a), origin.y + m_radius * std::sin(a),
                            origin.x + m_radius * std::cos(b), origin.y + m_radius * std::sin(b), kDebugColor);
        }
    } else if (m_type == AREA_POLYGON && m_polygon.size() >= 2) {
        for (std::size_t i = 0; i < m_polygon.size(); ++i) {
            const Vector& a = m_polygon[i];
            const Vector& b = m_polygon[(i + 1) % m_polygon.size()];
            render.DrawLine(1.0f, origin.x + a.x, origin.y + a.y, origin.x + b.x, origin.y + b.y, kDebugColor);
        }
    }
}

} // namespace ORX::vesper::ui

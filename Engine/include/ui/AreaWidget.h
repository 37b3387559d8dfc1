#pragma once

#include "ui/BaseWidget.h"

#include <vector>

namespace ORX::vesper::ui {

// An invisible touch shape: the box, a circle around the area's world position, or a
// polygon of points relative to it.
class CAreaWidget : public CBaseWidget {
public:
    enum AreaType { AREA_RECTANGLE = 0, AREA_CIRCLE = 1, AREA_POLYGON = 2 };
    static constexpr int kCircleSegments = 36;
    static constexpr float kCircleStep = 0.17444445f;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    bool HitTest(const Vector& point) override;
    int DrawSelf(CRenderState& state) override;

    virtual void DrawDebugOutline();
    int GetAreaType() const { return m_type; }
    void SetAreaType(int type) { m_type = type; }
    // Design units around the world position; the area's scale does not apply.
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    const std::vector<Vector>& GetPolygon() const { return m_polygon; }
    void SetPolygon(std::vector<Vector> points) { m_polygon = std::move(points); }

private:
    Vector WorldPosition() const;

    int m_type = AREA_RECTANGLE;
    float m_radius = 0.0f;
    std::vector<Vector> m_polygon;
};

} // namespace ORX::vesper::ui

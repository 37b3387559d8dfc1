#include "ui/FocusFrame.h"

#include "ui/UiContext.h"

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {

namespace {

constexpr int kArcSteps = 6; // segments per quarter circle

// Points of a rounded rectangle grown by `grow`, clockwise from the top-left arc.
void Contour(float w, float h, float radius, float grow, std::vector<Vector>& out) {
    out.clear();
    const float r = radius + grow;
    const float cx[4] = {radius, w - radius, w - radius, radius};
    const float cy[4] = {radius, radius, h - radius, h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = float(M_PI) * (1.0f + 0.5f * float(corner));
        for (int i = 0; i <= kArcSteps; ++i) {
            const float a = start + float(M_PI) * 0.5f * float(i) / float(kArcSteps);
            out.emplace_back(cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a));
        }
    }
}

// The band between two contours of the same shape, as triangles.
void AddBand(Mesh& mesh, const std::vector<Vector>& inner, const std::vector<Vector>& outer, Color color) {
    const auto base = std::uint16_t(mesh.vertices.size());
    const auto n = std::uint16_t(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        mesh.vertices.push_back({inner[i].x, inner[i].y, 0.0f, color, 0.0f, 0.0f});
        mesh.vertices.push_back({outer[i].x, outer[i].y, 0.0f, color, 0.0f, 0.0f});
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        const auto a = std::uint16_t(base + 2 * i), b = std::uint16_t(base + 2 * ((i + 1) % n));
        mesh.indices.insert(mesh.indices.end(),
                            {a, std::uint16_t(a + 1), b, b, std::uint16_t(a + 1), std::uint16_t(b + 1)});
    }
}

} // namespace

void CFocusFrame::OnCreate() {
    SetCatchTouch(false);
    SetCatchKeys(false);
    SetAnchor(HS_UL);
    SetHotSpot(HS_UL);
}

void CFocusFrame::SetBox(float x, float y, float width, float height, float radius) {
    SetPosition(Vector(x, y));
    radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    if (width == m_width && height == m_height && radius == m_radius && !m_ring.vertices.empty())
        return;
    m_width = width, m_height = height, m_radius = radius;
    BuildRing();
}

void CFocusFrame::BuildRing() {
    // A dark band 3t wide outside the box with the gold ring in its middle: the gold reads on
    // light pictures by its edge and on dark ones by itself.
    const float t = m_thickness;
    m_ring = Mesh();
    std::vector<Vector> a, b;
    Contour(m_width, m_height, m_radius, 0.0f, a);
    Contour(m_width, m_height, m_radius, 3.0f * t, b);
    AddBand(m_ring, a, b, kOuter);
    Contour(m_width, m_height, m_radius, t, a);
    Contour(m_width, m_height, m_radius, 2.0f * t, b);
    AddBand(m_ring, a, b, kInner);
}

int CFocusFrame::DrawSelf(CRenderState& state) {
    if (!Ui() || m_ring.vertices.empty())
        return 0;
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    m_drawn = m_ring;
    const Color alpha = GetColor() >> 24;
    for (Vertex& v : m_drawn.vertices) {
        float x = 0.0f, y = 0.0f;
        world.Apply(v.x, v.y, x, y);
        v.x = x, v.y = y;
        v.color = (v.color & 0x00FFFFFFu) | (Color(((v.color >> 24) * alpha) / 255u) << 24);
    }
    Ui()->Render().SetBlendMode(BLEND_NORMAL);
    Ui()->Render().DrawMesh(nullptr, m_drawn);
    return 0;
}

} // namespace ORX::vesper::ui

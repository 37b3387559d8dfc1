#include "ui/ImageWidget.h"

#include "ui/UiContext.h"
#include "resources/AtlasRegistry.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ORX::vesper::ui {
namespace {} // namespace

// Malformed numbers read as atof reads them.
std::vector<Vector> ParseWidgetPoints(const std::string& text) {
    std::vector<Vector> points;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t comma = pair.find(',');
        if (!pair.empty())
            points.emplace_back(float(std::atof(pair.substr(0, comma).c_str())),
                                comma == std::string::npos ? 0.0f : float(std::atof(pair.substr(comma + 1).c_str())));
        start = end + 1;
    }
    return points;
}

CImageWidget::~CImageWidget() = default;

void CImageWidget::OnCreate() {}

void CImageWidget::EnsureSliceContainer() {
    // Made only for nine-sliced images: glyphs and faces are images too and need none.
    if (m_slices)
        return;
    m_slices = CreateWidgetOf<CBaseWidget>();
    m_slices->SetLayer(kSliceLayer);
    m_slices->SetCascadeColorChange(true);
    AddChild(m_slices);
    OnColorChanged();
}

void CImageWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "texture"))
        SetTexture(element.attribute("texture").as_string());
    if (HasAttr(element, "mesh_warp")) {
        const std::vector<Vector> offsets = ParseWidgetPoints(element.attribute("mesh_warp").as_string());
        for (std::size_t i = 0; i < offsets.size() && i < m_warp.size(); ++i)
            SetMeshWarp(int(i), offsets[i]);
    }
}

void CImageWidget::SetTexture(const std::string& path) {
    m_path = path;
    m_resource.Reset();
    m_texture = nullptr;
    m_sprite = nullptr;
    m_untrimmed = m_trimOffset = Vector();
    m_mask = CAlphaMask();
    m_maskBuilt = false;
    m_uv = {0.0f, 0.0f, 1.0f, 1.0f};
    Vector size = GetSize();
    if (Ui()) {
        CPicture picture = LookUpPicture(path, Ui()->Pictures());
        m_resource = std::move(picture.resource);
        m_texture = picture.texture;
        m_sprite = picture.sprite;
        m_uv = picture.uv;
        m_untrimmed = picture.untrimmed;
        m_trimOffset = picture.trimOffset;
        size = picture.size;
    }
    m_baseUV = m_uv;
    m_baseSize = size;
    m_cropX = m_cropY = 1.0f;
    m_geometryDirty = true;
    // A nine-sliced image keeps the size its layout gave it; the texture only fills it.
    if (IsScale9() && m_slices && GetSize().x > 0.0f && GetSize().y > 0.0f) {
        for (CBaseWidget* child : m_slices->GetChildren())
            static_cast<CImageWidget*>(child)->SetTexture(path);
        LayoutSlices();
    } else {
        SetSize(size.x, size.y, GetSize().z);
    }
}

void CImageWidget::SetUV(float left, float top, float right, float bottom) {
    m_uv = {left, top, right, bottom};
    m_geometryDirty = true;
}

std::array<float, 4> CImageWidget::InsetUV() const {
    std::array<float, 4> uv = m_baseUV;
    // File textures are inset by half a texel so linear filtering does not pull in the edge;
    // atlas rectangles come grown already.
    if (!m_sprite && m_texture && m_texture->width > 0.0f && m_texture->height > 0.0f) {
        const float du = 0.5f / m_texture->width, dv = 0.5f / m_texture->height;
        uv = {uv[0] + du, uv[1] + dv, uv[2] - du, uv[3] - dv};
    }
    return uv;
}

void CImageWidget::Crop(float fx, float fy, bool fromBottom) {
    fx = std::clamp(fx, 0.0f, 1.0f);
    fy = std::clamp(fy, 0.0f, 1.0f);
    m_cropX = fx;
    m_cropY = fy;
    const std::array<float, 4> uv = InsetUV();
    const float right = uv[0] + (uv[2] - uv[0]) * fx;
    if (fromBottom)
        m_uv = {uv[0], uv[3] - (uv[3] - uv[1]) * fy, right, uv[3]};
    else
        m_uv = {uv[0], uv[1], right, uv[1] + (uv[3] - uv[1]) * fy};
    m_geometryDirty = true;
    SetSize(m_baseSize.x * fx, m_baseSize.y * fy, GetSize().z);
}

void CImageWidget::SetMeshWarp(int corner, const Vector& offset) {
    if (corner < 0 || corner >= int(m_warp.size()))
        return;
    m_warp[std::size_t(corner)] = offset;
    m_geometryDirty = true;
}

void CImageWidget::OnSizeChanged() {
    m_geometryDirty = true;
    if (IsScale9())
        LayoutSlices();
}

void CImageWidget::OnColorChanged() {
    // The slices take this image's colour; its alpha reaches them through the cascade.
    if (m_slices)
        m_slices->SetColor((GetOwnColor() & 0x00FFFFFFu) | 0xFF000000u, true);
}

void CImageWidget::SetScale9(bool on) {
    CBaseWidget::SetScale9(on);
    if (on)
        EnsureSliceContainer();
    if (m_slices)
        m_slices->SetVisible(on);
    if (on) {
        for (CBaseWidget* child : m_slices->GetChildren())
            static_cast<CImageWidget*>(child)->SetTexture(m_path);
        LayoutSlices();
    }
}

void CImageWidget::LayoutSlices() {
    if (!IsScale9() || !m_slices || m_inLayout || m_path.empty())
        return;
    m_inLayout = true;
    if (m_slices->GetChildren().empty()) {
        static const int kKinds[9] = {HS_UL, HS_MU, HS_UR, HS_ML, HS_MID, HS_MR, HS_DL, HS_MD, HS_DR};
        for (int i = 0; i < 9; ++i) {
            auto* piece = CreateWidgetOf<CImageWidget>();
            piece->SetTag(kFirstSliceTag + i);
            piece->SetTexture(m_path);
            piece->SetHotSpot(kKinds[i]);
            piece->SetAnchor(kKinds[i]);
            m_slices->AddChild(piece);
        }
    }
    const float textureW = m_baseSize.x, textureH = m_baseSize.y;
    Vector size = GetSize();
    const bool wider = size.x > textureW, higher = size.y > textureH;
    if (!wider || !higher)
        SetSize(wider ? size.x : textureW, higher ? size.y : textureH, size.z);
    size = GetSize();
    m_slices->SetSize(size.x, size.y);

    const std::array<float, 4> uv = IsAtlasSprite() ? m_baseUV : InsetUV();
    const float texelU = m_texture && m_texture->width > 0.0f ? 1.0f / m_texture->width : 0.0f;
    const float texelV = m_texture && m_texture->height > 0.0f ? 1.0f / m_texture->height : 0.0f;
    const float cu = uv[0] + (uv[2] - uv[0]) / 2.0f, cv = uv[1] + (uv[3] - uv[1]) / 2.0f;
    const float us[4] = {uv[0], cu - texelU, cu, uv[2]};
    const float vs[4] = {uv[1], cv - texelV, cv, uv[3]};
    // The pieces meet edge to edge. Overlapping them by a texel drew the overlap twice, which shows
    // as a dark line wherever the picture is translucent (a panel's shadow).
    const float widths[3] = {textureW / 2.0f, size.x - textureW, textureW / 2.0f};
    const float heights[3] = {textureH / 2.0f, size.y - textureH, textureH / 2.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* piece = static_cast<CImageWidget*>(m_slices->GetChildByTag(kFirstSliceTag + row * 3 + column, false));
            if (!piece)
                continue;
            const bool middleColumn = column == 1, middleRow = row == 1;
            bool shown = true;
            if (middleColumn && middleRow)
                shown = wider || higher;
            else if (middleColumn)
                shown = wider;
            else if (middleRow)
                shown = higher;
            piece->SetVisible(shown);
            piece->SetUV(us[column], vs[row], us[column + 1], vs[row + 1]);
            piece->SetSize(std::max(widths[column], 1.0f), std::max(heights[row], 1.0f));
        }
    m_inLayout = false;
}

bool CImageWidget::IsOffScreen() const {
    if (!Ui() || m_mesh.vertices.empty())
        return false;
    Vector area = Ui()->Screen().visibleArea;
    if (area.x <= 0.0f || area.y <= 0.0f)
        area = Ui()->DesignSize();
    float minX = m_mesh.vertices[0].x, maxX = minX, minY = m_mesh.vertices[0].y, maxY = minY;
    for (const Vertex& v : m_mesh.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return maxX < -area.x / 2.0f || minX > area.x / 2.0f || maxY < -area.y / 2.0f || minY > area.y / 2.0f;
}

void CImageWidget::BuildQuad(const Matrix3& world) {
    const Vector size = GetSize();
    m_mesh = Mesh::Quad(0.0f, 0.0f, size.x, size.y, GetColor(), m_uv[0], m_uv[1], m_uv[2], m_uv[3]);
    for (std::size_t i = 0; i < m_mesh.vertices.size(); ++i) {
        Vertex& v = m_mesh.vertices[i];
        world.Apply(v.x + m_warp[i].x, v.y + m_warp[i].y, v.x, v.y);
    }
    m_meshMatrix = world;
    m_geometryDirty = false;
}

int CImageWidget::DrawSelf(CRenderState& state) {
    m_drawn = false;
    if (!Ui())
        return 0;
    CRender& render = Ui()->Render();
    render.SetBlendMode(GetBlend());
    render.SetTextureWrap(m_wrap);
    if (IsScale9())
        return 0;
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    if (m_geometryDirty || !(world == m_meshMatrix))
        BuildQuad(world);
    if (m_cull && IsOffScreen())
        return 0;
    for (Vertex& v : m_mesh.vertices)
        v.color = GetColor();
    render.DrawMesh(m_texture, m_mesh);
    m_drawn = true;
    return 0;
}

bool CImageWidget::HitTestAlpha(const Vector& point) {
    if (!HitTest(point))
        return false;
    if (!m_texture || m_texture->width <= 0.0f || m_texture->height <= 0.0f)
        return true; // nothing to read the pixels from: the box decides
    const Vector size = GetSize();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return false;
    if (!m_maskBuilt) {
        // One mask for the whole picture, so crops and slices can share it.
        m_maskX = int(std::floor(m_baseUV[0] * m_texture->width));
        m_maskY = int(std::floor(m_baseUV[1] * m_texture->height));
        const int x2 = int(std::ceil(m_baseUV[2] * m_texture->width)) - 1;
        const int y2 = int(std::ceil(m_baseUV[3] * m_texture->height)) - 1;
        m_mask = CRender::BuildAlphaMask(*m_texture, m_maskX, m_maskY, x2, y2);
        m_maskBuilt = true;
    }
    const Vector local = WorldToLocal(point);
    const float u = m_uv[0] + local.x / size.x * (m_uv[2] - m_uv[0]);
    const float v = m_uv[1] + local.y / size.y * (m_uv[3] - m_uv[1]);
    const int x = int(std::floor(u * m_texture->width)) - m_maskX;
    const int y = int(std::floor(v * m_texture->height)) - m_maskY;
    return m_mask.At(x, y);
}

} // namespace ORX::vesper::ui

#pragma once

#include "platform/Mesh.h"
#include "platform/Render.h"
#include "resources/ResourcesManager.h"
#include "platform/Texture.h" // TextureResource.h needs the complete type
#include "resources/TextureResource.h"
#include "ui/BaseWidget.h"

#include <array>
#include <string>
#include <vector>

namespace ORX {
struct CSprite;
class CTexture;
} // namespace ORX

namespace ORX::vesper::ui {

// A textured quad: a stand-alone picture or an atlas sprite, optionally nine-sliced,
// cropped, warped at its corners, culled off screen and hit-tested by its opaque pixels.
class CImageWidget : public CBaseWidget {
public:
    // Nine-slice pieces live in an inner container under these tags, row by row.
    static constexpr int kFirstSliceTag = -20000;
    static constexpr int kSliceLayer = -10000;

    ~CImageWidget() override;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    void OnSizeChanged() override;
    void OnColorChanged() override;
    void SetScale9(bool on) override;
    int DrawSelf(CRenderState& state) override;

    // "%LOCALE%" in the path becomes the current locale; atlas sprites are found first, then
    // files; what cannot be loaded shows the placeholder texture.
    void SetTexture(const std::string& path);
    const std::string& GetTexturePath() const { return m_path; }
    // Overrides the texture rectangle (glyphs of a font texture).
    void SetUV(float left, float top, float right, float bottom);
    std::array<float, 4> GetUV() const { return m_uv; }
    // Shows the fraction fx of the width from the left and fy of the height from the top (or
    // from the bottom).
    void Crop(float fx, float fy, bool fromBottom);
    // The box test, then whether the pixel under the point is opaque.
    bool HitTestAlpha(const Vector& point);
    // Offsets added to the quad's corners in vertex order: upper-left, upper-right, lower-left,
    // lower-right.
    void SetMeshWarp(int corner, const Vector& offset);

    int GetExtraInt() const { return m_extra; }
    void SetExtraInt(int value) { m_extra = value; }
    bool IsGeometryDirty() const { return m_geometryDirty; }
    void SetGeometryDirty(bool on) { m_geometryDirty = on; }
    bool IsCull() const { return m_cull; }
    void SetCull(bool on) { m_cull = on; }
    bool IsTextureWrap() const { return m_wrap; }
    void SetTextureWrap(bool on) { m_wrap = on; }

    CTexture* GetTexture() const { return m_texture; }
    bool IsAtlasSprite() const { return m_sprite != nullptr; }
    // The picture's own size before cropping: the sprite size or the image size.
    Vector GetTextureSize() const { return m_baseSize; }
    // The quad as last built in design space (empty before the first draw).
    const Mesh& GetMesh() const { return m_mesh; }
    // False when culling skipped the quad in the last draw.
    bool WasDrawn() const { return m_drawn; }

private:
    void EnsureSliceContainer();
    void LayoutSlices();
    void BuildQuad(const Matrix3& world);
    bool IsOffScreen() const;
    std::array<float, 4> InsetUV() const;

    int m_extra = 0;
    bool m_geometryDirty = true;
    bool m_cull = false;
    bool m_wrap = false;
    std::string m_path;
    ResourceHandle<CTextureResource> m_resource;
    CTexture* m_texture = nullptr;
    const CSprite* m_sprite = nullptr;
    Vector m_untrimmed;
    Vector m_trimOffset;
    std::array<float, 4> m_uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::array<float, 4> m_baseUV{0.0f, 0.0f, 1.0f, 1.0f};
    Vector m_baseSize;
    CAlphaMask m_mask;
    bool m_maskBuilt = false;
    int m_maskX = 0;
    int m_maskY = 0;
    Mesh m_mesh;
    Matrix3 m_meshMatrix;
    CBaseWidget* m_slices = nullptr;
    std::array<Vector, 4> m_warp{};
    float m_cropX = 1.0f;
    float m_cropY = 1.0f;
    bool m_inLayout = false;
    bool m_drawn = false;
};

// "x,y;x,y;..." as points (mesh warps, area polygons).
std::vector<Vector> ParseWidgetPoints(const std::string& text);

} // namespace ORX::vesper::ui

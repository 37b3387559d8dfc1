#pragma once

#include "platform/Render.h"

#include <memory>

namespace ORX {

class CTexture;
class CTextureResource;
class CResourcesManager;

// Turns image bytes into textures and owns the built-in placeholder texture.
class ITextureManager {
public:
    virtual ~ITextureManager() = default;
    virtual bool CreateTexture(CTextureResource& resource) = 0;
    virtual void Init() = 0;
    virtual void ReleaseTexture(CTexture* texture) = 0;
    virtual CAlphaMask BuildAlphaMask(const CTexture& texture, int x1, int y1, int x2, int y2) = 0;
};

class CTextureManager final : public ITextureManager {
public:
    CTextureManager();
    ~CTextureManager() override;

    // Decodes on the calling thread (the loading thread too); the upload to the graphics
    // device waits until the UI thread first draws the texture.
    bool CreateTexture(CTextureResource& resource) override;
    void Init() override {}
    void ReleaseTexture(CTexture* texture) override;
    CAlphaMask BuildAlphaMask(const CTexture& texture, int x1, int y1, int x2, int y2) override {
        return CRender::BuildAlphaMask(texture, x1, y1, x2, y2);
    }

    // 32 x 32: columns 12-20 red, otherwise yellow above row 16 and blue below. Never released.
    CTexture* Builtin() const { return m_builtin.get(); }
    static CImage BuiltinImage();

    // Lets the resources manager create texture resources for png, jpg, bmp and dds names.
    void RegisterKinds(CResourcesManager& resources);

private:
    std::unique_ptr<CTexture> m_builtin;
};

} // namespace ORX

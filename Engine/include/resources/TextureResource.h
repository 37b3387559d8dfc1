#pragma once

#include "resources/Resource.h"
#include "platform/Texture.h"

#include <memory>

namespace ORX {

class ITextureManager;

// An image file turned into a texture. A missing or damaged file leaves the placeholder
// texture in its place, so whoever draws it still draws something.
class CTextureResource final : public IResource {
public:
    explicit CTextureResource(ITextureManager& manager) : m_manager(manager) {}
    ~CTextureResource() override;

    bool Load(IFileSystem& files, const std::string& name) override;
    int ReportSizeKb() const override { return width * height * 4 / 1024; }

    CTexture* Texture() const { return m_texture; }
    bool IsPlaceholder() const { return !m_owned; }
    // Takes ownership of a freshly decoded texture.
    void Adopt(std::unique_ptr<CTexture> texture);
    // The texture manager's placeholder, not owned.
    void UsePlaceholder(CTexture* placeholder);

    std::int32_t width = 0;
    std::int32_t height = 0;

private:
    ITextureManager& m_manager;
    CTexture* m_texture = nullptr;
    std::unique_ptr<CTexture> m_owned;
};

} // namespace ORX

#include "resources/TextureManager.h"

#include "core/Log.h"
#include "core/Console.h"
#include "resources/ResourcesManager.h"
#include "platform/Texture.h"
#include "resources/Image.h"
#include "resources/TextureResource.h"

#include <memory>
#include <optional>

namespace ORX {

CTextureManager::CTextureManager() : m_builtin(std::make_unique<CTexture>(BuiltinImage())) {}

CTextureManager::~CTextureManager() = default;

CImage CTextureManager::BuiltinImage() {
    CImage image;
    image.Allocate(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color color = 0xFF0000FF; // blue
            if (x >= 12 && x <= 20)
                color = 0xFFFF0000; // red
            else if (y < 16)
                color = 0xFFFFFF00; // yellow
            std::uint8_t* texel = image.Row(y) + x * 4;
            texel[0] = std::uint8_t(color);
            texel[1] = std::uint8_t(color >> 8);
            texel[2] = std::uint8_t(color >> 16);
            texel[3] = std::uint8_t(color >> 24);
        }
    }
    return image;
}

bool CTextureManager::CreateTexture(CTextureResource& resource) {
    int width = 0, height = 0;
    if (resource.Data() && ReadImageSize(resource.Data(), resource.Size(), width, height)) {
        // Decoded when first drawn or hit-tested: the windows built ahead of time and the
        // pictures of screens not shown yet keep only their file bytes.
        auto bytes = std::make_shared<FileData>(resource.TakeData());
        const std::string name = resource.Name();
        resource.width = width;
        resource.height = height;
        resource.Adopt(std::make_unique<CTexture>(width, height, [bytes, name] {
            std::string error;
            std::optional<CImage> image = DecodeImage(bytes->data.get(), bytes->size, error);
            *bytes = FileData{};
            if (image)
                return std::move(*image);
            ConsoleNotice("Failed to load texture from memory!");
            Log().Error("Damaged image " + name + ": " + error + "; the placeholder texture is shown instead");
            return BuiltinImage();
        }));
        return true;
    }
    std::string error;
    std::optional<CImage> image = resource.Data() ? DecodeImage(resource.Data(), resource.Size(), error) : std::nullopt;
    if (!image) {
        ConsoleNotice("Failed to load texture from memory!");
        Log().Error("Damaged image " + resource.Name() + ": " + (error.empty() ? "no data" : error) +
                    "; the placeholder texture is shown instead");
        return false;
    }
    resource.width = image->width;
    resource.height = image->height;
    resource.Adopt(std::make_unique<CTexture>(std::move(*image)));
    return true;
}

void CTextureManager::ReleaseTexture(CTexture* texture) {
    if (texture && texture != m_builtin.get())
        delete texture;
}

void CTextureManager::RegisterKinds(CResourcesManager& resources) {
    for (const char* extension : {"png", "jpg", "bmp", "dds"})
        resources.RegisterKind(extension, [this] { return std::make_unique<CTextureResource>(*this); });
}

} // namespace ORX

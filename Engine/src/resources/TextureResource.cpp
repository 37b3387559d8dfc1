#include "resources/TextureResource.h"

#include "platform/Texture.h"
#include "resources/TextureManager.h"

namespace ORX {

CTextureResource::~CTextureResource() = default;

void CTextureResource::Adopt(std::unique_ptr<CTexture> texture) {
    m_owned = std::move(texture);
    m_texture = m_owned.get();
}

void CTextureResource::UsePlaceholder(CTexture* placeholder) {
    m_owned.reset();
    m_texture = placeholder;
    width = placeholder ? std::int32_t(placeholder->width) : 0;
    height = placeholder ? std::int32_t(placeholder->height) : 0;
}

bool CTextureResource::Load(IFileSystem& files, const std::string& name) {
    auto* manager = dynamic_cast<CTextureManager*>(&m_manager);
    CTexture* placeholder = manager ? manager->Builtin() : nullptr;
    if (!IResource::Load(files, name)) {
        UsePlaceholder(placeholder);
        FreeData();
        return false;
    }
    if (!m_manager.CreateTexture(*this))
        UsePlaceholder(placeholder); // the file is there but damaged; the manager said why
    // The decoded pixels live in the texture now; the file bytes are not needed any more.
    FreeData();
    return true;
}

} // namespace ORX

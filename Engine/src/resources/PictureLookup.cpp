#include "resources/PictureLookup.h"

#include "platform/Texture.h"
#include "resources/AtlasRegistry.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/TextureManager.h"

namespace ORX {
namespace {

// Resolve may hand back its argument: keep a copy, not a reference to a temporary.
std::string ResolvedName(const std::string& name, const CPictureSources& sources) {
    return sources.editions.Resolve(ReplaceLocaleToken(name, sources.locale));
}

} // namespace

std::string ReplaceLocaleToken(std::string name, const std::string& locale) {
    static const std::string kToken = "%LOCALE%";
    for (std::size_t at = name.find(kToken); at != std::string::npos; at = name.find(kToken, at)) {
        name.replace(at, kToken.size(), locale);
        at += locale.size();
    }
    return name;
}

CPicture LookUpPicture(const std::string& name, const CPictureSources& sources) {
    CPicture picture;
    const std::string resolved = ResolvedName(name, sources);
    if (const CSprite* sprite = sources.atlases.Find(resolved)) {
        picture.sprite = sprite;
        picture.resource = sources.resources.GetAs<CTextureResource>(sprite->textureName);
        picture.size = Vector(sprite->width, sprite->height);
        picture.untrimmed = Vector(sprite->bwidth, sprite->bheight);
        picture.trimOffset = Vector(sprite->ox, sprite->oy);
        picture.uv = {sprite->u1, sprite->v1, sprite->u2, sprite->v2};
    } else if (!resolved.empty()) {
        picture.resource = sources.resources.GetAs<CTextureResource>(resolved);
        if (picture.resource && picture.resource->Texture()) {
            const CTextureResource& loaded = *picture.resource.Get();
            const CTexture& texture = *loaded.Texture();
            picture.size = Vector(float(loaded.width), float(loaded.height));
            if (texture.width > 0.0f && texture.height > 0.0f &&
                (texture.width != picture.size.x || texture.height != picture.size.y))
                picture.uv = {0.0f, 0.0f, picture.size.x / texture.width, picture.size.y / texture.height};
        }
    }
    picture.texture = picture.resource ? picture.resource->Texture() : nullptr;
    picture.found = picture.texture != nullptr;
    if (!picture.found) {
        picture.sprite = nullptr;
        picture.texture = sources.textures.Builtin();
        picture.uv = {0.0f, 0.0f, 1.0f, 1.0f};
        picture.untrimmed = picture.trimOffset = Vector();
        if (picture.texture)
            picture.size = Vector(picture.texture->width, picture.texture->height);
    }
    return picture;
}

std::string PictureTextureName(const std::string& name, const CPictureSources& sources) {
    const std::string resolved = ResolvedName(name, sources);
    if (const CSprite* sprite = sources.atlases.Find(resolved))
        return sprite->textureName;
    return resolved;
}

bool PictureExists(const std::string& name, const CPictureSources& sources, IFileSystem& files) {
    const std::string resolved = ResolvedName(name, sources);
    return files.HasFile(resolved) || sources.atlases.Find(resolved);
}

} // namespace ORX

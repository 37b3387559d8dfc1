#pragma once

#include "core/Types.h"
#include "resources/ResourcesManager.h"
#include "resources/TextureResource.h"

#include <array>
#include <string>

namespace ORX {

class CAtlasRegistry;
class CEditionsMap;
class CTextureManager;
struct CSprite;

// Where a picture named in a layout comes from.
struct CPictureSources {
    const CEditionsMap& editions;
    const CAtlasRegistry& atlases;
    CResourcesManager& resources;
    CTextureManager& textures;
    std::string locale; // replaces "%LOCALE%" in names
};

// A picture ready to draw: the texture, the part of it that is the picture, and its size.
struct CPicture {
    ResourceHandle<CTextureResource> resource;       // keeps the texture loaded
    CTexture* texture = nullptr;                     // the built-in placeholder when nothing was found
    const CSprite* sprite = nullptr;                 // set when the picture is an atlas sprite
    std::array<float, 4> uv{0.0f, 0.0f, 1.0f, 1.0f}; // u1, v1, u2, v2
    Vector size;                                     // design units
    Vector untrimmed;                                // atlas sprites: the size before trimming
    Vector trimOffset;                               // atlas sprites: where the trimmed part sits
    bool found = false;
};

// The one way every widget finds a picture: %LOCALE% replaced, the edition's file for the name,
// then the atlas sprite of that name, else the loose file (padding beyond the image of a
// texture allocated larger is never shown), else the built-in placeholder.
CPicture LookUpPicture(const std::string& name, const CPictureSources& sources);
// The name of the texture resource the picture is drawn from (an atlas page or the file).
std::string PictureTextureName(const std::string& name, const CPictureSources& sources);
// Whether a picture of that name exists, as a sprite or as a file.
bool PictureExists(const std::string& name, const CPictureSources& sources, IFileSystem& files);
// The name with every "%LOCALE%" replaced.
std::string ReplaceLocaleToken(std::string name, const std::string& locale);

} // namespace ORX

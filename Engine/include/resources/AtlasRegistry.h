#pragma once

#include <map>
#include <string>

namespace ORX {

class IFileSystem;
class CResourcesManager;

// Where one sprite lives inside an atlas image. The rectangle is already grown by half a
// texel on every side (see LoadAtlas).
struct CSprite {
    std::string textureName; // atlases folder + "/" + atlas image file
    std::string atlasName;   // description file name without its extension
    float u1 = 0.0f, v1 = 0.0f, u2 = 0.0f, v2 = 0.0f;
    float width = 0.0f, height = 0.0f; // design units
    float bwidth = 0.0f, bheight = 0.0f;
    float cw = 0.0f, ch = 0.0f;
    float ox = 0.0f, oy = 0.0f;
};

// Every sprite of every atlas description in the atlases folder, by sprite name. Filled once
// at start-up; sprite names are global, the last atlas loaded wins.
class CAtlasRegistry {
public:
    void LoadAtlases(IFileSystem& files, CResourcesManager& resources, const std::string& folder);
    void LoadAtlas(CResourcesManager& resources, const std::string& folder, const std::string& fileName,
                   const std::string& atlasName);

    const CSprite* Find(const std::string& spriteName) const;
    std::size_t Count() const { return m_sprites.size(); }

private:
    std::map<std::string, CSprite> m_sprites;
};

} // namespace ORX

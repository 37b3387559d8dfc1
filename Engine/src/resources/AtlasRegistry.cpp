#include "resources/AtlasRegistry.h"

#include "core/Log.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include <cstdlib>
#include <cstring>

namespace ORX {
namespace {

float Number(const pugi::xml_node& node, const char* name) {
    return float(std::strtod(node.attribute(name).as_string("0"), nullptr));
}

// Half a texel outward on every side, so linear filtering at the sprite's edge samples
// the sprite's own border texels fully rather than blending half a texel short of them.
void AdjustHalfTexel(CSprite& sprite, float imageWidth, float imageHeight, const std::string& atlas) {
    if (imageWidth <= 0.0f || imageHeight <= 0.0f) {
        Log().Error("Atlas " + atlas + " gives no image size; sprite " + sprite.textureName +
                    " keeps its rectangle unadjusted");
        return;
    }
    const float du = 0.5f / imageWidth, dv = 0.5f / imageHeight;
    sprite.u1 -= du;
    sprite.v1 -= dv;
    sprite.u2 += du;
    sprite.v2 += dv;
}

CSprite ReadImage(const pugi::xml_node& image) {
    CSprite sprite;
    sprite.width = Number(image, "width");
    sprite.height = Number(image, "height");
    sprite.u1 = Number(image, "u1");
    sprite.u2 = Number(image, "u2");
    sprite.v1 = Number(image, "v1");
    sprite.v2 = Number(image, "v2");
    sprite.ox = Number(image, "ox");
    sprite.oy = Number(image, "oy");
    sprite.bwidth = Number(image, "bwidth");
    sprite.bheight = Number(image, "bheight");
    return sprite;
}

} // namespace

void CAtlasRegistry::LoadAtlases(IFileSystem& files, CResourcesManager& resources, const std::string& folder) {
    for (const std::string& file : files.ListFiles(folder)) {
        const std::size_t dot = file.rfind('.');
        if (dot == std::string::npos || file.compare(dot + 1, std::string::npos, "xml") != 0)
            continue;
        LoadAtlas(resources, folder, folder + "/" + file, file.substr(0, dot));
    }
}

void CAtlasRegistry::LoadAtlas(CResourcesManager& resources, const std::string& folder, const std::string& fileName,
                               const std::string& atlasName) {
    auto description = resources.GetXML(fileName);
    if (!description)
        return;
    const pugi::xml_node root = description->Document().document_element();
    if (!root)
        return;

    if (std::strcmp(root.name(), "ORXTexturePacker") == 0) {
        for (pugi::xml_node texture : root.children("texture")) {
            const std::string textureName = folder + "/" + texture.attribute("id").as_string();
            const float imageWidth = Number(texture, "width"), imageHeight = Number(texture, "height");
            for (pugi::xml_node image : texture.child("images").children("image")) {
                CSprite sprite = ReadImage(image);
                sprite.textureName = textureName;
                sprite.atlasName = atlasName;
                AdjustHalfTexel(sprite, imageWidth, imageHeight, fileName);
                m_sprites[image.attribute("id").as_string()] = sprite;
            }
        }
        return;
    }

    const float imageWidth = Number(root, "width"), imageHeight = Number(root, "height");
    for (pugi::xml_node image : root.children("image")) {
        CSprite sprite = ReadImage(image);
        sprite.textureName = folder + "/" + image.attribute("atlas").as_string();
        sprite.atlasName = atlasName;
        sprite.cw = Number(image, "cw");
        sprite.ch = Number(image, "ch");
        AdjustHalfTexel(sprite, imageWidth, imageHeight, fileName);
        m_sprites[image.attribute("id").as_string()] = sprite;
    }
}

const CSprite* CAtlasRegistry::Find(const std::string& spriteName) const {
    auto found = m_sprites.find(spriteName);
    return found == m_sprites.end() ? nullptr : &found->second;
}

} // namespace ORX

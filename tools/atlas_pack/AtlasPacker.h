#pragma once
#include <string>
#include <vector>

namespace atlas {

constexpr int kMaxPage = 2048; // largest page side
constexpr int kPadding = 2;    // transparent gap between sprites
constexpr int kExtrude = 1;    // edge pixels copied outward into the gap

struct Source {
    std::string path; // a folder (searched recursively) or one picture, relative to the root
    bool trim;
};

struct AtlasRecipe {
    std::string name;
    std::vector<Source> sources;
};

struct Placement {
    std::string id; // resource name of the sprite
    int page = 0;
    int x = 0, y = 0;   // trimmed content position on its page
    int w = 0, h = 0;   // trimmed size
    int ox = 0, oy = 0; // trim offset inside the original picture
    int bw = 0, bh = 0; // original size
};

// Shelf packing of rectangles (w, h, each already padded) into pages of at most kMaxPage.
// Returns false when a rectangle is larger than a page. Fills page, x, y of each placement and
// the size of each page (a power of two, as small as the content allows).
bool PackRects(std::vector<Placement>& items, std::vector<std::pair<int, int>>& pageSizes);

// Reads the pictures of one atlas, trims, packs, extrudes and writes atlases/<name>.xml and
// atlases/<name>_<page>.png under root.
bool PackAtlas(const std::string& root, const AtlasRecipe& recipe);

} // namespace atlas

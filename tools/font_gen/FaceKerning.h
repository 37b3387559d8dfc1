#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace fontgen {

struct KernPair {
    char32_t first, second;
    int amount; // whole pixels at the face's current size, never 0
};

// Kerning between the given characters of one face, at its current pixel size: from the GPOS
// 'kern' feature when the font has one, else from the old `kern` table. A damaged GPOS table is
// reported on stderr and left out.
std::vector<KernPair> FaceKerning(FT_Face face, const std::vector<char32_t>& chars);

} // namespace fontgen

#include "FaceKerning.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "GposKerning.h"

namespace fontgen {
namespace {

std::vector<uint8_t> LoadGpos(FT_Face face) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0 || length == 0)
        return {};
    std::vector<uint8_t> table(length);
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, table.data(), &length) != 0)
        return {};
    return table;
}

std::string FaceName(FT_Face face) {
    return std::string(face->family_name ? face->family_name : "?") + " " + (face->style_name ? face->style_name : "");
}

std::vector<KernPair> LegacyKerning(FT_Face face, const std::vector<char32_t>& chars) {
    std::vector<KernPair> pairs;
    if (!FT_HAS_KERNING(face))
        return pairs;
    for (char32_t a : chars) {
        const FT_UInt ia = FT_Get_Char_Index(face, a);
        for (char32_t b : chars) {
            FT_Vector k;
            if (FT_Get_Kerning(face, ia, FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k) != 0)
                continue;
            if (const int amount = static_cast<int>(std::lround(k.x / 64.0)); amount != 0)
                pairs.push_back({a, b, amount});
        }
    }
    return pairs;
}

} // namespace

std::vector<KernPair> FaceKerning(FT_Face face, const std::vector<char32_t>& chars) {
    std::multimap<uint16_t, char32_t> byGlyph;
    std::set<uint16_t> glyphs;
    for (char32_t c : chars)
        if (const FT_UInt g = FT_Get_Char_Index(face, c); g != 0 && g <= 0xFFFF) {
            byGlyph.emplace(static_cast<uint16_t>(g), c);
            glyphs.insert(static_cast<uint16_t>(g));
        }
    const std::vector<uint8_t> table = LoadGpos(face);
    const GposKerning gpos = ReadGposKerning(table.data(), table.size(), glyphs);
    if (gpos.status == GposKerning::Status::kDamaged)
        std::fprintf(stderr, "font_gen: %s: GPOS table is damaged (%s); its kerning is left out\n",
                     FaceName(face).c_str(), gpos.problem.c_str());
    if (gpos.status != GposKerning::Status::kFound)
        return LegacyKerning(face, chars);
    std::vector<KernPair> pairs;
    for (const auto& [glyphPair, units] : gpos.pairs) {
        // Font units to pixels with the face's own scale, as FreeType scales advances.
        const int amount = static_cast<int>(std::lround(FT_MulFix(units, face->size->metrics.x_scale) / 64.0));
        if (amount == 0)
            continue;
        const auto [firstBegin, firstEnd] = byGlyph.equal_range(glyphPair.first);
        const auto [secondBegin, secondEnd] = byGlyph.equal_range(glyphPair.second);
        for (auto a = firstBegin; a != firstEnd; ++a)
            for (auto b = secondBegin; b != secondEnd; ++b)
                pairs.push_back({a->second, b->second, amount});
    }
    std::sort(pairs.begin(), pairs.end(), [](const KernPair& x, const KernPair& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return pairs;
}

} // namespace fontgen

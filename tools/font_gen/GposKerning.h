#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace fontgen {

// Pair kerning from an OpenType GPOS table: the pair adjustment lookups (formats 1 and 2, also
// behind extension lookups) of the 'kern' feature, in font units. Fonts made in the last twenty
// years often keep their kerning only there, not in the old `kern` table.
struct GposKerning {
    enum class Status {
        kFound,  // the table has 'kern' pair lookups (pairs may still be empty for the glyphs asked)
        kNone,   // no table, or no 'kern' pair lookups in it
        kDamaged // the table breaks its own structure; `pairs` is empty and `problem` says why
    };
    Status status = Status::kNone;
    std::string problem;
    // (left glyph, right glyph) -> change of the left glyph's advance, font units, never 0.
    std::map<std::pair<uint16_t, uint16_t>, int> pairs;
};

// Reads the kerning between the glyphs in `glyphs`. Every read is bounds-checked: a short or
// damaged table gives kDamaged, never a read outside [table, table + size).
GposKerning ReadGposKerning(const uint8_t* table, size_t size, const std::set<uint16_t>& glyphs);

} // namespace fontgen

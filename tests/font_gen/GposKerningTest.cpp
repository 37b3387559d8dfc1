// GPOS pair kerning read from small hand-made tables: both pair formats, extension lookups, the
// order lookups and subtables apply in, and damaged tables that must give no kerning, not a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GposKerning.h"

namespace {

using fontgen::GposKerning;
using fontgen::ReadGposKerning;
using Pairs = std::map<std::pair<uint16_t, uint16_t>, int>;

constexpr uint16_t kXPlacement = 0x1, kXAdvance = 0x4;

struct Blob {
    std::vector<uint8_t> bytes;
    size_t Size() const { return bytes.size(); }
    Blob& U16(int v) {
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        return *this;
    }
    Blob& U32(uint32_t v) { return U16(static_cast<int>(v >> 16)).U16(static_cast<int>(v & 0xFFFF)); }
    Blob& Tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    Blob& Append(const Blob& b) {
        bytes.insert(bytes.end(), b.bytes.begin(), b.bytes.end());
        return *this;
    }
};

struct PairSet {
    uint16_t left;
    std::vector<std::pair<uint16_t, int>> rights; // (right glyph, x advance)
};

// PairPos format 1 with a format 1 coverage. Value records carry an x placement of 99 before the
// advance when asked, and a second-glyph advance of 77, which the reader must step over.
Blob PairFormat1(const std::vector<PairSet>& sets, bool padded = false) {
    const uint16_t value1 = padded ? (kXPlacement | kXAdvance) : kXAdvance;
    const uint16_t value2 = padded ? kXAdvance : 0;
    const size_t header = 10 + 2 * sets.size();
    Blob coverage;
    coverage.U16(1).U16(static_cast<int>(sets.size()));
    for (const PairSet& s : sets)
        coverage.U16(s.left);
    Blob out;
    out.U16(1).U16(static_cast<int>(header)).U16(value1).U16(value2).U16(static_cast<int>(sets.size()));
    size_t at = header + coverage.Size();
    Blob body;
    for (const PairSet& s : sets) {
        out.U16(static_cast<int>(at + body.Size()));
        body.U16(static_cast<int>(s.rights.size()));
        for (auto [right, amount] : s.rights) {
            body.U16(right);
            if (padded)
                body.U16(99);
            body.U16(amount);
            if (padded)
                body.U16(77);
        }
    }
    return out.Append(coverage).Append(body);
}

// PairPos format 2: left glyphs 1..4 covered by a range, left classes {1:1, 4:1} (ClassDef 1),
// right classes {2..3:1} (ClassDef 2), values[left class][right class].
Blob PairFormat2(int v00, int v01, int v10, int v11) {
    Blob coverage, left, right;
    coverage.U16(2).U16(1).U16(1).U16(4).U16(0);
    left.U16(1).U16(1).U16(4).U16(1).U16(0).U16(0).U16(1);
    right.U16(2).U16(1).U16(2).U16(3).U16(1);
    const int matrix = 16 + 4 * 2;
    Blob out;
    out.U16(2).U16(matrix).U16(kXAdvance).U16(0);
    out.U16(matrix + static_cast<int>(coverage.Size()));
    out.U16(matrix + static_cast<int>(coverage.Size() + left.Size()));
    out.U16(2).U16(2).U16(v00).U16(v01).U16(v10).U16(v11);
    return out.Append(coverage).Append(left).Append(right);
}

// An extension subtable that points right after itself at the real one.
Blob Extension(const Blob& pairSubtable) {
    Blob out;
    out.U16(1).U16(2).U32(8);
    return out.Append(pairSubtable);
}

struct Lookup {
    uint16_t type;
    std::vector<Blob> subtables;
};

// A whole GPOS table: one feature with the given tag naming every lookup.
std::vector<uint8_t> Gpos(const std::vector<Lookup>& lookups, const char* feature = "kern") {
    Blob features;
    features.U16(1).Tag(feature).U16(8).U16(0).U16(static_cast<int>(lookups.size()));
    for (size_t i = 0; i < lookups.size(); ++i)
        features.U16(static_cast<int>(i));
    Blob list, tables;
    list.U16(static_cast<int>(lookups.size()));
    const size_t listHeader = 2 + 2 * lookups.size();
    for (const Lookup& l : lookups) {
        list.U16(static_cast<int>(listHeader + tables.Size()));
        Blob lookup, subs;
        lookup.U16(l.type).U16(0).U16(static_cast<int>(l.subtables.size()));
        const size_t lookupHeader = 6 + 2 * l.subtables.size();
        for (const Blob& s : l.subtables) {
            lookup.U16(static_cast<int>(lookupHeader + subs.Size()));
            subs.Append(s);
        }
        tables.Append(lookup.Append(subs));
    }
    const int scripts = 10, featureList = 12, lookupList = featureList + static_cast<int>(features.Size());
    Blob gpos;
    gpos.U16(1).U16(0).U16(scripts).U16(featureList).U16(lookupList).U16(0);
    return gpos.Append(features).Append(list).Append(tables).bytes;
}

GposKerning Read(const std::vector<uint8_t>& table, const std::set<uint16_t>& glyphs = {1, 2, 3, 4}) {
    // A copy of exactly the table's size, so a sanitizer sees any read past its end.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[table.size()]);
    std::copy(table.begin(), table.end(), exact.get());
    return ReadGposKerning(exact.get(), table.size(), glyphs);
}

const Blob kAvWa = PairFormat1({{1, {{2, -50}, {3, -30}}}, {4, {{1, -20}}}});

TEST(FontKerningGpos, ReadsPairTablesOfEveryKind) {
    const struct {
        const char* what;
        std::vector<uint8_t> table;
        std::set<uint16_t> glyphs;
        Pairs expected;
    } cases[] = {
        {"format 1", Gpos({{2, {kAvWa}}}), {1, 2, 3, 4}, {{{1, 2}, -50}, {{1, 3}, -30}, {{4, 1}, -20}}},
        {"format 1, only the glyphs asked", Gpos({{2, {kAvWa}}}), {1, 3}, {{{1, 3}, -30}}},
        {"format 1, value records with placement fields",
         Gpos({{2, {PairFormat1({{1, {{2, -50}, {3, -30}}}}, true)}}}),
         {1, 2, 3},
         {{{1, 2}, -50}, {{1, 3}, -30}}},
        {"format 2",
         Gpos({{2, {PairFormat2(0, -10, 5, -40)}}}),
         {1, 2, 3, 4},
         {{{1, 1}, 5}, {{1, 2}, -40}, {{1, 3}, -40}, {{1, 4}, 5}, {{2, 2}, -10}, {{2, 3}, -10},
          {{3, 2}, -10}, {{3, 3}, -10}, {{4, 1}, 5}, {{4, 2}, -40}, {{4, 3}, -40}, {{4, 4}, 5}}},
        {"format 2, only the glyphs asked",
         Gpos({{2, {PairFormat2(0, -10, 0, -40)}}}),
         {1, 3},
         {{{1, 3}, -40}, {{3, 3}, -10}}},
        {"extension lookup", Gpos({{9, {Extension(kAvWa)}}}), {1, 2}, {{{1, 2}, -50}}},
        {"extension lookup to format 2", Gpos({{9, {Extension(PairFormat2(0, 0, 0, -40))}}}), {4, 2},
         {{{4, 2}, -40}}},
        // Within a lookup the first subtable that holds a pair decides it; a format 2 subtable
        // holds every pair of a covered left glyph, even at 0.
        {"first subtable wins",
         Gpos({{2, {PairFormat1({{1, {{2, -50}}}}), PairFormat1({{1, {{2, -20}, {3, -30}}}})}}}),
         {1, 2, 3},
         {{{1, 2}, -50}, {{1, 3}, -30}}},
        {"format 2 holds its zero pairs",
         Gpos({{2, {PairFormat2(0, 0, 0, 0), PairFormat1({{1, {{2, -20}}}})}}}),
         {1, 2},
         {}},
        // Separate lookups all apply.
        {"lookups add up", Gpos({{2, {PairFormat1({{1, {{2, -10}}}})}}, {2, {PairFormat1({{1, {{2, -15}}}})}}}),
         {1, 2}, {{{1, 2}, -25}}},
    };
    for (const auto& c : cases) {
        const GposKerning k = Read(c.table, c.glyphs);
        EXPECT_EQ(k.status, GposKerning::Status::kFound) << c.what << ": " << k.problem;
        EXPECT_EQ(k.pairs, c.expected) << c.what;
    }
}

TEST(FontKerningGpos, TablesWithoutKerningSayNone) {
    const struct {
        const char* what;
        std::vector<uint8_t> table;
    } cases[] = {
        {"no table", {}},
        {"pair lookups under another feature", Gpos({{2, {kAvWa}}}, "mark")},
        {"a 'kern' feature without pair lookups", Gpos({{1, {Blob().U16(1).U16(6).U16(0)}}})},
    };
    for (const auto& c : cases) {
        const GposKerning k = Read(c.table);
        EXPECT_EQ(k.status, GposKerning::Status::kNone) << c.what << ": " << k.problem;
        EXPECT_TRUE(k.pairs.empty()) << c.what;
    }
}

TEST(FontKerningGpos, EveryTruncationIsDamagedAndGivesNoPairs) {
    for (const auto& table : {Gpos({{2, {kAvWa}}}), Gpos({{9, {Extension(PairFormat2(0, -10, 0, -40))}}}),
                              Gpos({{2, {PairFormat1({{1, {{2, -50}}}}, true)}}})}) {
        for (size_t size = 1; size < table.size(); ++size) {
            const GposKerning k = Read(std::vector<uint8_t>(table.begin(), table.begin() + size));
            EXPECT_EQ(k.status, GposKerning::Status::kDamaged) << "cut at " << size << " of " << table.size();
            EXPECT_TRUE(k.pairs.empty()) << "cut at " << size;
            EXPECT_FALSE(k.problem.empty()) << "cut at " << size;
        }
    }
}

TEST(FontKerningGpos, BrokenStructureIsDamagedAndGivesNoPairs) {
    // Each case spoils one field of a good format 1 table.
    const std::vector<uint8_t> good = Gpos({{2, {kAvWa}}});
    // Offsets inside `good`: header 12, feature list 12..25 (one index), lookup list at 26,
    // the lookup at 30, its subtable at 38.
    const size_t lookupList = 26, subtable = 38;
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* problem; // a word the message must hold
    } cases[] = {
        {"unknown version", [](auto& t) { t[1] = 2; }, "version"},
        {"lookup index past the list", [&](auto& t) { t[lookupList + 1] = 0; }, "lookup"},
        {"lookup offset past the end", [&](auto& t) { t[lookupList + 2] = 0xFF; }, "offset"},
        {"unknown pair format", [&](auto& t) { t[subtable + 1] = 7; }, "format"},
        {"unknown coverage format", [&](auto& t) { t[t[subtable + 3] + subtable + 1] = 5; }, "coverage"},
        {"coverage past its pair sets", [&](auto& t) { t[subtable + 9] = 1; }, "pair set"},
        {"huge pair count", [&](auto& t) { t[t[subtable + 11] + subtable] = 0xFF; }, "bytes"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> table = good;
        c.spoil(table);
        const GposKerning k = Read(table);
        EXPECT_EQ(k.status, GposKerning::Status::kDamaged) << c.what;
        EXPECT_TRUE(k.pairs.empty()) << c.what;
        EXPECT_NE(k.problem.find(c.problem), std::string::npos) << c.what << ": " << k.problem;
    }
}

} // namespace

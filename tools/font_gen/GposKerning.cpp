#include "GposKerning.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace fontgen {
namespace {

constexpr uint16_t kPairAdjustment = 2;
constexpr uint16_t kExtension = 9;
constexpr uint16_t kXAdvance = 0x0004;

// Big-endian reads that never leave the table. A bad read returns 0 and the first one is
// remembered, so the parser can run on and be judged once at the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Has(size_t at, size_t bytes) {
        if (at <= size_ && bytes <= size_ - at)
            return true;
        Fail("needs " + std::to_string(bytes) + " bytes at offset " + std::to_string(at) + " of a " +
             std::to_string(size_) + "-byte table");
        return false;
    }
    uint16_t U16(size_t at) { return Has(at, 2) ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0; }
    int16_t S16(size_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) { return Has(at, 4) ? static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2) : 0; }
    bool TagIs(size_t at, const char* tag) {
        return Has(at, 4) && std::equal(tag, tag + 4, data_ + at, [](char a, uint8_t b) { return a == char(b); });
    }
    void Fail(std::string why) {
        if (problem_.empty())
            problem_ = std::move(why);
    }
    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

private:
    const uint8_t* data_;
    size_t size_;
    std::string problem_;
};

// The asked glyphs, numbered 0..n-1 in glyph order.
class GlyphIndex {
public:
    explicit GlyphIndex(const std::set<uint16_t>& glyphs) : ids_(glyphs.begin(), glyphs.end()) {}
    int Size() const { return static_cast<int>(ids_.size()); }
    int Find(uint16_t glyph) const {
        const auto it = std::lower_bound(ids_.begin(), ids_.end(), glyph);
        return it != ids_.end() && *it == glyph ? static_cast<int>(it - ids_.begin()) : -1;
    }
    // Calls f(index, glyph) for each asked glyph in [first, last].
    template <class F> void InRange(uint16_t first, uint16_t last, F f) const {
        for (auto it = std::lower_bound(ids_.begin(), ids_.end(), first); it != ids_.end() && *it <= last; ++it)
            f(static_cast<int>(it - ids_.begin()), *it);
    }

private:
    std::vector<uint16_t> ids_;
};

// (asked glyph index, coverage index) for each asked glyph a Coverage table lists.
std::vector<std::pair<int, int>> Covered(Reader& r, size_t at, const GlyphIndex& glyphs) {
    std::vector<std::pair<int, int>> out;
    const uint16_t format = r.U16(at), count = r.U16(at + 2);
    if (format == 1) {
        if (!r.Has(at + 4, count * 2u))
            return out;
        for (int i = 0; i < count; ++i)
            if (const int g = glyphs.Find(r.U16(at + 4 + 2 * i)); g >= 0)
                out.emplace_back(g, i);
    } else if (format == 2) {
        if (!r.Has(at + 4, count * 6u))
            return out;
        for (int i = 0; i < count; ++i) {
            const size_t rec = at + 4 + 6 * i;
            const uint16_t first = r.U16(rec), last = r.U16(rec + 2), startIndex = r.U16(rec + 4);
            glyphs.InRange(first, last, [&](int g, uint16_t id) { out.emplace_back(g, startIndex + (id - first)); });
        }
    } else {
        r.Fail("unknown coverage format " + std::to_string(format) + " at offset " + std::to_string(at));
    }
    return out;
}

// The class of each asked glyph in a ClassDef table; glyphs it does not list are class 0.
std::vector<uint16_t> Classes(Reader& r, size_t at, const GlyphIndex& glyphs) {
    std::vector<uint16_t> out(static_cast<size_t>(glyphs.Size()), 0);
    const uint16_t format = r.U16(at);
    if (format == 1) {
        const uint16_t start = r.U16(at + 2), count = r.U16(at + 4);
        if (count == 0 || !r.Has(at + 6, count * 2u))
            return out;
        const uint16_t last = static_cast<uint16_t>(std::min(0xFFFF, start + count - 1));
        glyphs.InRange(start, last, [&](int g, uint16_t id) { out[g] = r.U16(at + 6 + 2 * size_t(id - start)); });
    } else if (format == 2) {
        const uint16_t count = r.U16(at + 2);
        if (!r.Has(at + 4, count * 6u))
            return out;
        for (int i = 0; i < count; ++i) {
            const size_t rec = at + 4 + 6 * i;
            const uint16_t cls = r.U16(rec + 4);
            glyphs.InRange(r.U16(rec), r.U16(rec + 2), [&](int g, uint16_t) { out[g] = cls; });
        }
    } else {
        r.Fail("unknown class definition format " + std::to_string(format) + " at offset " + std::to_string(at));
    }
    return out;
}

size_t ValueSize(uint16_t format) { return 2u * std::popcount(static_cast<unsigned>(format & 0xFF)); }
// Offset of XAdvance inside a value record, which holds only the fields its format names.
size_t XAdvanceAt(uint16_t format) { return 2u * std::popcount(static_cast<unsigned>(format & 0x3)); }

// One lookup's pairs: the first of its subtables that takes a pair decides it (later ones are not
// asked), as a shaper applies a lookup. `decided` and `total` are n*n, row = left glyph.
class PairLookup {
public:
    PairLookup(Reader& r, const GlyphIndex& glyphs, std::vector<int>& total)
        : r_(r), glyphs_(glyphs), n_(glyphs.Size()), total_(total), decided_(total.size(), 0) {}

    void Subtable(size_t at) {
        const uint16_t format = r_.U16(at);
        if (format == 1)
            Format1(at);
        else if (format == 2)
            Format2(at);
        else
            r_.Fail("unknown pair adjustment format " + std::to_string(format) + " at offset " + std::to_string(at));
    }

private:
    void Take(int left, int right, int amount) {
        const size_t cell = static_cast<size_t>(left) * n_ + right;
        if (decided_[cell])
            return;
        decided_[cell] = 1;
        total_[cell] += amount;
    }

    // Pairs listed glyph by glyph: a pair set per covered left glyph.
    void Format1(size_t at) {
        const uint16_t value1 = r_.U16(at + 4), value2 = r_.U16(at + 6), setCount = r_.U16(at + 8);
        if (!r_.Has(at + 10, setCount * 2u))
            return;
        const size_t record = 2 + ValueSize(value1) + ValueSize(value2);
        for (auto [left, coverage] : Covered(r_, r_.U16(at + 2) + at, glyphs_)) {
            if (coverage >= setCount) {
                r_.Fail("coverage index " + std::to_string(coverage) + " has no pair set at offset " +
                        std::to_string(at));
                return;
            }
            const size_t set = at + r_.U16(at + 10 + 2 * size_t(coverage));
            const uint16_t count = r_.U16(set);
            if (!r_.Has(set + 2, count * record))
                return;
            for (size_t i = 0; i < count; ++i) {
                const size_t rec = set + 2 + i * record;
                if (const int right = glyphs_.Find(r_.U16(rec)); right >= 0)
                    Take(left, right, (value1 & kXAdvance) ? r_.S16(rec + 2 + XAdvanceAt(value1)) : 0);
            }
        }
    }

    // Pairs by class: a matrix of values, left class by right class.
    void Format2(size_t at) {
        const uint16_t value1 = r_.U16(at + 4), value2 = r_.U16(at + 6);
        const uint16_t class1Count = r_.U16(at + 12), class2Count = r_.U16(at + 14);
        const size_t record = ValueSize(value1) + ValueSize(value2);
        if (!r_.Has(at + 16, size_t(class1Count) * class2Count * record))
            return;
        const std::vector<uint16_t> leftClass = Classes(r_, at + r_.U16(at + 8), glyphs_);
        const std::vector<uint16_t> rightClass = Classes(r_, at + r_.U16(at + 10), glyphs_);
        for (auto [left, coverage] : Covered(r_, r_.U16(at + 2) + at, glyphs_)) {
            const uint16_t c1 = leftClass[left];
            if (c1 >= class1Count)
                continue;
            for (int right = 0; right < n_; ++right) {
                const uint16_t c2 = rightClass[right];
                if (c2 >= class2Count)
                    continue;
                const size_t rec = at + 16 + (size_t(c1) * class2Count + c2) * record;
                Take(left, right, (value1 & kXAdvance) ? r_.S16(rec + XAdvanceAt(value1)) : 0);
            }
        }
    }

    Reader& r_;
    const GlyphIndex& glyphs_;
    int n_;
    std::vector<int>& total_;
    std::vector<char> decided_;
};

// Indices of the lookups every 'kern' feature names, in lookup order (the order they apply in).
std::set<uint16_t> KernLookups(Reader& r, size_t featureList) {
    std::set<uint16_t> lookups;
    const uint16_t count = r.U16(featureList);
    if (!r.Has(featureList + 2, count * 6u))
        return lookups;
    for (size_t i = 0; i < count; ++i) {
        const size_t rec = featureList + 2 + 6 * i;
        if (!r.TagIs(rec, "kern"))
            continue;
        const size_t feature = featureList + r.U16(rec + 4);
        const uint16_t n = r.U16(feature + 2);
        if (!r.Has(feature + 4, n * 2u))
            return lookups;
        for (size_t k = 0; k < n; ++k)
            lookups.insert(r.U16(feature + 4 + 2 * k));
    }
    return lookups;
}

} // namespace

GposKerning ReadGposKerning(const uint8_t* table, size_t size, const std::set<uint16_t>& glyphs) {
    GposKerning result;
    if (!table || size == 0)
        return result;
    Reader r(table, size);
    const GlyphIndex index(glyphs);
    const size_t n = static_cast<size_t>(index.Size());
    std::vector<int> total(n * n, 0);
    bool anyPairLookup = false;

    const uint16_t major = r.U16(0);
    if (r.Ok() && major != 1)
        r.Fail("unknown GPOS version " + std::to_string(major));
    const size_t lookupList = r.U16(8);
    const std::set<uint16_t> lookups = r.Ok() ? KernLookups(r, r.U16(6)) : std::set<uint16_t>{};
    const uint16_t lookupCount = lookups.empty() ? 0 : r.U16(lookupList);
    for (uint16_t l : lookups) {
        if (!r.Ok())
            break;
        if (l >= lookupCount) {
            r.Fail("'kern' names lookup " + std::to_string(l) + " of " + std::to_string(lookupCount));
            break;
        }
        const size_t lookup = lookupList + r.U16(lookupList + 2 + 2 * size_t(l));
        const uint16_t type = r.U16(lookup), subtables = r.U16(lookup + 4);
        if (type != kPairAdjustment && type != kExtension)
            continue;
        if (!r.Has(lookup + 6, subtables * 2u))
            break;
        PairLookup pairs(r, index, total);
        for (size_t s = 0; s < subtables && r.Ok(); ++s) {
            size_t at = lookup + r.U16(lookup + 6 + 2 * s);
            if (type == kExtension) {
                // An extension subtable only points (32-bit) at the real one, for big tables.
                if (r.U16(at) != 1 || r.U16(at + 2) != kPairAdjustment)
                    continue;
                at += r.U32(at + 4);
            }
            anyPairLookup = true;
            pairs.Subtable(at);
        }
    }

    if (!r.Ok()) {
        result.status = GposKerning::Status::kDamaged;
        result.problem = r.Problem();
        return result;
    }
    if (!anyPairLookup)
        return result;
    result.status = GposKerning::Status::kFound;
    const std::vector<uint16_t> ids(glyphs.begin(), glyphs.end());
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            if (total[a * n + b] != 0)
                result.pairs[{ids[a], ids[b]}] = total[a * n + b];
    return result;
}

} // namespace fontgen

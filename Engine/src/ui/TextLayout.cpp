#include "ui/TextLayout.h"

#include "ui/BaseWidget.h"

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {
namespace {

struct Line {
    int first = 0;
    int end = 0; // one past the last character
};

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0;
}

std::vector<int> Classify(const SFont& font, const std::u16string& text) {
    std::vector<int> codes(text.size());
    bool hidden = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'^') {
            hidden = !hidden;
            codes[i] = kCodeHidden;
        } else if (hidden) {
            codes[i] = kCodeHidden;
        } else if (c == u' ') {
            codes[i] = kCodeSpace;
        } else if (c == u'\n') {
            codes[i] = kCodeNewline;
        } else {
            const SGlyph* glyph = CFontManager::FindGlyph(font, c);
            codes[i] = glyph ? glyph->index : kCodeNoGlyph;
        }
    }
    return codes;
}

// Width of one line as alignment sees it: hidden characters count as spaces.
float MeasureLine(const SFont& font, const std::vector<int>& codes, const STextMetrics& m, Line line) {
    float width = 0.0f;
    const SGlyph* previous = nullptr;
    for (int i = line.first; i < line.end; ++i) {
        const int code = codes[i];
        if (code == kCodeSpace || code == kCodeHidden) {
            width += float(m.spaceAdvance);
        } else if (code >= 0) {
            const SGlyph& g = font.glyphs[code];
            const int kern = previous ? CFontManager::GetKerning(font, previous->code, g.code) : 0;
            width += float(g.xOffset + g.xAdvance) + m.letterSpacing + float(kern);
            previous = &g;
        }
    }
    return width;
}

std::vector<Line> BreakLines(const SFont& font, const std::vector<int>& codes, const STextMetrics& m, float maxWidth,
                             bool cjk, float& tallest) {
    std::vector<Line> lines;
    const int n = int(codes.size());
    int start = 0;
    int lastSpace = -1;
    float pen = 0.0f;
    tallest = 0.0f;
    for (int i = 0; i < n;) {
        const int code = codes[i];
        if (code == kCodeNewline) {
            lines.push_back({start, i});
            start = i + 1;
            pen = 0.0f;
            lastSpace = -1;
            ++i;
            continue;
        }
        if (maxWidth > 0.0f) {
            if (code == kCodeSpace) {
                pen += float(m.spaceAdvance);
                if (!cjk)
                    lastSpace = i;
            } else if (code == kCodeHidden) {
                pen += float(m.spaceAdvance); // as MeasureLine counts it, but no place to break
            } else if (code >= 0) {
                const SGlyph& g = font.glyphs[code];
                pen += float(g.xOffset + g.xAdvance) + m.letterSpacing;
                tallest = std::max(tallest, g.height);
            }
            if (pen > maxWidth) {
                if (lastSpace >= start) {
                    lines.push_back({start, lastSpace}); // the space itself is not drawn
                    start = lastSpace + 1;
                } else if (i > start) {
                    lines.push_back({start, i}); // break just before the character that overflowed
                    start = i;
                } else {
                    lines.push_back({start, i + 1}); // a single character wider than the box keeps its line
                    start = i + 1;
                }
                i = start;
                pen = 0.0f;
                lastSpace = -1;
                continue;
            }
        }
        ++i;
    }
    lines.push_back({start, n});
    return lines;
}

} // namespace

SMarkedText StripColorMarkup(const std::u16string& input) {
    static const std::u16string kOpen = u"<color:";
    static const std::u16string kClose = u"</color>";
    SMarkedText result{input, {}};
    std::u16string& text = result.text;
    for (std::size_t open = text.find(kOpen); open != std::u16string::npos; open = text.find(kOpen)) {
        Color color = 0;
        for (std::size_t k = 0; k < 8; ++k)
            color = (color << 4) |
                    Color(open + kOpen.size() + k < text.size() ? HexDigit(text[open + kOpen.size() + k]) : 0);
        text.erase(open, std::min<std::size_t>(16, text.size() - open));
        std::size_t close = text.find(kClose, open);
        if (close == std::u16string::npos)
            close = text.size();
        else
            text.erase(close, kClose.size());
        for (std::size_t i = open; i < close; ++i)
            result.colors[int(i)] = color;
    }
    return result;
}

STextLayoutResult LayOutText(const SFont& font, const std::u16string& text, const STextMetrics& m, float maxWidth,
                             int hotSpot, bool cjk) {
    STextLayoutResult result;
    result.codes = Classify(font, text);
    float tallest = 0.0f;
    const std::vector<Line> lines = BreakLines(font, result.codes, m, maxWidth, cjk, tallest);
    result.lineCount = int(lines.size());

    float widest = 0.0f;
    std::vector<float> widths;
    for (const Line& line : lines) {
        widths.push_back(std::trunc(MeasureLine(font, result.codes, m, line)));
        widest = std::max(widest, widths.back());
    }
    result.width = widest;
    const float block = m.halfSize + float(m.lineHeight) * float(result.lineCount - 1);
    result.height = result.lineCount > 1 ? block + m.halfSize : tallest;

    if (hotSpot == HS_CUSTOM) {
        result.placed = false;
        result.containerPosition = Vector(0.0f, -float(result.lineCount - 1) * float(m.lineHeight) / 2.0f);
        return result;
    }
    const int column = hotSpot % 3;
    const bool topRow = hotSpot <= HS_UR;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const float y = float(n) * float(m.lineHeight) - (topRow ? 0.0f : m.halfSize);
        const int lineWidth = int(widths[n]);
        float pen = column == 0 ? 0.0f : (column == 1 ? -float(lineWidth / 2) : -float(lineWidth));
        const SGlyph* previous = nullptr;
        for (int i = lines[n].first; i < lines[n].end; ++i) {
            const int code = result.codes[i];
            if (code == kCodeSpace) {
                pen += m.letterSpacing + float(m.spaceAdvance);
                continue;
            }
            if (code < 0 || code == kCodeHidden || code == kCodeNewline)
                continue;
            const SGlyph& g = font.glyphs[code];
            const int kern = previous ? CFontManager::GetKerning(font, previous->code, g.code) : 0;
            result.glyphs.push_back({&g, i, pen + float(kern), y + float(g.yOffset)});
            pen += float(g.xOffset + g.xAdvance) + m.letterSpacing + float(kern);
            previous = &g;
        }
    }
    if (hotSpot <= HS_MR) {
        result.containerAnchored = true;
        result.containerPosition = hotSpot >= HS_ML ? Vector(0.0f, -block / 2.0f) : Vector();
    } else if (hotSpot == HS_DL) {
        result.containerPosition = Vector(-widest / 2.0f, -block / 2.0f);
    } else if (hotSpot == HS_MD) {
        result.containerPosition = Vector(0.0f, -block / 2.0f);
    } else {
        result.containerPosition = Vector(widest / 2.0f, -block / 2.0f);
    }
    return result;
}

} // namespace ORX::vesper::ui

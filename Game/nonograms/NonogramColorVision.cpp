#include "nonograms/NonogramColorVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

using ORX::Color;

namespace {

struct SRgb {
    double r, g, b;
};
struct SLab {
    double l, a, b;
};

double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int FromLinear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return int(std::lround(s * 255.0));
}

SRgb Linear(Color color) {
    return {ToLinear(int((color >> 16) & 0xFF)), ToLinear(int((color >> 8) & 0xFF)), ToLinear(int(color & 0xFF))};
}

double Luminance(Color color) {
    const SRgb c = Linear(color);
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

SLab ToLab(Color color) {
    const SRgb c = Linear(color);
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double radians) { return radians * 180.0 / M_PI; }
double Radians(double degrees) { return degrees * M_PI / 180.0; }

} // namespace

const char* ColorVisionName(EColorVision vision) {
    switch (vision) {
    case EColorVision::kDeuteranopia: return "deuteranopia (Machado)";
    case EColorVision::kProtanopia: return "protanopia (Machado)";
    case EColorVision::kTritanopia: return "tritanopia (Machado)";
    case EColorVision::kDeuteranopiaVienot: return "deuteranopia (Vienot)";
    case EColorVision::kProtanopiaVienot: return "protanopia (Vienot)";
    case EColorVision::kTritanopiaBrettel: return "tritanopia (Brettel)";
    case EColorVision::kNormal: break;
    }
    return "normal vision";
}

const char* ColorVisionKey(EColorVision vision) {
    switch (vision) {
    case EColorVision::kDeuteranopia: return "deuteranopia";
    case EColorVision::kProtanopia: return "protanopia";
    case EColorVision::kTritanopia: return "tritanopia";
    case EColorVision::kDeuteranopiaVienot: return "deuteranopia_vienot";
    case EColorVision::kProtanopiaVienot: return "protanopia_vienot";
    case EColorVision::kTritanopiaBrettel: return "tritanopia_brettel";
    case EColorVision::kNormal: break;
    }
    return "normal";
}

namespace {

using Matrix = std::array<double, 9>;
using Vec = std::array<double, 3>;

Vec Apply(const Matrix& m, const Vec& v) {
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[std::size_t(r * 3 + c)] += a[std::size_t(r * 3 + k)] * b[std::size_t(k * 3 + c)];
    return m;
}
Matrix Inverse(const Matrix& m) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
            (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
            (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}
Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Cone space of Viénot, Brettel and Mollon: linear sRGB to CIE XYZ, then Smith and Pokorny's
// fundamentals.
struct SConeSpace {
    Matrix toLms, toRgb;
    Vec vienotNormal;      // plane through black, white and blue (and so yellow)
    Vec brettelNormal[2];  // tritanopia: the half-planes through 485 nm and 660 nm
    Vec brettelSeparation; // which half-plane a colour falls on
    Vec brettelAnchor;
    SConeSpace() {
        const Matrix rgbToXyz = {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                 0.0721750, 0.0193339, 0.1191920, 0.9503041};
        const Matrix xyzToLms = {0.15514, 0.54312, -0.03286, -0.15514, 0.45684, 0.03286, 0.0, 0.0, 0.00801};
        toLms = Multiply(xyzToLms, rgbToXyz);
        toRgb = Inverse(toLms);
        vienotNormal = Cross(Apply(toLms, {1.0, 1.0, 1.0}), Apply(toLms, {0.0, 0.0, 1.0}));
        // The screen's white stands for Brettel's equal-energy white, so greys stay grey; the
        // anchors are the CIE 1931 observer at 485 nm and 660 nm.
        const Vec white = Apply(toLms, {1.0, 1.0, 1.0});
        brettelAnchor = Apply(xyzToLms, {0.05795, 0.1693, 0.6162});
        brettelNormal[0] = Cross(white, brettelAnchor);
        brettelNormal[1] = Cross(white, Apply(xyzToLms, {0.1649, 0.061, 0.0}));
        brettelSeparation = Cross(white, {0.0, 0.0, 1.0});
    }
};

// The lost cone's response, moved onto the plane with the given normal.
Vec Project(Vec lms, int lost, const Vec& normal) {
    const int a = (lost + 1) % 3, b = (lost + 2) % 3;
    lms[std::size_t(lost)] =
        -(normal[std::size_t(a)] * lms[std::size_t(a)] + normal[std::size_t(b)] * lms[std::size_t(b)]) /
        normal[std::size_t(lost)];
    return lms;
}

Vec SimulateCones(const Vec& rgb, EColorVision vision) {
    static const SConeSpace space;
    const Vec lms = Apply(space.toLms, rgb);
    Vec seen = lms;
    if (vision == EColorVision::kProtanopiaVienot)
        seen = Project(lms, 0, space.vienotNormal);
    else if (vision == EColorVision::kDeuteranopiaVienot)
        seen = Project(lms, 1, space.vienotNormal);
    else {
        const bool first = Dot(lms, space.brettelSeparation) * Dot(space.brettelAnchor, space.brettelSeparation) >= 0.0;
        seen = Project(lms, 2, space.brettelNormal[first ? 0 : 1]);
    }
    return Apply(space.toRgb, seen);
}

} // namespace

Color SimulateColorVision(Color color, EColorVision vision) {
    static constexpr double kMachado[3][9] = {
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
    };
    if (vision == EColorVision::kNormal)
        return color;
    const SRgb c = Linear(color);
    Vec seen{};
    if (vision == EColorVision::kDeuteranopia || vision == EColorVision::kProtanopia ||
        vision == EColorVision::kTritanopia) {
        const double* m = kMachado[int(vision) - 1];
        seen = {m[0] * c.r + m[1] * c.g + m[2] * c.b, m[3] * c.r + m[4] * c.g + m[5] * c.b,
                m[6] * c.r + m[7] * c.g + m[8] * c.b};
    } else {
        seen = SimulateCones({c.r, c.g, c.b}, vision);
    }
    return (color & 0xFF000000u) | (Color(FromLinear(seen[0])) << 16) | (Color(FromLinear(seen[1])) << 8) |
           Color(FromLinear(seen[2]));
}

double ColorDifference(Color first, Color second) {
    // Sharma, Wu and Dalal's formulation of CIEDE2000, with kL = kC = kH = 1.
    const SLab p = ToLab(first), q = ToLab(second);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0;
    const double cMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            hMean /= 2.0;
        else
            hMean = h1 + h2 < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMean7p = std::pow(cMean, 7.0);
    const double rc = 2.0 * std::sqrt(cMean7p / (cMean7p + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cMean;
    const double sh = 1.0 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {
double LowestContrast(Color digit, Color chip) {
    double lowest = 21.0;
    for (EColorVision vision : kAllVisions)
        lowest = std::min(lowest, ContrastRatio(SimulateColorVision(digit, vision), SimulateColorVision(chip, vision)));
    return lowest;
}
double LowestDifference(Color a, Color b) {
    double lowest = 1000.0;
    for (EColorVision vision : kAllVisions)
        lowest = std::min(lowest, ColorDifference(SimulateColorVision(a, vision), SimulateColorVision(b, vision)));
    return lowest;
}
} // namespace

Color ClueChipColor(Color digit) {
    return LowestContrast(digit, kClueDarkChip) >= LowestContrast(digit, kClueLightChip) ? kClueDarkChip
                                                                                         : kClueLightChip;
}

double ClueContrast(Color digit) { return LowestContrast(digit, ClueChipColor(digit)); }

Color BlendColor(Color over, Color under, float alpha) {
    Color out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const float o = float((over >> shift) & 0xFF), u = float((under >> shift) & 0xFF);
        out |= Color(std::lround(u + (o - u) * alpha)) << shift;
    }
    return out;
}

float DoneDigitAlpha(Color digit, Color chip) {
    for (float a = 0.4f; a < 1.0f; a += 0.05f)
        if (LowestContrast(BlendColor(digit, chip, a), chip) >= kMinDoneContrast)
            return a;
    return 1.0f;
}

std::vector<std::string> CheckPaletteVision(const std::vector<int>& palette, const std::vector<Color>& table,
                                            const std::vector<std::string>& names) {
    std::vector<std::string> faults;
    auto colorOf = [&](int id) { return id >= 0 && id < int(table.size()) ? table[std::size_t(id)] : 0xFFFFFFFFu; };
    auto nameOf = [&](int id) {
        return id >= 0 && id < int(names.size()) ? names[std::size_t(id)] : "colour " + std::to_string(id);
    };
    char line[200];
    for (int id : palette) {
        const Color digit = colorOf(id), chip = ClueChipColor(digit);
        for (EColorVision vision : kAllVisions) {
            const double ratio = ContrastRatio(SimulateColorVision(digit, vision), SimulateColorVision(chip, vision));
            if (ratio < kMinClueContrast) {
                std::snprintf(line, sizeof line,
                              "clue numbers in %s reach only %.2f:1 on their chip under %s (need %.1f)",
                              nameOf(id).c_str(), ratio, ColorVisionName(vision), kMinClueContrast);
                faults.emplace_back(line);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            for (EColorVision vision : kAllVisions) {
                const double difference = ColorDifference(SimulateColorVision(colorOf(palette[i]), vision),
                                                          SimulateColorVision(colorOf(palette[j]), vision));
                if (difference < kMinPaletteDifference) {
                    std::snprintf(line, sizeof line, "%s and %s merge under %s (difference %.1f, need %.0f)",
                                  nameOf(palette[i]).c_str(), nameOf(palette[j]).c_str(), ColorVisionName(vision),
                                  difference, kMinPaletteDifference);
                    faults.emplace_back(line);
                }
            }
    return faults;
}

double LookDifference(const std::vector<Color>& colors, const SCellLook& look) {
    double lowest = 1000.0;
    for (Color color : colors)
        lowest = std::min({lowest, LowestDifference(color, look.unknown), LowestDifference(color, look.emptyMark)});
    return lowest;
}

bool ChooseCellLook(const std::vector<Color>& colors, SCellLook& look) {
    // Papers from the usual white to slate, and marks from slate to white; the first pair that
    // keeps every colour apart wins, so most pictures keep the usual look.
    // The mint paper is for pictures of white, grey and black with pink: no neutral paper
    // stands apart from all of them.
    static constexpr Color kPapers[] = {0xFFF7F1E3u, 0xFFD9D0C0u, 0xFFC9C0B0u, 0xFFC8C4BCu, 0xFFB4AC9Cu, 0xFFB4BCC8u,
                                        0xFFA8A094u, 0xFF9C968Cu, 0xFFA8A884u, 0xFF9CA8B4u, 0xFF6E7080u, 0xFFA8FC90u};
    static constexpr Color kMarks[] = {0xFF555566u, 0xFF1E1E24u, 0xFF442200u, 0xFF440055u, 0xFF3C2878u,
                                       0xFF001199u, 0xFF0E4A50u, 0xFF3344AAu, 0xFFF8F8FAu};
    auto apart = [&colors](Color look) {
        return std::all_of(colors.begin(), colors.end(),
                           [look](Color color) { return LowestDifference(color, look) >= kMinLookDifference; });
    };
    for (Color paper : kPapers) {
        if (!apart(paper))
            continue;
        for (Color mark : kMarks)
            if (ContrastRatio(paper, mark) >= kMinMarkContrast && apart(mark)) {
                look = {paper, mark};
                return true;
            }
    }
    look = SCellLook{};
    return false;
}

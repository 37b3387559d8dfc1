#include "nonograms/NonogramColorVision.h"

#include <algorithm>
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
    case EColorVision::kDeuteranopia:
        return "deuteranopia";
    case EColorVision::kProtanopia:
        return "protanopia";
    case EColorVision::kTritanopia:
        return "tritanopia";
    case EColorVision::kNormal:
        break;
    }
    return "normal vision";
}

Color SimulateColorVision(Color color, EColorVision vision) {
    static constexpr double kMatrices[3][9] = {
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
    };
    if (vision == EColorVision::kNormal)
        return color;
    const double* m = kMatrices[int(vision) - 1];
    const SRgb c = Linear(color);
    const int r = FromLinear(m[0] * c.r + m[1] * c.g + m[2] * c.b);
    const int g = FromLinear(m[3] * c.r + m[4] * c.g + m[5] * c.b);
    const int b = FromLinear(m[6] * c.r + m[7] * c.g + m[8] * c.b);
    return (color & 0xFF000000u) | (Color(r) << 16) | (Color(g) << 8) | Color(b);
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

Color ClueChipColor(Color digit) {
    return ContrastRatio(digit, kClueDarkChip) >= ContrastRatio(digit, kClueLightChip) ? kClueDarkChip
                                                                                          : kClueLightChip;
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
        const double ratio = ContrastRatio(colorOf(id), ClueChipColor(colorOf(id)));
        if (ratio < kMinClueContrast) {
            std::snprintf(line, sizeof line, "clue numbers in %s reach only %.2f:1 on their chip (need %.1f)",
                          nameOf(id).c_str(), ratio, kMinClueContrast);
            faults.emplace_back(line);
        }
    }
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            for (EColorVision vision : kDichromacies) {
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

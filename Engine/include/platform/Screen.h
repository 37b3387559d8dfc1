#pragma once

#include "core/Types.h"

#include <string>

namespace ORX {

// Maps the fixed design space (base 1024 x 768, origin at the window centre, y down)
// onto a window of any size.
struct CScreen {
    Vector windowSize;   // pixels the fit was computed for
    float scaleX = 1.0f; // pixels per design unit
    float scaleY = 1.0f;
    float scaledBaseX = 0.0f; // base design size in pixels
    float scaledBaseY = 0.0f;
    Vector visibleArea;   // window size in design units
    float offsetX = 0.0f; // (scaled base - window) / 2, pixels
    float offsetY = 0.0f;
    std::string resourceRoot; // absolute, ends with "/"
    std::string locale;

    // Recomputes the fit for a window of the given pixel size.
    void Fit(Vector window, Vector base = Vector(1024.0f, 768.0f));

    // Client pixels to design units, with y clamped to the visible height.
    Vector WindowToDesign(float x, float y, Vector currentTarget) const;
};

} // namespace ORX

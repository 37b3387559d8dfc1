#pragma once
// Small helpers for reading generated pictures in the content tests.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace content_test {

inline std::string Root() { return ORX_BUILT_RESOURCES; }

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Null when the file is missing or not a PNG.
inline Surface LoadPng(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return s;
}

} // namespace content_test

#pragma once

#include "core/Types.h"

#include <cstdint>
#include <vector>

namespace ORX {

// One vertex as the renderer uploads it: position in design units, packed colour, texture
// coordinates; 24 bytes in this order.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Color color = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is shared with the graphics back end");

// A triangle list with 16-bit indices, drawn with one texture or none.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

    int VertexCount() const { return int(vertices.size()); }
    int IndexCount() const { return int(indices.size()); }
    int TriangleCount() const { return int(indices.size()) / 3; }

    // A quad of four vertices (top-left, top-right, bottom-left, bottom-right) as two triangles.
    static Mesh Quad(float left, float top, float right, float bottom, Color color, float u1 = 0.0f, float v1 = 0.0f,
                     float u2 = 1.0f, float v2 = 1.0f) {
        Mesh mesh;
        mesh.vertices = {{left, top, 0.0f, color, u1, v1},
                         {right, top, 0.0f, color, u2, v1},
                         {left, bottom, 0.0f, color, u1, v2},
                         {right, bottom, 0.0f, color, u2, v2}};
        mesh.indices = {0, 1, 2, 2, 1, 3};
        return mesh;
    }
};

} // namespace ORX

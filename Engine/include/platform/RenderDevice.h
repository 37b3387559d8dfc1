#pragma once

#include "platform/DamageRects.h"
#include "platform/Mesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ORX {

class CTexture;

enum BlendMode { BLEND_ADD = 0, BLEND_MOD = 1, BLEND_SCREEN = 2, BLEND_NORMAL = 3 };
enum StencilState { STENCIL_OFF, STENCIL_MASK, STENCIL_TEST };

// What the renderer asks of a graphics back end. The batching, state caching and counters
// live in CRender, so every back end batches alike; a device only executes.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // (Re)creates whatever depends on the back-buffer size; transform maps design units to clip space.
    virtual void Reset(int width, int height, const std::array<float, 16>& transform) = 0;
    virtual void Clear() = 0; // colour opaque black, stencil 0
    virtual void SetBlendMode(int mode) = 0;
    virtual void SetTextureWrap(bool repeat) = 0;
    virtual void SetStencil(StencilState state) = 0;
    // One indexed triangle list; texture may be null (then the vertex colour alone).
    virtual void DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                           int indexCount) = 0;
    virtual void Present() = 0;
    // Whether what was presented stays in the buffer drawn into, so the next frame may redraw
    // only the parts that changed.
    virtual bool KeepsFrame() const { return false; }
    // Confines drawing, clears included, to the rectangle; null frees the whole drawable again.
    virtual void SetScissor(const SPixelRect* rect) {}
    // Shows these parts of what was drawn, the rest as it was. Only with KeepsFrame.
    virtual void PresentRects(const std::vector<SPixelRect>& rects) { Present(); }
    // The current back buffer as rows from the top, 4 bytes per pixel (blue, green, red, alpha).
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& bgra) = 0;
    // Some back end resources may belong to one thread; any thread may call this.
    virtual void ReleaseTexture(CTexture& texture) = 0;
    virtual const char* Name() const = 0;
};

} // namespace ORX

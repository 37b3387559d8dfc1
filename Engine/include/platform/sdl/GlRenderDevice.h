#pragma once

#include "platform/RenderDevice.h"
#include "platform/sdl/SubBufferPresenter.h"

#include <cstddef>
#include <unordered_map>

struct SDL_Window;

namespace ORX {

// OpenGL 3.3 core through libepoxy: one dynamic vertex and index buffer, one shader
// (texture x vertex colour), samplers for clamp and repeat. Lives on the UI thread.
class CGlRenderDevice final : public IRenderDevice {
public:
    // Needs the window's context current on this thread.
    explicit CGlRenderDevice(SDL_Window* window);
    ~CGlRenderDevice() override = default; // the context goes with the process

    bool Valid() const { return m_program != 0; }

    void Reset(int width, int height, const std::array<float, 16>& transform) override;
    void Clear() override;
    void SetBlendMode(int mode) override;
    void SetTextureWrap(bool repeat) override;
    void SetStencil(StencilState state) override;
    void DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                   int indexCount) override;
    void Present() override;
    bool KeepsFrame() const override { return m_copies && m_swapsLeft == 0 && m_backBufferKept; }
    void SetScissor(const SPixelRect* rect) override;
    void PresentRects(const std::vector<SPixelRect>& rects) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& bgra) override;
    void ReleaseTexture(CTexture& texture) override;
    const char* Name() const override { return "OpenGL 3.3"; }

private:
    unsigned Bind(CTexture* texture);

    SDL_Window* m_window;
    unsigned m_program = 0;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    unsigned m_clampSampler = 0;
    unsigned m_repeatSampler = 0;
    unsigned m_white = 0;
    int m_transformLocation = -1;
    // Bytes the driver keeps for each texture, for the trace (ORX_FRAME_TRACE=1).
    std::unordered_map<unsigned, std::size_t> m_textureBytes;
    std::size_t m_liveTextureBytes = 0;
    int m_width = 0;
    int m_height = 0;
    bool DrawableMatches() const;

    CSubBufferPresenter m_presenter;
    // Presenting copies out of the back buffer instead of swapping, so the frame stays there.
    bool m_copies = false;
    // After a reset the driver's buffers follow the window only once it has the new size and a
    // swap or two went by; until then frames are swapped, and a swap leaves the back buffer
    // undefined until the next whole frame is copied out of it.
    int m_swapsLeft = 2;
    bool m_backBufferKept = false;
};

} // namespace ORX

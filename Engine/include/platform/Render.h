#pragma once

#include "application/Types.h"

namespace ORX {

enum StencilMode { STENCIL_OFF, STENCIL_WRITE, STENCIL_TEST };

// Frame-level face of the renderer that the main loop drives. The graphics back end
// (OpenGL or headless) sits behind it.
class CRender {
public:
    void BeginFrame() { ++m_framesBegun; }
    void SetStencilMode(StencilMode mode) { m_stencil = mode; }
    void DrawStencilQuad(Vector visibleArea) { m_stencilArea = visibleArea; }
    void EndFrame() { ++m_framesPresented; }

    int FramesPresented() const { return m_framesPresented; }
    StencilMode Stencil() const { return m_stencil; }

private:
    int m_framesBegun = 0;
    int m_framesPresented = 0;
    StencilMode m_stencil = STENCIL_OFF;
    Vector m_stencilArea;
};

} // namespace ORX

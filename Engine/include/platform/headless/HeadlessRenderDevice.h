#pragma once

#include "platform/RenderDevice.h"

#include <vector>

namespace ORX {

// No GPU: every batch is recorded instead of drawn, so tests can see what a frame cost.
class CHeadlessRenderDevice final : public IRenderDevice {
public:
    struct Batch {
        CTexture* texture;
        int vertices;
        int indices;
        int blendMode;
        bool wrap;
        StencilState stencil;
    };

    void Reset(int width, int height, const std::array<float, 16>&) override {
        m_width = width;
        m_height = height;
        ++resets;
    }
    void Clear() override { batches.clear(); }
    void SetBlendMode(int mode) override {
        m_blend = mode;
        ++blendChanges;
    }
    void SetTextureWrap(bool repeat) override { m_wrap = repeat; }
    void SetStencil(StencilState state) override { m_stencil = state; }
    void DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount, const std::uint16_t*,
                   int indexCount) override {
        batches.push_back({texture, vertexCount, indexCount, m_blend, m_wrap, m_stencil});
        lastVertices.assign(vertices, vertices + vertexCount);
    }
    void Present() override { ++presents; }
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    void ReleaseTexture(CTexture&) override {}
    const char* Name() const override { return "headless"; }

    std::vector<Batch> batches; // of the current frame
    std::vector<Vertex> lastVertices;
    int presents = 0;
    int resets = 0;
    int blendChanges = 0;

private:
    int m_width = 0;
    int m_height = 0;
    int m_blend = BLEND_NORMAL;
    bool m_wrap = false;
    StencilState m_stencil = STENCIL_OFF;
};

} // namespace ORX

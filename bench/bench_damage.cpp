// What a changed frame costs: one sprite moves over a still frame of 500 sprites. The device is
// a plain pixel filler (each batch fills its box, clears fill the drawable, presenting copies
// what is shown), so the time follows the pixels touched the way a software renderer's does.
// Redrawing only what changed, the cost grows with the moving sprite and stays the same from
// 1366 x 768 to 1920 x 1080; drawn whole, it grows with the screen.

#include "platform/Render.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

class CFillDevice final : public ORX::IRenderDevice {
public:
    explicit CFillDevice(bool keeps) : m_keeps(keeps) {}
    void Reset(int width, int height, const std::array<float, 16>& transform) override {
        m_width = width;
        m_height = height;
        m_transform = transform;
        m_back.assign(std::size_t(width) * height, 0);
        m_front = m_back;
    }
    void Clear() override { Fill({0, 0, m_width, m_height}, 0xFF000000u); }
    void SetBlendMode(int) override {}
    void SetTextureWrap(bool) override {}
    void SetStencil(ORX::StencilState) override {}
    void DrawBatch(ORX::CTexture*, const ORX::Vertex* vertices, int, const std::uint16_t* indices,
                   int indexCount) override {
        // Each quad of the batch fills its pixel box.
        for (int k = 0; k + 5 < indexCount; k += 6) {
            float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
            for (int c = 0; c < 6; ++c) {
                const ORX::Vertex& v = vertices[indices[k + c]];
                const float px = (m_transform[0] * v.x + m_transform[12] + 1.0f) * 0.5f * float(m_width);
                const float py = (1.0f - (m_transform[5] * v.y + m_transform[13])) * 0.5f * float(m_height);
                left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
            }
            Fill({int(left), int(top), int(right - left), int(bottom - top)}, vertices[indices[k]].color);
        }
    }
    void Present() override { m_front = m_back; }
    bool KeepsFrame() const override { return m_keeps; }
    void SetScissor(const ORX::SPixelRect* rect) override {
        m_scissor = rect ? *rect : ORX::SPixelRect{0, 0, m_width, m_height};
    }
    void PresentRects(const std::vector<ORX::SPixelRect>& rects) override {
        for (const ORX::SPixelRect& r : rects)
            for (int y = r.y; y < r.y + r.height; ++y)
                std::memcpy(&m_front[std::size_t(y) * m_width + r.x], &m_back[std::size_t(y) * m_width + r.x],
                            std::size_t(r.width) * 4);
    }
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    void ReleaseTexture(ORX::CTexture&) override {}
    const char* Name() const override { return "fill"; }

private:
    void Fill(ORX::SPixelRect r, std::uint32_t color) {
        const int x0 = std::max({r.x, m_scissor.x, 0}), y0 = std::max({r.y, m_scissor.y, 0});
        const int x1 = std::min({r.x + r.width, m_scissor.x + m_scissor.width, m_width});
        const int y1 = std::min({r.y + r.height, m_scissor.y + m_scissor.height, m_height});
        for (int y = y0; y < y1; ++y)
            std::fill_n(&m_back[std::size_t(y) * m_width + x0], std::max(0, x1 - x0), color);
    }

    bool m_keeps;
    int m_width = 0, m_height = 0;
    std::array<float, 16> m_transform{};
    ORX::SPixelRect m_scissor{0, 0, 1 << 30, 1 << 30};
    std::vector<std::uint32_t> m_back, m_front;
};

// state.range(0): the moving sprite's side in design units; range(1): 0 for 1366 x 768, 1 for
// 1920 x 1080; range(2): 1 to redraw only what changed, 0 to draw every frame whole.
void BM_ChangedFrame(benchmark::State& state) {
    const float side = float(state.range(0));
    const bool large = state.range(1) != 0;
    ORX::CScreen screen;
    screen.Fit(large ? ORX::Vector(1920.0f, 1080.0f) : ORX::Vector(1366.0f, 768.0f));
    ORX::CRender render(&screen);
    render.Init(std::make_unique<CFillDevice>(state.range(2) != 0));
    ORX::CTexture atlas(ORX::CTextureManager::BuiltinImage());
    ORX::CTexture moving(ORX::CTextureManager::BuiltinImage());
    std::vector<ORX::Mesh> sprites;
    sprites.push_back(ORX::Mesh::Quad(-683, -384, 683, 384, 0xFF204020)); // the table
    for (int i = 0; i < 500; ++i) {
        const float x = float(i % 25) * 40.0f - 500.0f, y = float(i / 25) * 36.0f - 360.0f;
        sprites.push_back(ORX::Mesh::Quad(x, y, x + 32.0f, y + 32.0f, 0xFFFFFFFF));
    }
    int frame = 0;
    const std::int64_t pixels0 = render.DrawnPixels();
    for (auto _ : state) {
        render.BeginFrame();
        for (const ORX::Mesh& sprite : sprites)
            render.DrawMesh(&atlas, sprite);
        const float x = float(frame++ % 200) - 100.0f;
        render.DrawMesh(&moving, ORX::Mesh::Quad(x, 0.0f, x + side, side, 0xFFFF0000));
        render.EndFrame();
    }
    state.counters["pixels_per_frame"] = double(render.DrawnPixels() - pixels0) / double(std::max(1, frame));
}

} // namespace

BENCHMARK(BM_ChangedFrame)
    ->ArgNames({"side", "1080p", "partial"})
    ->ArgsProduct({{16, 64, 256}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Batching cost on the headless back end: a frame of 500 sprites from one atlas, and the
// same sprites alternating between two textures (the worst case: one draw call each).

#include "platform/Render.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include <benchmark/benchmark.h>

namespace {

void DrawSprites(benchmark::State& state, bool alternate) {
    ORX::CRender render;
    render.Init(std::make_unique<ORX::CHeadlessRenderDevice>());
    // Both textures are made from the same picture, so the two variants differ in texture switches
    // and not in image content.
    ORX::CTexture atlas(ORX::CTextureManager::BuiltinImage());
    ORX::CTexture other(ORX::CTextureManager::BuiltinImage());
    std::vector<ORX::Mesh> sprites;
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns and 20 rows. The last sprite, i = 499, is in column 24 and row 19,
        // at x = 460, y = 324. Steps of 40 and 36 leave gaps between the 32-unit quads.
        const float x = float(i % 25) * 40.0f - 500.0f, y = float(i / 25) * 36.0f - 360.0f;
        sprites.push_back(ORX::Mesh::Quad(x, y, x + 32.0f, y + 32.0f, 0xFFFFFFFF, 0.25f, 0.25f, 0.5f, 0.5f));
    }
    int drawCalls = 0;
    for (auto _ : state) {
        render.BeginFrame();
        for (std::size_t i = 0; i < sprites.size(); ++i)
            render.DrawMesh(alternate && (i % 2) ? &other : &atlas, sprites[i]);
        render.EndFrame();
        // Read after EndFrame, when the whole frame has been submitted.
        drawCalls = render.DrawCalls();
        benchmark::DoNotOptimize(drawCalls);
    }
    // This is the count from the last frame, not a sum over the iterations.
    state.counters["draw_calls_per_frame"] = drawCalls;
    state.counters["polygons_per_frame"] = render.Polygons();
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FiveHundredSpritesOneAtlas(benchmark::State& state) { DrawSprites(state, false); }
void BM_FiveHundredSpritesAlternatingTextures(benchmark::State& state) { DrawSprites(state, true); }

} // namespace

BENCHMARK(BM_FiveHundredSpritesOneAtlas);
BENCHMARK(BM_FiveHundredSpritesAlternatingTextures);
BENCHMARK_MAIN();

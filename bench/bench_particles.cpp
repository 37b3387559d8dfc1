// One emitter keeping 2,000 particles alive: the per-frame update, and update plus draw on the
// headless renderer.

#include "application/GameApplication.h"
#include "core/Log.h"
#include "core/SineTable.h"
#include "platform/Platform.h"
#include "ui/EmitterWidget.h"
#include "ui/WidgetFactory.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using ORX::vesper::particles::CEmmiterWidget;

namespace {

ORX::CGameApplication& App() { return BenchApp(false); }

// 2,000 slots, each particle living one second, born at 2,000 a second: the pool stays full.
CEmmiterWidget* MakeFullEmitter() {
    ORX::FillSineTable();
    // A fixed seed makes every call start from the same rand() sequence.
    std::srand(1);
    auto* emitter = ORX::vesper::ui::CreateWidgetOf<CEmmiterWidget>();
    emitter->CreateParticles(2000, "images/ui/star_full.png");
    auto& p = emitter->System().Params();
    // Rate times life gives the population: 2,000 a second x 1 second = 2,000 particles, exactly
    // the slots created above.
    p.rate = 2000.0f;
    p.life = {1.0f, 1.0f};
    p.speed = {20.0f, 120.0f};
    p.velocity = {-40.0f, 0.0f};
    p.angle = {0.0f, 6.2831853f};
    p.angularVelocity = {-2.0f, 2.0f};
    p.size = {ORX::vesper::particles::SRange{8.0f, 14.0f}, {6.0f, 10.0f}, {0.0f, 2.0f}};
    p.zone = ORX::vesper::particles::ZONE_CIRCLE;
    p.zoneParams = {0.0f, 10.0f, 0.0f, 0.0f};
    emitter->SetPosition(ORX::Vector(683.0f, 384.0f));
    emitter->Play(0.0f);
    // 120 steps of 1/60 second run the emitter for 2 seconds, twice a particle's life, so timing
    // starts after the initial filling and not during it.
    for (int i = 0; i < 120; ++i)
        emitter->Update(1.0f / 60.0f);
    return emitter;
}

void ParticlesUpdate(benchmark::State& state) {
    App();
    CEmmiterWidget* emitter = MakeFullEmitter();
    for (auto _ : state)
        emitter->Update(1.0f / 60.0f);
    // Read before Destroy, while the emitter still exists; it shows whether the pool really stayed
    // full.
    state.counters["live"] = emitter->System().GetLiveCount();
    emitter->Destroy();
}
BENCHMARK(ParticlesUpdate)->Unit(benchmark::kMicrosecond);

void ParticlesUpdateAndDraw(benchmark::State& state) {
    // The application is fetched before the emitter is made and is kept here because its renderer
    // brackets every frame below.
    ORX::CGameApplication& app = App();
    CEmmiterWidget* emitter = MakeFullEmitter();
    ORX::CRenderState render;
    for (auto _ : state) {
        emitter->Update(1.0f / 60.0f);
        app.Render().BeginFrame();
        // Each frame starts from a reset state with one identity pushed, so nothing pushed in one
        // frame carries into the next.
        render.Reset();
        render.PushIdentity();
        emitter->Draw(render);
        app.Render().EndFrame();
    }
    state.counters["live"] = emitter->System().GetLiveCount();
    // Taken after the loop, so it reflects the renderer's state once the last frame has ended.
    state.counters["draw_calls"] = app.Render().DrawCalls();
    emitter->Destroy();
}
BENCHMARK(ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

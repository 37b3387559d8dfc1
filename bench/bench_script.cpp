// What crossing into scripts costs: a widget method called from Lua (each call checks that the
// widget is live), and a frame of a queue whose script callbacks all start in that frame.
#include "BenchApp.h"

#include "core/SineTable.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using namespace ORX;

namespace {

constexpr int kCalls = 1000;
constexpr float kFrame = 1.0f / 60.0f;

script::CScriptEnvironment& Scripts() {
    BenchApp(false);
    FillSineTable();
    auto& env = script::CScriptEnvironment::Instance();
    env.Init();
    return env;
}

// Hands a widget to scripts as the global `name`.
void Expose(script::CScriptEnvironment& env, const char* name, vesper::ui::CBaseWidget* widget) {
    script::PushWidget(env.State(), widget, "CActionQueue");
    lua_setglobal(env.State(), name);
}

void WidgetMethodFromScript(benchmark::State& state) {
    auto& env = Scripts();
    auto* widget = vesper::ui::CreateWidgetOf<vesper::ui::CBaseWidget>();
    Expose(env, "bench_widget", widget);
    const std::string loop =
        "local w = bench_widget for i = 1, " + std::to_string(kCalls) + " do w:SetPositionF(i, i) end";
    for (auto _ : state)
        env.RunString(loop, "calls");
    state.SetItemsProcessed(state.iterations() * kCalls);
    widget->Destroy();
    vesper::ui::CWidgetCollector::Instance().Collect();
}

// kCalls instant script callbacks on a repeating queue.
void ScriptCallbacksInAQueue(benchmark::State& state) {
    auto& env = Scripts();
    auto* queue = vesper::helpers::CActionQueue::Create();
    Expose(env, "bench_queue", queue);
    env.RunString("bench_count = 0\n"
                  "bench_queue:SetRepeatType(RepeatType_Unlimited, 0)\n"
                  "for i = 1, " +
                      std::to_string(kCalls) +
                      " do\n"
                      "  bench_queue:AddAction(CCallbackAction(function() bench_count = bench_count + 1 end))\n"
                      "end",
                  "setup");
    for (auto _ : state)
        queue->Update(kFrame);
    // An update that ends the run queue refills it and stops, so updates alternate between
    // running the callbacks and refilling: count what really ran.
    lua_getglobal(env.State(), "bench_count");
    const auto ran = std::int64_t(lua_tonumber(env.State(), -1));
    lua_pop(env.State(), 1);
    state.SetItemsProcessed(ran);
    state.counters["callbacks_per_update"] = double(ran) / double(state.iterations());
    queue->Destroy();
    vesper::ui::CWidgetCollector::Instance().Collect();
}

} // namespace

BENCHMARK(WidgetMethodFromScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptCallbacksInAQueue)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Cost per frame of 1,000 running tweens: in one queue as parallel moves, and as 1,000 queues
// of one move each driven by the tree's update walk.
#include "core/SineTable.h"
#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/Easing.h"
#include "ui/actions/MoveActions.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace ORX;
using namespace ORX::vesper;

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float kDuration = 1.0e6f;

struct Scene {
    ui::CBaseWidget* root = ui::CreateWidgetOf<ui::CBaseWidget>();
    ~Scene() {
        root->Destroy();
        ui::CWidgetCollector::Instance().Collect();
    }
    ui::CBaseWidget* AddWidget() {
        auto* widget = ui::CreateWidgetOf<ui::CBaseWidget>();
        root->AddChild(widget);
        return widget;
    }
};

void ParallelTweensInOneQueue(benchmark::State& state) {
    FillSineTable();
    const int easing = int(state.range(0));
    Scene scene;
    auto* queue = helpers::CActionQueue::Create();
    for (int i = 0; i < kTweens; ++i)
        queue->AddAction(
            new helpers::CMoveToAction(kDuration, scene.AddWidget(), Vector(float(i), 100.0f), easing, 0.0f));
    scene.root->AddChild(queue);
    for (auto _ : state)
        queue->Update(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void OneTweenPerQueue(benchmark::State& state) {
    FillSineTable();
    const int easing = int(state.range(0));
    Scene scene;
    for (int i = 0; i < kTweens; ++i) {
        auto* widget = scene.AddWidget();
        auto* queue = helpers::CActionQueue::Create();
        queue->AddAction(new helpers::CMoveToAction(kDuration, widget, Vector(float(i), 100.0f), easing));
        widget->AddChild(queue);
    }
    for (auto _ : state)
        scene.root->Update(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void EaseOnly(benchmark::State& state) {
    FillSineTable();
    helpers::EasingFunction ease = helpers::FindEasing(int(state.range(0)));
    float t = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            sum += ease(t, 0.0f, 100.0f, 1.0f);
            t = t >= 1.0f ? 0.0f : t + 0.001f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

} // namespace

BENCHMARK(ParallelTweensInOneQueue)
    ->Arg(helpers::EASING_LINEAR)
    ->Arg(helpers::EASING_SINE_IN_OUT)
    ->Arg(helpers::EASING_ELASTIC_OUT);
BENCHMARK(OneTweenPerQueue)->Arg(helpers::EASING_LINEAR)->Arg(helpers::EASING_SINE_IN_OUT);
BENCHMARK(EaseOnly)->Arg(helpers::EASING_LINEAR)->Arg(helpers::EASING_SINE_IN_OUT)->Arg(helpers::EASING_ELASTIC_OUT);

BENCHMARK_MAIN();

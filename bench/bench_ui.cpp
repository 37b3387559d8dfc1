// The widget tree per frame, and text layout, on the headless renderer with the built content.

#include "application/GameApplication.h"
#include "core/Log.h"
#include "platform/Platform.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace ORX::vesper::ui;

namespace {

ORX::CGameApplication& App() { return BenchApp(true); }

void TreeUpdateAndDraw(benchmark::State& state) {
    ORX::CGameApplication& app = App();
    auto* root = CreateWidgetOf<CBaseWidget>();
    root->SetSize(1366, 768);
    // 40 columns by 25 rows: i = 999 lands in column 39 and row 24, at x = 570, y = 322. Each
    // image is followed by its label, so the children alternate between pictures and text.
    for (int i = 0; i < 1000; ++i) {
        auto* tile = CreateWidgetOf<CImageWidget>();
        // Cycles through pictures 1 to 43; i = 43 starts again at 1.
        tile->SetTexture("images/game/tiles/1/" + std::to_string(1 + i % 43) + ".png");
        tile->SetPosition(ORX::Vector(float(i % 40) * 30 - 600, float(i / 40) * 28 - 350));
        root->AddChild(tile);
        auto* label = CreateWidgetOf<CTextWidget>();
        std::u16string caption = u"x";
        // The last digit of i varies the caption: i = 37 gives "x7".
        caption += char16_t(u'0' + i % 10);
        label->SetFontAndText("small", caption);
        label->SetPosition(ORX::Vector(float(i % 40) * 30 - 600, float(i / 40) * 28 - 340));
        root->AddChild(label);
    }
    ORX::CRenderState render;
    for (auto _ : state) {
        root->Update(0.016f);
        app.Render().BeginFrame();
        render.Reset();
        render.PushIdentity();
        root->Draw(render);
        app.Render().EndFrame();
    }
    state.counters["draw_calls"] = app.Render().DrawCalls();
    state.counters["widgets"] = 2000; // 1,000 images and 1,000 two-glyph labels, interleaved
    // Destroy comes before Collect, and both run after the counters have been read.
    root->Destroy();
    CWidgetCollector::Instance().Collect();
}

void WrappedTextLayout(benchmark::State& state) {
    App();
    auto* text = CreateWidgetOf<CTextWidget>();
    text->SetMaxWidth(420);
    std::u16string words;
    while (words.size() < 1000)
        words += u"Take pairs of matching free tiles from the board. ";
    // The loop stops at or past 1,000 characters, possibly mid-sentence; this cuts the text to
    // exactly 1,000.
    words.resize(1000);
    // Without its tags this also shows 1,000 characters: 4 for "Gold", 1 space and 995 from words.
    // The two texts differ in markup and line breaks, not in visible length.
    const std::u16string other = u"<color:FFC8102E>Gold</color> " + words.substr(0, 995);
    text->SetFontAndText("body", words);
    // Starts false so that the first pass sets the other text, since words is already in place.
    bool flip = false;
    for (auto _ : state) {
        text->SetText(flip ? words : other); // a different text each time, so every layout is real work
        flip = !flip;
    }
    // Counts the glyphs of whichever text the last pass set.
    state.counters["glyphs"] = text->GlyphsInUse();
    text->Destroy();
    CWidgetCollector::Instance().Collect();
}

} // namespace

BENCHMARK(TreeUpdateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrappedTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

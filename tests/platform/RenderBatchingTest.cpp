#include "application/GameApplication.h"
#include "core/Log.h"
#include "platform/Render.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

ORX::Mesh MeshOf(int vertices, int indices) {
    ORX::Mesh mesh;
    mesh.vertices.resize(std::size_t(vertices));
    mesh.indices.resize(std::size_t(indices));
    for (int i = 0; i < indices; ++i)
        mesh.indices[std::size_t(i)] = std::uint16_t(i % vertices);
    return mesh;
}

class Batching : public testing::Test {
protected:
    Batching() {
        auto owned = std::make_unique<ORX::CHeadlessRenderDevice>();
        device = owned.get();
        render.Init(std::move(owned));
        render.BeginFrame();
    }

    ORX::CRender render;
    ORX::CHeadlessRenderDevice* device = nullptr;
    ORX::CTexture a{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture b{ORX::CTextureManager::BuiltinImage()};
    ORX::Mesh quad = ORX::Mesh::Quad(0, 0, 10, 10, 0xFFFFFFFF);
};

struct TextureRun {
    const char* name;
    std::vector<int> textures; // 0 none, 1 a, 2 b
    int drawCalls;
};

class TextureRuns : public Batching, public testing::WithParamInterface<TextureRun> {};

TEST_P(TextureRuns, OneDrawCallPerRunOfTheSameTexture) {
    ORX::CTexture* byIndex[] = {nullptr, &a, &b};
    for (int t : GetParam().textures)
        render.DrawMesh(byIndex[t], quad);
    render.EndFrame();
    EXPECT_EQ(render.DrawCalls(), GetParam().drawCalls);
    EXPECT_EQ(int(device->batches.size()), GetParam().drawCalls);
    EXPECT_EQ(render.Polygons(), int(GetParam().textures.size()) * 2);
}

INSTANTIATE_TEST_SUITE_P(Platform, TextureRuns,
                         testing::Values(TextureRun{"same", {1, 1}, 1}, TextureRun{"alternating", {1, 2, 1, 2}, 4},
                                         TextureRun{"none_then_some", {0, 1}, 2},
                                         TextureRun{"runs", {1, 1, 2, 2, 2, 0, 0}, 3},
                                         TextureRun{"empty_frame", {}, 0}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(Batching, MeshThatWouldFillTheBatchStartsANewOneAndCountsOnce) {
    const ORX::Mesh big = MeshOf(20000, 30);
    render.DrawMesh(&a, big);
    render.DrawMesh(&a, big);
    EXPECT_EQ(render.DrawCalls(), 0) << "39999 vertices still fit";
    render.DrawMesh(&a, big); // 60000 would reach the limit
    EXPECT_EQ(render.DrawCalls(), 1);
    render.EndFrame();
    ASSERT_EQ(device->batches.size(), 2u);
    EXPECT_EQ(device->batches[0].vertices, 40000);
    EXPECT_EQ(device->batches[1].vertices, 20000);
    EXPECT_EQ(render.Polygons(), 30) << "3 meshes of 10 triangles, each counted once";
}

TEST_F(Batching, IndexCapacityLimitsTooAndIndicesAreRebased) {
    const ORX::Mesh manyIndices = MeshOf(4, 30000);
    render.DrawMesh(&a, manyIndices);
    render.DrawMesh(&a, manyIndices); // 60000 indices would reach the limit
    render.DrawMesh(&a, quad);
    render.EndFrame();
    ASSERT_EQ(device->batches.size(), 2u);
    EXPECT_EQ(device->batches[1].indices, 30006);
    // The quad's vertices follow the second mesh's four in the second batch.
    EXPECT_EQ(device->lastVertices.size(), 8u);
}

TEST_F(Batching, MeshLargerThanAnyBatchIsRefusedWithAMessage) {
    std::vector<std::string> errors;
    const int listener = ORX::Log().AddListener([&](const ORX::SLogLine& line) {
        if (line.level == ORX::LOG_ERROR)
            errors.push_back(line.text);
    });
    render.DrawMesh(&a, MeshOf(60000, 3));
    ORX::Log().RemoveListener(listener);
    render.EndFrame();
    EXPECT_EQ(render.DrawCalls(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Batching, UnchangedStateDoesNotFlushAndChangedStateDoes) {
    render.DrawMesh(&a, quad);
    render.SetBlendMode(ORX::BLEND_NORMAL); // the initial mode
    render.SetTextureWrap(false);           // the initial wrap
    EXPECT_EQ(render.DrawCalls(), 0);
    render.SetBlendMode(ORX::BLEND_ADD);
    EXPECT_EQ(render.DrawCalls(), 1);
    render.DrawMesh(&a, quad);
    render.SetTextureWrap(true);
    EXPECT_EQ(render.DrawCalls(), 2);
    render.DrawMesh(&a, quad);
    render.EndFrame();
    ASSERT_EQ(device->batches.size(), 3u);
    EXPECT_EQ(device->batches[0].blendMode, ORX::BLEND_NORMAL);
    EXPECT_EQ(device->batches[1].blendMode, ORX::BLEND_ADD);
    EXPECT_FALSE(device->batches[1].wrap);
    EXPECT_TRUE(device->batches[2].wrap);
}

TEST_F(Batching, ResetMakesTheNextBatchApplyItsStatesAgain) {
    render.DrawMesh(&a, quad);
    render.EndFrame();
    const int applied = device->blendChanges;
    EXPECT_GE(applied, 1) << "the first batch applies mode 0";
    render.BeginFrame();
    render.DrawMesh(&a, quad);
    render.EndFrame();
    EXPECT_EQ(device->blendChanges, applied) << "states are cached between frames";
    render.ResetDevice();
    render.BeginFrame();
    render.DrawMesh(&a, quad);
    render.EndFrame();
    EXPECT_EQ(device->blendChanges, applied + 1);
}

TEST_F(Batching, DesignSpaceMapsOntoTheWindowAboutItsCentre) {
    // Standalone renderers use a 1366 x 768 window: one design unit per pixel.
    const auto& m = render.Transform();
    auto clip = [&](float x, float y) { return std::pair{m[0] * x + m[12], m[5] * y + m[13]}; };
    EXPECT_EQ(clip(0, 0), (std::pair{0.0f, 0.0f}));
    EXPECT_EQ(clip(683, 384), (std::pair{1.0f, -1.0f})) << "bottom-right corner";
    EXPECT_EQ(clip(-683, -384), (std::pair{-1.0f, 1.0f})) << "top-left corner";
}

TEST_F(Batching, LineIsAQuadAcrossItsDirection) {
    const std::uint8_t red[4] = {255, 0, 0, 128};
    render.DrawLine(2.0f, 0.0f, 0.0f, 10.0f, 0.0f, red);
    render.DrawLine(1.0f, 5.0f, 5.0f, 5.0f, 5.0f, red); // no direction: nothing
    render.EndFrame();
    ASSERT_EQ(device->batches.size(), 1u);
    EXPECT_EQ(device->batches[0].texture, nullptr);
    ASSERT_EQ(device->lastVertices.size(), 4u);
    const auto& v = device->lastVertices;
    EXPECT_FLOAT_EQ(v[0].y, -2.0f);
    EXPECT_FLOAT_EQ(v[1].x, 10.0f);
    EXPECT_FLOAT_EQ(v[3].y, 2.0f);
    EXPECT_EQ(v[0].color, 0x80FF0000u);
}

// Through the application: the frame's stencil steps, the batch limit and device resets.
class ApplicationFrame : public testing::Test {
protected:
    void Start(bool cheats) {
        folder.Write("xml/config.xml", std::string(R"(<elements><element id="cheats" type="bool" value=")") +
                                           (cheats ? "true" : "false") + R"("/></elements>)");
        app.Screen().resourceRoot = folder.Str() + "/";
        app.Init();
        app.Screen().Fit(ORX::Vector(1366, 768));
        auto owned = std::make_unique<ORX::CHeadlessRenderDevice>();
        device = owned.get();
        app.Render().Init(std::move(owned));
        app.OnDraw = [this](ORX::CRenderState&) {
            app.Render().DrawMesh(&a, quad);
            app.Render().DrawMesh(&b, quad);
        };
    }
    void Frame() {
        app.Render().BeginFrame();
        app.Render().BeginStencilMask();
        app.Render().DrawMesh(app.TextureManager().Builtin(), quad);
        app.Render().BeginStencilTest();
        ORX::CRenderState state;
        app.OnDraw(state);
        app.Render().EndStencil();
        app.Render().EndFrame();
    }

    TempFolder folder;
    ORX::CGameApplication app;
    ORX::CHeadlessRenderDevice* device = nullptr;
    ORX::CTexture a{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture b{ORX::CTextureManager::BuiltinImage()};
    ORX::Mesh quad = ORX::Mesh::Quad(0, 0, 10, 10, 0xFFFFFFFF);
};

TEST_F(ApplicationFrame, StencilMaskThenTestedDrawing) {
    Start(false);
    Frame();
    ASSERT_EQ(device->batches.size(), 3u);
    EXPECT_EQ(device->batches[0].stencil, ORX::STENCIL_MASK);
    EXPECT_EQ(device->batches[0].texture, app.TextureManager().Builtin());
    EXPECT_EQ(device->batches[1].stencil, ORX::STENCIL_TEST);
    EXPECT_EQ(device->batches[2].stencil, ORX::STENCIL_TEST);
}

TEST_F(ApplicationFrame, BatchLimitStepsThroughAFrameOnlyWithCheats) {
    Start(true);
    ASSERT_TRUE(app.IsCheats());
    app.SetDrawBatchLimit(0);
    Frame();
    EXPECT_TRUE(device->batches.empty()) << "limit 0 shows only the clear colour";
    EXPECT_EQ(app.Render().DrawCalls(), 3) << "skipped batches still count";
    app.SetDrawBatchLimit(2);
    Frame();
    EXPECT_EQ(device->batches.size(), 2u);
    app.SetDrawBatchLimit(-1);
    Frame();
    EXPECT_EQ(device->batches.size(), 3u);
}

TEST_F(ApplicationFrame, BatchLimitIsIgnoredWithoutCheats) {
    Start(false);
    app.SetDrawBatchLimit(0);
    Frame();
    EXPECT_EQ(device->batches.size(), 3u);
}

TEST_F(ApplicationFrame, WindowModeSwitchRefitsAndAnnouncesTheReset) {
    Start(false);
    std::vector<ORX::RenderChangeType> changes;
    std::vector<ORX::Vector> sizesAtEnd;
    app.OnRenderChange = [&](ORX::RenderChangeType type) {
        changes.push_back(type);
        if (type == ORX::RENDER_RESET_END)
            sizesAtEnd.push_back(app.Screen().windowSize); // the fit is new before the end is announced
    };
    app.windowedSize = ORX::Vector(1024, 768);
    app.SetFullscreen(false);
    app.SetFullscreen(true);
    EXPECT_EQ(sizesAtEnd, (std::vector{ORX::Vector(1024, 768), ORX::Vector(1366, 768)}));
    EXPECT_EQ(changes, (std::vector{ORX::RENDER_RESET_BEGIN, ORX::RENDER_RESET_END, ORX::RENDER_RESET_BEGIN,
                                    ORX::RENDER_RESET_END}));
    EXPECT_EQ(app.currentTargetSize, app.baseSize) << "the fit maps the mouse onto the base size";
}

} // namespace

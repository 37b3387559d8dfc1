#include "platform/FrameFilter.h"
#include "platform/Render.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One frame as the application draws it: the visible area marked in the stencil, then two
// textured quads; each case changes one thing about it.
struct Scene {
    ORX::CTexture a{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture b{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture c{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture* second = &b;
    ORX::Mesh first = ORX::Mesh::Quad(0, 0, 10, 10, 0xFFFFFFFF);
    ORX::Mesh other = ORX::Mesh::Quad(20, 0, 30, 10, 0xFFFFFFFF);
    int blend = ORX::BLEND_NORMAL;
    bool wrap = false;
    bool stencil = true;
    int extraMeshes = 0;

    void Draw(ORX::CRender& render) {
        render.BeginFrame();
        // As the application does: the mask in a fixed state, whatever the last frame left.
        render.SetBlendMode(ORX::BLEND_NORMAL);
        render.SetTextureWrap(false);
        if (stencil) {
            render.BeginStencilMask();
            render.DrawMesh(nullptr, ORX::Mesh::Quad(-100, -100, 100, 100, 0xFF000000));
            render.BeginStencilTest();
        }
        render.SetBlendMode(ORX::BLEND_NORMAL);
        render.SetTextureWrap(false);
        render.DrawMesh(&a, first);
        render.SetBlendMode(blend);
        render.SetTextureWrap(wrap);
        render.DrawMesh(second, other);
        for (int i = 0; i < extraMeshes; ++i)
            render.DrawMesh(&c, ORX::Mesh::Quad(float(i), 40, float(i) + 2, 42, 0xFFFFFFFF));
        if (stencil)
            render.EndStencil();
        render.EndFrame();
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&, ORX::CRender&)> apply;
};

// A renderer in front of the headless device, which counts what reaches it.
struct HeadlessRender {
    HeadlessRender() {
        auto owned = std::make_unique<ORX::CHeadlessRenderDevice>();
        device = owned.get();
        render.Init(std::move(owned));
    }

    ORX::CRender render;
    ORX::CHeadlessRenderDevice* device = nullptr;
};

class FrameFilter : public testing::TestWithParam<Change>, protected HeadlessRender {
protected:
    FrameFilter() { render.SetFrameTracing(true); }

    Scene scene;
};

class FrameFilterReplay : public testing::Test, protected HeadlessRender {};

TEST_P(FrameFilter, AChangeIsPresentedOnceAndAStillFrameIsNot) {
    scene.Draw(render);
    const int shown = device->presents;
    const std::size_t batches = device->batches.size();
    ASSERT_EQ(shown, 1);
    scene.Draw(render);
    scene.Draw(render);
    EXPECT_EQ(device->presents, shown) << "the same frame again is neither drawn nor presented";
    EXPECT_EQ(render.SkippedFrames(), 2);
    EXPECT_EQ(render.DrawCalls(), int(batches)) << "the renderer still counts what the frame holds";

    GetParam().apply(scene, render);
    scene.Draw(render);
    EXPECT_EQ(device->presents, shown + 1) << GetParam().name << " must reach the screen";
    // The trace names what differs; a frame the window needs whatever it holds has nothing to name.
    const std::string name = GetParam().name;
    const bool forced = name == "resized" || name == "exposed" || name == "screenshot";
    EXPECT_EQ(render.LastFrameDifference().empty(), forced) << render.LastFrameDifference();
    scene.Draw(render);
    EXPECT_EQ(device->presents, shown + 1) << "and then stay still";
}

const Change kChanges[] = {
    {"moved", [](Scene& s, ORX::CRender&) { s.other.vertices[0].x += 0.5f; }},
    {"faded", [](Scene& s, ORX::CRender&) { s.first.vertices[3].color = 0x80FFFFFF; }},
    {"animated", [](Scene& s, ORX::CRender&) { s.other.vertices[1].u = 0.5f; }},
    {"other_texture", [](Scene& s, ORX::CRender&) { s.second = &s.c; }},
    {"video_frame", [](Scene& s, ORX::CRender&) { s.b.SetImage(ORX::CTextureManager::BuiltinImage()); }},
    {"blend_mode", [](Scene& s, ORX::CRender&) { s.blend = ORX::BLEND_ADD; }},
    {"texture_wrap", [](Scene& s, ORX::CRender&) { s.wrap = true; }},
    {"no_stencil", [](Scene& s, ORX::CRender&) { s.stencil = false; }},
    {"particle_born", [](Scene& s, ORX::CRender&) { s.extraMeshes = 1; }},
    {"resized", [](Scene&, ORX::CRender& r) { r.ResetDevice(); }},
    {"exposed", [](Scene&, ORX::CRender& r) { r.Invalidate(); }},
    {"screenshot", [](Scene&, ORX::CRender& r) { r.RequestScreenshot("/nonexistent/frame.png"); }},
};

INSTANTIATE_TEST_SUITE_P(Platform, FrameFilter, testing::ValuesIn(kChanges),
                         [](const auto& change) { return std::string(change.param.name); });

TEST_F(FrameFilterReplay, APresentedFrameIsDrawnWhole) {
    Scene scene;
    scene.extraMeshes = 1;
    scene.Draw(render);
    scene.Draw(render); // skipped
    scene.other.vertices[0].y = 3.0f;
    scene.Draw(render);
    ASSERT_EQ(device->batches.size(), 4u) << "stencil quad, two quads, the extra mesh";
    EXPECT_EQ(device->batches[0].stencil, ORX::STENCIL_MASK);
    EXPECT_EQ(device->batches[2].texture, &scene.b);
    EXPECT_EQ(device->batches[3].texture, &scene.c);
    ASSERT_EQ(device->lastVertices.size(), 4u);
    EXPECT_EQ(device->lastVertices[0].x, 0.0f) << "vertices reach the device as recorded";
}

// A layout may ask for a frame of millions of vertices; the filter keeps at most its cap of them
// and draws the rest as it comes.
TEST_F(FrameFilterReplay, AFrameOverTheCapIsDrawnWholeAndAlwaysPresented) {
    Scene huge;
    huge.extraMeshes = int(ORX::CFrameFilter::kMaxRecordedVertices / 4) + 10;
    huge.Draw(render);
    std::size_t drawn = 0;
    for (const auto& batch : device->batches)
        drawn += std::size_t(batch.vertices);
    EXPECT_EQ(drawn, 4 + 8 + std::size_t(huge.extraMeshes) * 4) << "every vertex reaches the device";
    EXPECT_EQ(device->batches.back().texture, &huge.c);
    huge.Draw(render);
    EXPECT_EQ(device->presents, 2) << "an unchanged frame over the cap cannot be compared, so it is presented";

    Scene still;
    still.Draw(render);
    still.Draw(render);
    EXPECT_EQ(device->presents, 3) << "a small frame after it is presented once, then skipped";
}

} // namespace

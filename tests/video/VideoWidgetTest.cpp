/*
 * Plays small encoded clips through video widgets built from layout text and checks which frame is
 * on show after each simulated application frame. The fixture writes an opaque and an alpha clip
 * to disk, LoadVideo builds a widget from a layout, and Step moves time on and draws. ShownFrame
 * then identifies the picture by its colours, so a test can compare a step count with a frame
 * number. Step waits for the decoder, which keeps that comparison independent of the machine's
 * speed.
 */
#include "VideoTestClips.h"
#include "support/LogCapture.h"

#include "core/RenderState.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Texture.h"
#include "ui/VideoWidget.h"
#include "ui/WidgetKinds.h"
#include "ui/WidgetTestSupport.h"
#include "ui/actions/BaseAction.h"
#include "video/VideoClip.h"

#include <gtest/gtest.h>

#include <utility>

using namespace video_test;
using ORX::vesper::ui::CVideoWidget;

namespace {

// Eight frames match the eight palette colours, so the top-left colour differs in every frame. A
// ninth would look like the first, and ShownFrame returns the lowest match.
constexpr int kFrames = 8;
constexpr float kFrameTime = 1.0f / kFps;

class CountingAction : public ORX::vesper::helpers::CBaseAction {
public:
    void Start() override { ++starts; }
    int starts = 0;
};

// Video widgets from layouts over a temp folder holding the test clips, drawn headless.
class VideoWidgetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        headless = UseHeadlessRenderer();
        const std::vector<std::uint8_t> opaque = Encode(kFrames, false), alpha = Encode(kFrames, true);
        folder.Write("video/opaque.ogv", std::string(opaque.begin(), opaque.end()));
        folder.Write("video/alpha.ogv", std::string(alpha.begin(), alpha.end()));
    }
    void TearDown() override {
        if (root)
            root->Destroy();
        WidgetTest::TearDown();
    }

    // Keeps the whole tree in root for TearDown, so call it once per test: a second call would
    // drop the first tree undestroyed. The result is null when the child is missing or is no video
    // widget.
    CVideoWidget* LoadVideo(const std::string& attributes) {
        root = Load("<screen><object type=\"video\" name=\"v\" " + attributes + "/></screen>");
        return dynamic_cast<CVideoWidget*>(root->GetChildByName("v", false));
    }

    // One application frame: update, let the decoder catch up, draw the widget.
    void Step(CVideoWidget* video, float seconds = kFrameTime) {
        video->Update(seconds);
        // Asked for after Update, because a clip set to be destroyed at its end may be gone by
        // then.
        if (video->GetClip())
            video->GetClip()->WaitForCache(1.0f, 5.0f);
        headless->batches.clear();
        ORX::CRenderState state;
        // A whole frame: the device sees a frame's batches when it is presented.
        app.Render().BeginFrame();
        video->DrawSelf(state);
        app.Render().EndFrame();
    }

    // Which frame of the test clip the frame texture shows, judged by its top-left quadrant.
    int ShownFrame(CVideoWidget* video) {
        // -1 stands for no texture or no matching frame.
        int shown = -1;
        if (!video->GetFrameTexture())
            return shown;
        std::as_const(*video->GetFrameTexture()).WithPixels([&](const ORX::CImage& image) {
            // The texture holds four bytes per texel with blue first, so index 2 is compared with
            // the palette's red and index 0 with its blue.
            const std::uint8_t* texel = image.Row(kQuadrant / 2) + (kQuadrant / 2) * 4;
            for (int f = 0; f < kFrames && shown < 0; ++f) {
                const Rgb c = QuadrantColour(f, 0), d = QuadrantColour(f, 1);
                const std::uint8_t* right = image.Row(kQuadrant / 2) + (kQuadrant + kQuadrant / 2) * 4;
                if (std::abs(texel[2] - c[0]) < 12 && std::abs(texel[1] - c[1]) < 12 &&
                    std::abs(texel[0] - c[2]) < 12 && std::abs(right[2] - d[0]) < 12 && std::abs(right[1] - d[1]) < 12)
                    shown = f;
            }
        });
        return shown;
    }

    ORX::CHeadlessRenderDevice* headless = nullptr;
    ORX::vesper::ui::CBaseWidget* root = nullptr;
};

TEST_F(VideoWidgetTest, OpaqueClipPlaysFrameByFrameInABatchOfItsOwn) {
    CVideoWidget* video = LoadVideo(R"(video="video/opaque.ogv" play_from_start="1" opaque="1")");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->GetClip(), nullptr);
    EXPECT_FLOAT_EQ(video->GetSize().x, 2.0f * kQuadrant);
    EXPECT_FLOAT_EQ(video->GetScale().x, 1.0f);
    EXPECT_NEAR(video->GetDuration(), kFrames * kFrameTime, 1e-5);
    EXPECT_EQ(ShownFrame(video), 0);
    for (int f = 1; f < kFrames; ++f) {
        Step(video);
        EXPECT_EQ(ShownFrame(video), f);
        ASSERT_EQ(headless->batches.size(), 1u);
        EXPECT_EQ(headless->batches[0].texture, video->GetFrameTexture());
        EXPECT_EQ(headless->batches[0].blendMode, ORX::BLEND_NORMAL);
    }
    // Done without destroy-at-end: the last frame stays.
    Step(video);
    // Seven steps reached frame 7 at 0.28 s. The eighth lands on the clip's 0.32 s end, and this
    // one goes past it.
    Step(video);
    EXPECT_TRUE(video->GetClip()->IsDone());
    EXPECT_EQ(ShownFrame(video), kFrames - 1);
    EXPECT_TRUE(video->IsVisible());
    EXPECT_EQ(app.Render().DrawCalls(), 1) << "the last frame is still drawn; unchanged, the screen keeps it";
}

TEST_F(VideoWidgetTest, AlphaClipShowsHalfTheWidthWithItsAlpha) {
    CVideoWidget* video = LoadVideo(R"(video="video/alpha.ogv" play_from_start="1" sx="3" sy="2")");
    ASSERT_NE(video, nullptr);
    // The size counts both halves of the file, 128 pixels, but the picture is only 64 wide.
    // Halving the scale keeps the drawn width right: 128 * 1.5 equals 64 * 3, or 192. Nothing is
    // stacked vertically, so sy stays.
    EXPECT_FLOAT_EQ(video->GetSize().x, 4.0f * kQuadrant);
    EXPECT_FLOAT_EQ(video->GetScale().x, 1.5f); // half of what the layout set
    EXPECT_FLOAT_EQ(video->GetScale().y, 2.0f);
    // Step runs after the body, so frame 0 is checked as loaded, before any time passes.
    for (int f = 0; f < 3; ++f, Step(video)) {
        ASSERT_EQ(ShownFrame(video), f);
        EXPECT_EQ(video->GetFrameTexture()->width, 2.0f * kQuadrant);
        std::as_const(*video->GetFrameTexture()).WithPixels([&](const ORX::CImage& image) {
            for (int q = 0; q < 4; ++q) {
                const int x = (q % 2) * kQuadrant + kQuadrant / 2, y = (q / 2) * kQuadrant + kQuadrant / 2;
                EXPECT_NEAR(image.Row(y)[x * 4 + 3], QuadrantAlpha(f, q), 10) << "frame " << f << " quadrant " << q;
            }
        });
    }
}

TEST_F(VideoWidgetTest, FocusLossPausesAndStopOutlastsFocusReturn) {
    CVideoWidget* video = LoadVideo(R"(video="video/opaque.ogv" play_from_start="1" opaque="1")");
    ASSERT_NE(video, nullptr);
    Step(video);
    ASSERT_EQ(ShownFrame(video), 1);
    root->OnFocusChange(ORX::FOCUS_LOST); // reaches the widget through the tree
    for (int i = 0; i < 4; ++i)
        Step(video, 1.0f);
    EXPECT_EQ(ShownFrame(video), 1);
    EXPECT_TRUE(video->GetClip()->Timer().IsPaused());
    root->OnFocusChange(ORX::FOCUS_GAINED);
    // One frame time after the return shows frame 2, so the seconds spent paused are not caught
    // up.
    Step(video);
    EXPECT_EQ(ShownFrame(video), 2);

    video->Stop();
    // Regaining focus may only undo the pause that losing it caused. Stop is the widget's own
    // pause, so it has to survive this pair of focus changes.
    root->OnFocusChange(ORX::FOCUS_LOST);
    root->OnFocusChange(ORX::FOCUS_GAINED);
    EXPECT_TRUE(video->IsPaused());
    EXPECT_TRUE(video->GetClip()->Timer().IsPaused());
    Step(video, 1.0f);
    EXPECT_EQ(ShownFrame(video), 0); // Stop went back to the first frame
    Step(video, 1.0f);
    EXPECT_EQ(ShownFrame(video), 0);
    video->Play();
    Step(video);
    EXPECT_EQ(ShownFrame(video), 1);
}

TEST_F(VideoWidgetTest, WithoutPlayFromStartItWaitsOnTheFirstFrame) {
    CVideoWidget* video = LoadVideo(R"(video="video/opaque.ogv" opaque="1")");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsPaused());
    EXPECT_EQ(ShownFrame(video), 0);
    Step(video, 1.0f);
    Step(video, 1.0f);
    EXPECT_EQ(ShownFrame(video), 0);
    video->Play();
    EXPECT_FALSE(video->IsPaused());
    // No time passes here, so Play alone must not move the picture, nor may the two seconds spent
    // waiting be added.
    Step(video, 0.0f);
    EXPECT_EQ(ShownFrame(video), 0);
    Step(video);
    EXPECT_EQ(ShownFrame(video), 1);
}

TEST_F(VideoWidgetTest, DestroyAtEndRunsTheCallbackOnceAndHides) {
    CVideoWidget* video = LoadVideo(R"(video="video/opaque.ogv" play_from_start="1" opaque="1" destroy_at_end="1")");
    ASSERT_NE(video, nullptr);
    CountingAction callback;
    video->SetCallback(&callback);
    // Twelve steps are 0.48 s for a 0.32 s clip, so several steps follow the end and would expose
    // a callback that fires again.
    for (int i = 0; i < kFrames + 4; ++i)
        Step(video);
    EXPECT_EQ(callback.starts, 1);
    EXPECT_FALSE(video->IsVisible());
    EXPECT_EQ(video->GetClip(), nullptr);
    EXPECT_EQ(video->GetFrameTexture(), nullptr);
}

TEST_F(VideoWidgetTest, LoopingClipRestartsByItself) {
    CVideoWidget* video = LoadVideo(R"(video="video/opaque.ogv" play_from_start="1" opaque="1" loop="1")");
    ASSERT_NE(video, nullptr);
    for (int i = 1; i <= 2 * kFrames + 3; ++i) {
        Step(video);
        // Step 8 wraps to frame 0, step 16 does so again, and step 19 ends on frame 3, which
        // covers two restarts.
        EXPECT_EQ(ShownFrame(video), i % kFrames) << "step " << i;
    }
    EXPECT_FALSE(video->GetClip()->IsDone());
}

TEST_F(VideoWidgetTest, MissingFileReportsOnceAndDrawsNothing) {
    ORX::test::CLogCapture capture;
    CVideoWidget* video = LoadVideo(R"(video="video/none.ogv" play_from_start="1")");
    const std::string printed = capture.Text();
    ASSERT_NE(video, nullptr);
    const std::string message = "ERROR: Cannot load video: video/none.ogv";
    ASSERT_NE(printed.find(message), std::string::npos) << printed;
    // Searches again from just after the first hit. The assertion above guarantees there is one;
    // without it, npos + 1 would wrap to 0 and search from the start.
    EXPECT_EQ(printed.find(message, printed.find(message) + 1), std::string::npos);
    Step(video);
    EXPECT_EQ(video->GetClip(), nullptr);
    EXPECT_TRUE(headless->batches.empty());
    video->Play(); // harmless without a clip
    video->Stop();
}

} // namespace

#include "AnimationTestSupport.h"

#include "resources/TextureManager.h"
#include "ui/ClipWidget.h"
#include "ui/ImageWidget.h"

#include <cmath>
#include <filesystem>
#include <vector>

using namespace ORX::vesper::ui;

namespace {

// Two animations: "slide" moves a body in a line and an arm (a nested part) with the default
// sine curve; "fade" holds one pose.
const char* kClipFile = R"(<clips>
  <animation id="slide" time="1">
    <body centerX="20" centerY="10" texture="pics\body.png" moving_type="line" order="2">
      <key time="0" x="0" y="0" angle="0" alpha="1"/>
      <key time="1" x="100" y="-50" scaleX="2" scaleY="0.5" angle="1.5707964" alpha="1"/>
      <movingPart centerX="1" centerY="2" texture="pics/arm.png">
        <key time="0" x="5" y="4" alpha="1"/>
        <key time="1" x="105" y="4" alpha="0.5"/>
      </movingPart>
    </body>
    <shadow texture="pics/arm.png" order="1">
      <key time="0.5" x="3"/>
    </shadow>
  </animation>
  <animation id="fade" time="0">
    <part texture="pics/arm.png"><key x="9"/></part>
  </animation>
</clips>)";

} // namespace

class ClipWidgetTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        WritePng("pics/body.png", 40, 20);
        WritePng("pics/arm.png", 10, 4);
        folder.Write("clips/demo.xml", kClipFile);
    }

    CClipWidget* Clip(AnimationType type = AnimationType_ForwardLoop, const std::string& animation = "slide") {
        auto* clip = Add<CClipWidget>();
        clip->SetSize(200.0f, 100.0f); // parts are then placed from the clip's centre
        clip->LoadFromXML("clips/demo.xml", animation);
        clip->SetAnimationType(type, nullptr);
        return clip;
    }

    static CClipWidget* Body(CClipWidget* clip) { return clip->GetParts().at(0); }
    static CClipWidget* Arm(CClipWidget* clip) { return Body(clip)->GetParts().at(0); }

    // Updates of a fixed size until `total` seconds have been fed.
    static void Run(CClipWidget* clip, float total, float dt) {
        for (float fed = 0.0f; fed + dt / 2.0f < total; fed += dt)
            clip->Update(dt);
    }
};

TEST_F(ClipWidgetTest, LoadingBuildsThePartTreeAtItsFirstPose) {
    CClipWidget* clip = Clip();
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_TRUE(clip->IsStopped());
    EXPECT_EQ(clip->GetDuration(), 1.0f);
    ASSERT_EQ(clip->GetParts().size(), 2u);
    CClipWidget* body = Body(clip);
    CClipWidget* shadow = clip->GetParts()[1];
    CClipWidget* arm = Arm(clip);

    EXPECT_EQ(body->GetDepth(), 1);
    EXPECT_EQ(arm->GetDepth(), 2);
    EXPECT_EQ(body->GetAnchor(), HS_MID);
    EXPECT_EQ(arm->GetAnchor(), HS_UL);
    EXPECT_TRUE(body->IsSuspended());
    ASSERT_NE(body->GetImage(), nullptr);
    EXPECT_EQ(body->GetImage()->GetTag(), CClipWidget::kPartImageTag);
    EXPECT_TRUE(body->GetImage()->IsSuspended());
    EXPECT_EQ(body->GetImage()->GetTexturePath(), "pics/body.png"); // backslash read as a separator
    EXPECT_NE(body->GetImage()->GetTexture(), app.TextureManager().Builtin());
    EXPECT_EQ(body->GetSize(), ORX::Vector(40.0f, 20.0f));
    // Parts are layered by their order.
    EXPECT_EQ(body->GetLayer(), 2);
    EXPECT_EQ(clip->GetChildren().back(), body);

    ASSERT_EQ(body->GetKeyframes().size(), 2u);
    const ClipKeyframe& first = body->GetKeyframes()[0];
    EXPECT_EQ(first.scaleX, 1.0f); // absent scale is 1
    EXPECT_EQ(first.scaleY, 1.0f);
    EXPECT_EQ(first.centerX, 20.0f);
    EXPECT_NEAR(body->GetKeyframes()[1].angle, 90.0f, 1e-3f);
    EXPECT_EQ(shadow->GetKeyframes()[0].alpha, 0.0f); // absent alpha is transparent
    EXPECT_EQ(shadow->GetAlpha(), 0);
    EXPECT_EQ(body->GetAlpha(), 255);

    // The pivot is the part's centre inside its picture; the picture hangs from it.
    EXPECT_EQ(body->GetHotSpot(), HS_CUSTOM);
    EXPECT_EQ(body->GetPivot(), ORX::Vector(20.0f, 10.0f));
    EXPECT_EQ(body->GetImage()->GetEffectivePosition(), ORX::Vector(0.0f, 0.0f));
    EXPECT_EQ(body->GetEffectivePosition(), ORX::Vector(0.0f, 0.0f));
    // A nested part is measured from its parent part's upper-left corner.
    EXPECT_EQ(arm->GetEffectivePosition(), ORX::Vector(5.0f - 20.0f, 4.0f - 10.0f));
}

TEST_F(ClipWidgetTest, EachPartUsesItsOwnCurve) {
    CClipWidget* clip = Clip();
    clip->ApplyTime(0.25f);
    EXPECT_FLOAT_EQ(Body(clip)->GetPosition().x, 25.0f);
    EXPECT_FLOAT_EQ(Body(clip)->GetPosition().y, -12.5f);
    EXPECT_FLOAT_EQ(Body(clip)->GetScale().x, 1.25f);
    EXPECT_NEAR(Body(clip)->GetRotation(), 22.5f, 1e-3f);
    EXPECT_NEAR(Arm(clip)->GetPosition().x, 5.0f + 100.0f * (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(clip->GetCurrentTime(), 0.25f);
    // The single keyframe of the shadow holds for the whole clip.
    EXPECT_EQ(clip->GetParts()[1]->GetPosition().x, 3.0f);
    clip->ApplyTime(1.0f);
    EXPECT_EQ(Arm(clip)->GetAlpha(), 127); // 0.5 x 255, truncated
}

TEST_F(ClipWidgetTest, TimeAdvancesInFixedStepsWhateverTheFrameRate) {
    CClipWidget* steady = Clip();
    CClipWidget* jerky = Clip();
    steady->Play(false);
    jerky->Play(false);
    Run(steady, 0.55f, 0.01f);
    jerky->Update(0.55f);
    const float expected = 16.0f * CClipWidget::kStep; // 16.5 steps fed
    EXPECT_NEAR(steady->GetCurrentTime(), expected, 1e-4f);
    EXPECT_NEAR(jerky->GetCurrentTime(), expected, 1e-4f);
    EXPECT_NEAR(Body(jerky)->GetPosition().x, 100.0f * expected, 1e-3f);
    EXPECT_FLOAT_EQ(Body(steady)->GetPosition().x, Body(jerky)->GetPosition().x);
    // The anchored positions follow every step.
    EXPECT_FLOAT_EQ(Arm(jerky)->GetEffectivePosition().x, Arm(jerky)->GetPosition().x - 20.0f);

    CClipWidget* fast = Clip();
    fast->SetSpeed(2.0f);
    fast->Play(false);
    fast->Update(0.275f);
    EXPECT_NEAR(fast->GetCurrentTime(), expected, 1e-4f);
}

TEST_F(ClipWidgetTest, PingPongTurnsAtBothEnds) {
    folder.Write("clips/short.xml", R"(<c><a time="0.09"><p texture="pics/arm.png" moving_type="line">
      <k time="0" x="0" alpha="1"/><k time="1" x="90" alpha="1"/></p></a></c>)");
    auto* clip = Add<CClipWidget>();
    clip->LoadFromXML("clips/short.xml", "");
    clip->SetAnimationType(AnimationType_PingPong, nullptr);
    clip->Play(true);
    const float s = CClipWidget::kStep;
    const std::vector<float> expected = {s, 2 * s, 0.09f, 0.09f - s, 0.09f - 2 * s, 0.0f, s, 2 * s};
    clip->Update(s / 2.0f);
    for (float time : expected) {
        clip->Update(s);
        EXPECT_NEAR(clip->GetCurrentTime(), time, 1e-5f);
        EXPECT_NEAR(clip->GetParts()[0]->GetPosition().x, time / 0.09f * 90.0f, 1e-3f);
    }
    EXPECT_FALSE(clip->IsStopped());
}

TEST_F(ClipWidgetTest, OnceClipsStopOnTheirFinalPoseAndStartTheFinishActionOnce) {
    struct Case {
        AnimationType type;
        float finalX;
    };
    for (const Case c : {Case{AnimationType_ForwardOnce, 100.0f}, Case{AnimationType_BackwardOnce, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        CClipWidget* clip = Clip();
        RecordingAction finished(nullptr);
        clip->SetAnimationType(c.type, &finished);
        clip->Play(true);
        EXPECT_EQ(Body(clip)->GetPosition().x, 100.0f - c.finalX); // rewound to where the type begins
        Run(clip, 1.5f, 0.04f);
        EXPECT_TRUE(clip->IsStopped());
        EXPECT_EQ(finished.starts, 1);
        EXPECT_FLOAT_EQ(Body(clip)->GetPosition().x, c.finalX);
        EXPECT_FLOAT_EQ(clip->GetCurrentTime(), c.finalX / 100.0f);
    }
}

TEST_F(ClipWidgetTest, StopReturnsLoopsToTheirStartingPose) {
    for (AnimationType type : {AnimationType_ForwardLoop, AnimationType_BackwardLoop, AnimationType_PingPong}) {
        CClipWidget* clip = Clip(type);
        clip->Play(true);
        Run(clip, 0.3f, 0.04f);
        clip->Stop();
        EXPECT_FLOAT_EQ(Body(clip)->GetPosition().x, type == AnimationType_BackwardLoop ? 100.0f : 0.0f);
    }
}

TEST_F(ClipWidgetTest, TheClipsOpacityReachesEveryPart) {
    CClipWidget* clip = Clip();
    clip->SetOpacity(128.0f);
    clip->Play(false);
    clip->Update(0.05f);
    EXPECT_EQ(Body(clip)->GetAlpha(), 128);
    EXPECT_EQ(Body(clip)->GetImage()->GetAlpha(), 128);
}

TEST_F(ClipWidgetTest, MissingFilesAnimationsAndZeroDurationsGiveAStillClip) {
    auto* missing = Add<CClipWidget>();
    missing->LoadFromXML("clips/none.xml", "");
    auto* unnamed = Add<CClipWidget>();
    unnamed->LoadFromXML("clips/demo.xml", "jump");
    for (CClipWidget* clip : {missing, unnamed}) {
        EXPECT_EQ(clip->GetDuration(), 0.0f);
        EXPECT_TRUE(clip->GetParts().empty());
        clip->Play(true);
        clip->Update(1.0f);
        clip->Stop();
        EXPECT_EQ(clip->GetCurrentTime(), 0.0f);
    }
    CClipWidget* still = Clip(AnimationType_ForwardLoop, "fade");
    ASSERT_EQ(still->GetParts().size(), 1u);
    still->Play(true);
    still->Update(1.0f);
    EXPECT_EQ(still->GetParts()[0]->GetPosition().x, 9.0f);
    EXPECT_EQ(still->GetCurrentTime(), 0.0f);
    // Loading again replaces the parts.
    still->LoadFromXML("clips/demo.xml", "");
    EXPECT_EQ(still->GetParts().size(), 2u);
}

TEST_F(ClipWidgetTest, LayoutAttributesLoadAndStartTheClip) {
    CBaseWidget* layout = Load(R"(<screen>
  <object type="clip" tag="1" width="200" height="100" path="clips/demo.xml" animation="slide" anim_type="ping_pong" play_from_start="1"/>
  <object type="clip" tag="2" path="clips/demo.xml" anim_type="sideways"/>
</screen>)");
    root->AddChild(layout);
    auto* playing = layout->GetChildByTagAs<CClipWidget>(1);
    auto* waiting = layout->GetChildByTagAs<CClipWidget>(2);
    ASSERT_TRUE(playing && waiting);
    EXPECT_EQ(playing->GetAnimationType(), AnimationType_PingPong);
    EXPECT_FALSE(playing->IsStopped());
    EXPECT_EQ(waiting->GetAnimationType(), AnimationType_ForwardLoop);
    EXPECT_TRUE(waiting->IsStopped());
    EXPECT_EQ(waiting->GetParts().size(), 2u); // the first animation
    root->Update(0.05f);
    EXPECT_GT(playing->GetCurrentTime(), 0.0f);
    EXPECT_EQ(waiting->GetCurrentTime(), 0.0f);
}

TEST_F(ClipWidgetTest, TheShippedLogoClipBobsAndTurnsThePicture) {
    const auto source = std::filesystem::path(ORX_SOURCE_DIR) / "Resources/xml/animations/logo_bob.xml";
    ASSERT_TRUE(std::filesystem::exists(source)) << source;
    folder.Write("xml/animations/logo_bob.xml", TempFolder::Read(source));
    WritePng("images/ui/logo_mahjong.png", 64, 24);
    CBaseWidget* layout = Load(R"(<screen>
  <object type="clip" tag="1" width="640" height="240" path="xml/animations/logo_bob.xml" play_from_start="1"/>
</screen>)");
    root->AddChild(layout);
    auto* clip = layout->GetChildByTagAs<CClipWidget>(1);
    ASSERT_TRUE(clip);
    ASSERT_FALSE(clip->GetParts().empty());
    CClipWidget* logo = clip->GetParts()[0];
    EXPECT_NE(logo->GetImage()->GetTexture(), app.TextureManager().Builtin());
    EXPECT_GT(clip->GetDuration(), 0.0f);
    float lowest = 0.0f, highest = 0.0f;
    bool turned = false;
    for (int frame = 0; frame < int(clip->GetDuration() / 0.02f) + 5; ++frame) {
        root->Update(0.02f);
        lowest = std::min(lowest, logo->GetPosition().y);
        highest = std::max(highest, logo->GetPosition().y);
        turned = turned || (logo->GetRotation() > 0.5f && logo->GetRotation() < 359.5f);
        EXPECT_EQ(logo->GetAlpha(), 255);
    }
    EXPECT_LT(lowest, -5.0f);
    EXPECT_TRUE(turned);
    EXPECT_FALSE(clip->IsStopped()); // it loops
}

TEST_F(ClipWidgetTest, PartsAreDrawnAroundTheirPivotsAndNestedPartsFollowTheirParent) {
    CClipWidget* clip = Clip();
    root->SetSize(1024.0f, 768.0f);
    ORX::CRenderState state;
    state.PushIdentity();
    root->Draw(state);
    const auto& body = Body(clip)->GetImage()->GetMesh().vertices;
    const auto& arm = Arm(clip)->GetImage()->GetMesh().vertices;
    ASSERT_EQ(body.size(), 4u);
    ASSERT_EQ(arm.size(), 4u);
    // The body's pivot (20, 10) sits on the clip's centre; the arm's pivot (1, 2) sits at (5, 4)
    // from the body's upper-left corner.
    EXPECT_FLOAT_EQ(body[0].x, -20.0f);
    EXPECT_FLOAT_EQ(body[0].y, -10.0f);
    EXPECT_FLOAT_EQ(body[3].x, 20.0f);
    EXPECT_FLOAT_EQ(arm[0].x, -20.0f + 5.0f - 1.0f);
    EXPECT_FLOAT_EQ(arm[0].y, -10.0f + 4.0f - 2.0f);

    // At the end the body is moved to (100, -50), scaled (2, 0.5) and turned a quarter.
    clip->ApplyTime(1.0f);
    clip->UpdateLayout();
    root->Draw(state);
    EXPECT_NEAR(body[0].x, 100.0f + 10.0f * 0.5f, 0.1f);
    EXPECT_NEAR(body[0].y, -50.0f - 20.0f * 2.0f, 0.1f);
}

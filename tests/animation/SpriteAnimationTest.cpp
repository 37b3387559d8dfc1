/*
 * Plays animations from numbered image files and checks which frame is on show after given amounts
 * of time. The fixture writes five small pictures, Coin builds a widget over them, and time passes
 * when a test calls Update, so results don't depend on a real clock. Shown reads the frame number
 * back from the image's texture path and compares it with the widget's own state; Play repeats
 * that after each step and returns the sequence. The later tests cover layout attributes, missing
 * or empty frame lists, extreme numbers and the naming of frame files.
 */
#include "AnimationTestSupport.h"

#include "resources/TextureManager.h"
#include "ui/ImageWidget.h"
#include "ui/SpriteAnimationWidget.h"

#include <array>
#include <climits>
#include <string>
#include <vector>

using namespace ORX::vesper::ui;

namespace {

// A quarter and its halves are exact in binary floating point, so sums such as 0.125 + 0.25 carry
// no rounding error that could tip a step over the boundary.
constexpr float kInterval = 0.25f;

} // namespace

class SpriteAnimationTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Frames of different widths, so the widget's size shows which one is up.
        for (int frame = 1; frame <= 5; ++frame)
            WritePng("images/fx/coin/" + std::to_string(frame) + ".png", 10 + frame, 8);
    }

    // The default arguments give frames 1, 2 and 3, although five files exist. The widget comes
    // back stopped, so a test has to call Play on it before Update moves anything.
    CSpriteAnimationWidget* Coin(AnimationType type, int count = 3, int start = 1) {
        auto* anim = Add<CSpriteAnimationWidget>();
        anim->InitAnimation(kInterval, "images/fx/coin.png", count, type, start);
        return anim;
    }

    // The frame number the image shows, checked against the widget's own idea of it.
    static int Shown(CSpriteAnimationWidget* anim) {
        const std::string path = anim->GetImage()->GetTexturePath();
        const std::string prefix = "images/fx/coin/";
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // "starts with" test that gives 0 on success.
        EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
        // std::stoi stops at the first character that is no digit, so "3.png" yields 3.
        const int frame = std::stoi(path.substr(prefix.size()));
        // GetCurrentFrame returns an optional; an empty one compares unequal to any number and
        // fails here.
        EXPECT_EQ(anim->GetCurrentFrame(), frame);
        // The width has to follow the formula in SetUp: frame 3 is 13 pixels wide. Change one and
        // the other must change too.
        EXPECT_EQ(anim->GetSize().x, float(10 + frame));
        return frame;
    }

    // The frames shown at the start and after each of `steps` frame steps. Updates land half
    // an interval into each frame, away from the strict "greater than" boundary.
    static std::vector<int> Play(CSpriteAnimationWidget* anim, int steps) {
        std::vector<int> shown{Shown(anim)};
        // This half interval takes no step by itself. Each later update raises the stored time
        // from 0.125 to 0.375, which passes 0.25 once and leaves 0.125 again. The result therefore
        // holds steps + 1 entries, the first taken before any time has passed.
        anim->Update(kInterval / 2.0f);
        for (int i = 0; i < steps; ++i) {
            anim->Update(kInterval);
            shown.push_back(Shown(anim));
        }
        return shown;
    }
};

TEST_F(SpriteAnimationTest, EveryTypeShowsItsFramesInOrder) {
    struct Case {
        AnimationType type;
        std::vector<int> frames;
        bool finished;
    };
    // The once types hold their end frame for the extra steps, while the loops wrap round.
    // Ping-pong shows each end frame twice as it turns: 1, 2, 3, 3, 2, 1, 1.
    const Case cases[] = {
        {AnimationType_ForwardOnce, {1, 2, 3, 3, 3}, true},
        {AnimationType_BackwardOnce, {3, 2, 1, 1, 1}, true},
        {AnimationType_ForwardLoop, {1, 2, 3, 1, 2, 3, 1}, false},
        {AnimationType_BackwardLoop, {3, 2, 1, 3, 2, 1, 3}, false},
        {AnimationType_PingPong, {1, 2, 3, 3, 2, 1, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto* anim = Coin(c.type);
        // The first picture is already up before Play is called: backward types begin at the last
        // frame, the others at the first.
        EXPECT_EQ(anim->GetImage()->GetTexturePath(), c.type == AnimationType_ForwardOnce ||
                                                              c.type == AnimationType_ForwardLoop ||
                                                              c.type == AnimationType_PingPong
                                                          ? "images/fx/coin/1.png"
                                                          : "images/fx/coin/3.png");
        anim->Play();
        // The first expected entry is the frame shown before any step, so a list of five needs
        // four steps.
        EXPECT_EQ(Play(anim, int(c.frames.size()) - 1), c.frames);
        EXPECT_EQ(anim->IsFinished(), c.finished);
    }
}

TEST_F(SpriteAnimationTest, AFinishedOnceAnimationReplaysOnlyAfterStop) {
    auto* anim = Coin(AnimationType_ForwardOnce);
    anim->Play();
    // Two steps reach frame 3; the third has nowhere to go and finishes the animation.
    Play(anim, 3);
    ASSERT_TRUE(anim->IsFinished());
    // Play alone doesn't rewind a finished animation: frame 3 stays up for the next step as well.
    anim->Play();
    EXPECT_EQ(Play(anim, 1), (std::vector<int>{3, 3}));
    // Stop is what rewinds to the first frame, and it does so at once, without waiting for an
    // update.
    anim->Stop();
    EXPECT_TRUE(anim->IsStopped());
    EXPECT_EQ(Shown(anim), 1);
    anim->Update(kInterval * 2.0f);
    EXPECT_EQ(Shown(anim), 1); // stopped: no steps
    anim->Play();
    // With a strict "greater than", one exact interval steps only if some time is already stored,
    // so these two updates lean on the remainder left from before Stop.
    anim->Update(kInterval);
    EXPECT_EQ(Shown(anim), 2);
    anim->Update(kInterval);
    EXPECT_EQ(Shown(anim), 3);
}

TEST_F(SpriteAnimationTest, OneUpdateCanPassSeveralFramesAndKeepsTheRest) {
    auto* anim = Coin(AnimationType_ForwardLoop, 5);
    anim->Play();
    // 3.5 intervals are 0.875 seconds: three steps use 0.75 and the remaining 0.125 must be kept,
    // not dropped.
    anim->Update(3.5f * kInterval);
    EXPECT_EQ(anim->GetFramePosition(), 3);
    EXPECT_FLOAT_EQ(anim->GetAccumulator(), 0.5f * kInterval);
    // Speed multiplies the time that comes in, not the time already stored: 0.125 doubles to 0.25,
    // and with the old 0.125 that makes 0.375, enough for one more step.
    anim->SetSpeed(2.0f);
    anim->Update(0.5f * kInterval); // scaled to a whole interval: 1.5 intervals stored
    EXPECT_EQ(anim->GetFramePosition(), 4);
}

TEST_F(SpriteAnimationTest, DisabledOrStoppedAnimationsDoNotAdvance) {
    auto* anim = Coin(AnimationType_ForwardLoop);
    anim->Update(kInterval * 2.5f);
    EXPECT_EQ(anim->GetFramePosition(), 0); // created stopped
    anim->Play();
    anim->SetDisabled(true);
    anim->Update(kInterval * 2.5f);
    EXPECT_EQ(anim->GetFramePosition(), 0);
    anim->SetDisabled(false);
    // Time that passes while stopped or disabled is discarded. From zero, 2.5 intervals give two
    // steps and position 2; if the earlier updates had been saved up, the loop would have ended on
    // position 1.
    anim->Update(kInterval * 2.5f);
    EXPECT_EQ(anim->GetFramePosition(), 2);
}

TEST_F(SpriteAnimationTest, AFrameCallbackRunsEachTimeItsFrameIsReachedBeforeItIsShown) {
    auto* anim = Coin(AnimationType_ForwardLoop);
    std::vector<std::string> seen;
    // The action notes the texture at the moment it runs, which is how the test tells that the
    // callback comes before the picture changes.
    RecordingAction action([&] { seen.push_back(anim->GetImage()->GetTexturePath()); });
    RecordingAction replaced(nullptr);
    // The key is the frame's number, not its zero-based position: frame 2 sits at position 1, and
    // its callback runs while 1.png is still up.
    anim->SetCallback(2, &replaced);
    anim->SetCallback(2, &action); // a later call for the same frame replaces the action
    anim->SetCallback(3, nullptr); // ignored when reached
    anim->Play();
    // Six steps show 2, 3, 1, 2, 3, 1, so frame 2 is reached twice and frame 3, with its null
    // action, twice as well.
    Play(anim, 6);
    EXPECT_EQ(action.starts, 2);
    EXPECT_EQ(replaced.starts, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"images/fx/coin/1.png", "images/fx/coin/1.png"}));
}

TEST_F(SpriteAnimationTest, ALongFrameEndsAOnceAnimationAsShortFramesDo) {
    // The end frame's callback runs when it is reached and again on the finishing step, for
    // short frames and for one long frame alike.
    auto* smooth = Coin(AnimationType_ForwardOnce);
    auto* jerky = Coin(AnimationType_ForwardOnce);
    RecordingAction smoothEnd(nullptr), jerkyEnd(nullptr);
    smooth->SetCallback(3, &smoothEnd);
    jerky->SetCallback(3, &jerkyEnd);
    smooth->Play();
    jerky->Play();
    Play(smooth, 8);
    // One update worth nine steps. The third finishes the animation, and the time left over must
    // not run the end callback again.
    jerky->Update(kInterval * 9.5f);
    EXPECT_TRUE(jerky->IsFinished());
    EXPECT_EQ(Shown(jerky), 3);
    EXPECT_EQ(smoothEnd.starts, 2);
    EXPECT_EQ(jerkyEnd.starts, smoothEnd.starts);
}

TEST_F(SpriteAnimationTest, LayoutAttributesSetUpTheAnimation) {
    // For tag 7 the frames map wins over frames_count and start_frame, and its empty and
    // non-numeric entries are skipped, leaving 3, 1, 2. Tag 8 has no map and counts up from its
    // start frame. Tag 8 names no animation type and tag 9 an unknown one; both fall back to
    // forward once.
    CBaseWidget* layout = Load(R"(<screen>
  <object type="sprite_animation" tag="7" texture="images/fx/coin.png" interval="0.25" frames_count="9" start_frame="4"
          frames_map="3,1,,2, x" animation_type="forward_loop" play_from_start="1" uv="0 0 0.5" blend="add"/>
  <object type="sprite_animation" tag="8" texture="images/fx/coin.png" interval="0.25" frames_count="2" start_frame="4"/>
  <object type="sprite_animation" tag="9" texture="images/fx/coin.png" interval="0.25" frames_count="2" animation_type="sideways"/>
</screen>)");
    root->AddChild(layout);
    auto* mapped = layout->GetChildByTagAs<CSpriteAnimationWidget>(7);
    auto* numbered = layout->GetChildByTagAs<CSpriteAnimationWidget>(8);
    auto* unknown = layout->GetChildByTagAs<CSpriteAnimationWidget>(9);
    // Stops the test here if a lookup failed, because the pointers are dereferenced below.
    ASSERT_TRUE(mapped && numbered && unknown);

    EXPECT_EQ(mapped->GetFrames(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(mapped->GetFramesCount(), 3);
    EXPECT_FALSE(mapped->IsStopped());
    // Tag and blend mode are set on the animation's element but have to arrive at the image it
    // draws with.
    EXPECT_EQ(mapped->GetImage()->GetTag(), 7);
    EXPECT_EQ(mapped->GetImage()->GetBlend(), BLEND_ADD);
    EXPECT_EQ(Play(mapped, 3), (std::vector<int>{3, 1, 2, 3}));
    // The custom rectangle survives every texture change; a missing number counts as 0.
    EXPECT_EQ(mapped->GetImage()->GetUV(), (std::array<float, 4>{0.0f, 0.0f, 0.5f, 0.0f}));

    EXPECT_EQ(numbered->GetFrames(), (std::vector<int>{4, 5}));
    EXPECT_TRUE(numbered->IsStopped());
    EXPECT_EQ(numbered->GetAnimationType(), AnimationType_ForwardOnce);
    EXPECT_EQ(Shown(numbered), 4);
    EXPECT_EQ(unknown->GetAnimationType(), AnimationType_ForwardOnce);
}

TEST_F(SpriteAnimationTest, AMissingFrameShowsThePlaceholderAndTheAnimationGoesOn) {
    auto* anim = Coin(AnimationType_ForwardLoop);
    // SetUp writes files 1 to 5, so frame 7 has no picture. The position still moves onto it and,
    // one step later, off it again.
    anim->SetFramesMap("1,7,2");
    anim->Play();
    anim->Update(kInterval * 1.5f);
    EXPECT_EQ(anim->GetImage()->GetTexture(), app.TextureManager().Builtin());
    anim->Update(kInterval);
    EXPECT_EQ(Shown(anim), 2);
}

TEST_F(SpriteAnimationTest, RepeatedKeepsEveryFrameLoaded) {
    // Purging first keeps resources left over from the set-up out of the baseline count.
    app.Resources().Purge();
    const int before = app.Resources().Count();
    auto* plain = Coin(AnimationType_ForwardLoop);
    app.Resources().Purge();
    EXPECT_EQ(app.Resources().Count(), before + 1); // only the frame on show
    plain->PreloadFrames();
    app.Resources().Purge();
    // Three frames now survive a purge although one is on show: PreloadFrames keeps hold of the
    // other two.
    EXPECT_EQ(app.Resources().Count(), before + 3);
    EXPECT_TRUE(plain->GetImage()->IsTextureWrap());
}

TEST_F(SpriteAnimationTest, AnimationsWithoutFramesOrIntervalNeverStep) {
    // A backward type would start at the last frame, which for a count of 0 would be index -1. The
    // position has to stay 0 and the current frame has no value.
    auto* empty = Coin(AnimationType_BackwardLoop, 0);
    EXPECT_TRUE(empty->GetFrames().empty());
    EXPECT_FALSE(empty->GetCurrentFrame().has_value());
    EXPECT_TRUE(empty->GetImage()->GetTexturePath().empty());
    empty->Play();
    empty->Update(10.0f);
    // A random pick from an empty list has to do nothing.
    empty->RandomFrame();
    empty->Stop();
    EXPECT_EQ(empty->GetFramePosition(), 0);
    EXPECT_TRUE(empty->GetImage()->GetTexturePath().empty());

    // An interval of zero or less can never be used up by subtracting it, so the animation stays
    // on its first frame instead of stepping.
    for (float interval : {0.0f, -1.0f}) {
        auto* still = Coin(AnimationType_PingPong);
        still->SetInterval(interval);
        still->Play();
        still->Update(1.0f);
        EXPECT_EQ(Shown(still), 1);
    }

    auto* emptied = Coin(AnimationType_ForwardLoop);
    emptied->Play();
    // A map with nothing but empty entries removes all frames from an animation that is already
    // playing, so the next update has none to step to.
    emptied->SetFramesMap(",,");
    emptied->Update(10.0f);
    EXPECT_EQ(emptied->GetFramesCount(), 0);
}

// A tiny positive interval once made one update spin for ever.
TEST_F(SpriteAnimationTest, TinyIntervalsAreRaisedAndOneUpdateStepsABoundedNumberOfFrames) {
    CBaseWidget* layout = Load(R"(<screen><object type="sprite_animation" tag="3" texture="images/fx/coin.png"
        interval="1e-30" frames_count="3" start_frame="1" animation_type="forward_loop" play_from_start="1"/></screen>)");
    root->AddChild(layout);
    auto* fast = layout->GetChildByTagAs<CSpriteAnimationWidget>(3);
    ASSERT_NE(fast, nullptr);
    EXPECT_FLOAT_EQ(fast->GetInterval(), CSpriteAnimationWidget::kMinInterval);
    // The interval is now about a thousandth of a second. Ten steps leave 10 mod 3 = 1, the second
    // frame, and the extra half step keeps the sum away from the boundary.
    fast->Update(0.0105f);
    EXPECT_EQ(Shown(fast), 2) << "ten steps of a three-frame loop";

    auto* scripted = Coin(AnimationType_ForwardLoop);
    scripted->SetInterval(1e-30f);
    scripted->Play();
    scripted->Update(1.0f);
    // Subtracting a tiny interval from 1e30 leaves a float unchanged, so a loop without a step
    // limit would never return. Which frame comes up is left open; Shown checks that path, number
    // and size agree.
    scripted->Update(1e30f);
    Shown(scripted);
}

TEST_F(SpriteAnimationTest, DamagedFrameCountsAreCut) {
    auto* huge = Coin(AnimationType_ForwardLoop, 2000000000);
    EXPECT_EQ(huge->GetFramesCount(), CSpriteAnimationWidget::kMaxFrames);
    // The list is renumbered from the new start frame and ends at INT_MAX, so just three of the
    // many frames remain.
    huge->SetStartFrame(INT_MAX - 2); // numbers stop before they overflow
    EXPECT_EQ(huge->GetFrames(), (std::vector<int>{INT_MAX - 2, INT_MAX - 1, INT_MAX}));
}

TEST_F(SpriteAnimationTest, ANewFrameMapBringsThePositionInside) {
    auto* anim = Coin(AnimationType_ForwardLoop, 5);
    anim->Play();
    anim->Update(kInterval * 4.5f);
    ASSERT_EQ(anim->GetFramePosition(), 4);
    // Position 4 doesn't exist in a list of two, so it's pulled back to the last valid one, 1. The
    // half interval still stored plus one more then steps past the end and wraps to position 0,
    // which is frame 2.
    anim->SetFramesMap("2,1");
    EXPECT_EQ(anim->GetFramePosition(), 1);
    anim->Update(kInterval);
    EXPECT_EQ(Shown(anim), 2);
    anim->SetFramesCount(1); // renumbered from the start frame
    EXPECT_EQ(anim->GetFrames(), (std::vector<int>{1}));
    EXPECT_EQ(anim->GetFramePosition(), 0);
    // With a single frame left the random choice has one possible result.
    anim->RandomFrame();
    EXPECT_EQ(Shown(anim), 1);
}

TEST_F(SpriteAnimationTest, FrameFilesLieInTheFolderNamedByTheTexture) {
    auto* anim = Add<CSpriteAnimationWidget>();
    // The extension moves from the texture to the frame file, and the rest becomes the folder.
    // Just the last dot counts, and a dot in a folder name, as in fx.v2, is no extension.
    const struct {
        const char* texture;
        const char* frame2;
    } cases[] = {
        {"images/fx/coin.png", "images/fx/coin/2.png"},
        {"images/fx/coin", "images/fx/coin/2"},
        {"images/fx.v2/coin", "images/fx.v2/coin/2"},
        {"images/fx/coin.tar.png", "images/fx/coin.tar/2.png"},
    };
    for (const auto& c : cases) {
        // The same widget is set up again for each row, so InitAnimation has to replace the
        // earlier texture completely.
        anim->InitAnimation(kInterval, c.texture, 3, AnimationType_ForwardLoop, 1);
        EXPECT_EQ(anim->FrameFile(2), c.frame2);
    }
}

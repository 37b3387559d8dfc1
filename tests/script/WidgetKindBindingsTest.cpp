#include "ScriptTestSupport.h"

#include "ui/ClipWidget.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/SpriteAnimationWidget.h"
#include "ui/TextWidget.h"
#include "ui/VideoWidget.h"
#include "ui/WindowWidget.h"

using namespace ORX::vesper::ui;
using ORX::vesper::particles::CEmmiterWidget;
using WidgetKindBindingsTest = ScriptTest;

TEST_F(WidgetKindBindingsTest, CastsSeeAWidgetAsItsKindOrGiveNil) {
    Expose("video", CreateWidgetOf<CVideoWidget>());
    Expose("text", CreateWidgetOf<CTextWidget>());
    Expose("clip", CreateWidgetOf<CClipWidget>());
    struct Case {
        const char* check;
    };
    const Case cases[] = {
        {"g_Cast:ToImage(video) == video"}, // a video is an image
        {"g_Cast:ToVideo(video) == video"},
        {"g_Cast:ToImage(text) == nil"},
        {"g_Cast:ToClip(text) == nil"},
        {"g_Cast:ToClip(clip) == clip"},
        {"g_Cast:ToSpriteAnimation(clip) == nil"},
        {"g_Cast:ToEmmiter(video) == nil"},
        {"g_Cast:ToImage(nil) == nil"},
        {"g_Cast.ToVideo(video) == video"},
        // The cast value offers the kind's methods as well as the base ones.
        {"type(g_Cast:ToImage(video).SetTexture) == 'function' and type(video.SetTexture) == 'nil'"},
        {"g_Cast:ToImage(video):GetTag() == -1"},
        {"tostring(g_Cast:ToVideo(video)):find('^CVideoObject') ~= nil"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Run(std::string("assert(") + c.check + ")")) << c.check;
}

TEST_F(WidgetKindBindingsTest, KindMethodsRefuseOtherWidgets) {
    Expose("plain", Make());
    std::string printed;
    // A kind's method reached through its class and called on a plain container.
    EXPECT_FALSE(Run("getmetatable(CImageWidget()).__index.SetTexture(plain, 'x.png')", &printed));
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
    EXPECT_NE(printed.find("CImageWidget expected"), std::string::npos) << printed;
    EXPECT_FALSE(Run("CSpriteAnimationWidget('a.png', 3, 0.1, 9, 0)", &printed));
    EXPECT_NE(printed.find("animation type"), std::string::npos) << printed;
}

TEST_F(WidgetKindBindingsTest, ConstructorsMakeTrackedWidgetsOfTheirKind) {
    ASSERT_TRUE(Run(R"(
        image = CImageWidget(); image:SetTexture("pics/missing.png"); image:SetPositionF(5, 6)
        anim = CSpriteAnimationWidget("anim/coin.png", 4, 0.25, AnimationType_PingPong, 2)
        window = CWindowWidget()
        emitter = CEmmiterWidget(100000, "pics/spark.png")
        clip = CClipWidget()
        video = CVideoObject("video/missing.ogv", true, false, false, true)
        assert(image:IsLive() and anim:IsLive() and window:IsLive() and emitter:IsLive())
    )"));
    auto* image = GlobalWidget<CImageWidget>("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPosition(), ORX::Vector(5, 6, 0));
    auto* anim = GlobalWidget<CSpriteAnimationWidget>("anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetFrames(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(anim->GetInterval(), 0.25f);
    EXPECT_EQ(anim->GetAnimationType(), AnimationType_PingPong);
    EXPECT_NE(GlobalWidget<CWindowWidget>("window"), nullptr);
    auto* emitter = GlobalWidget<CEmmiterWidget>("emitter");
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->System().Capacity(), CEmmiterWidget::kMaxParticles); // a huge pool is cut
    emitter->System().Params().life = {1.0f, 1.0f};                         // no effect file: give them a life
    EXPECT_TRUE(Run("emitter:Shoot(7)"));
    EXPECT_EQ(emitter->System().GetLiveCount(), 7);
    EXPECT_NE(GlobalWidget<CClipWidget>("clip"), nullptr);
    auto* video = GlobalWidget<CVideoWidget>("video");
    ASSERT_NE(video, nullptr); // a missing clip leaves an empty video, not an error
    EXPECT_EQ(video->GetPath(), "video/missing.ogv");
    EXPECT_TRUE(Run("assert(AnimationType_ForwardOnce == 0 and AnimationType_BackwardOnce == 1 and "
                    "AnimationType_ForwardLoop == 2 and AnimationType_BackwardLoop == 3 and "
                    "AnimationType_PingPong == 4 and RepeatType_Unlimited == 2)"));
}

TEST_F(WidgetKindBindingsTest, FrameCallbackRunsTheScriptWhenItsFrameIsReached) {
    ASSERT_TRUE(Run(R"(
        reached = 0
        anim = CSpriteAnimationWidget("anim/coin.png", 3, 0.1, AnimationType_ForwardLoop, 1)
        anim:SetCallback(3, CCallbackAction(function() reached = reached + 1 end))
        anim:Play()
        collectgarbage() -- the widget keeps the action: collecting must not take it
    )"));
    CBaseWidget* anim = GlobalWidget("anim");
    ASSERT_NE(anim, nullptr);
    for (int frame = 0; frame < 6; ++frame) // 1 2 3 1 2 3
        anim->Update(0.1f);
    EXPECT_EQ(Number("reached"), 2);
}

TEST_F(WidgetKindBindingsTest, ClipStartsItsFinishActionWhenAOnceClipEnds) {
    folder.Write("clips/hop.xml", R"(<clips><animation id="hop" time="0.5">
        <body texture="pics/body.png"><key time="0" x="0"/><key time="0.5" x="30"/></body>
      </animation></clips>)");
    ASSERT_TRUE(Run(R"(
        finished = 0
        clip = CClipWidget()
        clip:LoadFromXML("clips/hop.xml", "hop")
        clip:SetAnimationType(AnimationType_ForwardOnce, CCallbackAction(function() finished = finished + 1 end))
        clip:Play(true)
    )"));
    auto* clip = GlobalWidget<CClipWidget>("clip");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->IsLoaded());
    for (int frame = 0; frame < 30; ++frame)
        clip->Update(1.0f / 30.0f);
    EXPECT_TRUE(clip->IsStopped());
    EXPECT_EQ(Number("finished"), 1);
}

TEST_F(WidgetKindBindingsTest, AWidgetMadeAtADeletedOnesAddressIsToldApart) {
    auto& collector = CWidgetCollector::Instance();
    auto* widget = Make();
    widget->SetPersistent(true); // the collector lets it live on, so its address comes back
    Expose("old", widget);
    collector.QueueForDeletion(widget);
    collector.Collect();
    collector.Register(widget); // as a new widget allocated at the same address would be
    Expose("new", widget);
    std::string printed;
    EXPECT_FALSE(Run("old:SetTag(1)", &printed));
    EXPECT_NE(printed.find("the widget was deleted"), std::string::npos) << printed;
    EXPECT_TRUE(Run("assert(not old:IsLive() and new:IsLive()); new:SetTag(2)"));
    EXPECT_EQ(widget->GetTag(), 2);
    widget->SetPersistent(false);
    widget->Destroy();
}

// A shared window outlives the scene it was shown in: the scene's end only detaches it, and a
// script reaches it again in the next scene.
TEST_F(WidgetKindBindingsTest, APersistentWidgetStaysLiveWhenItsParentGoes) {
    auto& collector = CWidgetCollector::Instance();
    auto* scene = Make();
    auto* window = Make();
    window->SetPersistent(true);
    scene->AddChild(window);
    Expose("window", window);
    scene->Destroy();
    collector.Collect();
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_TRUE(Run("assert(window:IsLive()); window:SetTag(3)"));
    EXPECT_EQ(window->GetTag(), 3);
    window->SetPersistent(false);
    window->Destroy();
    collector.Collect();
    std::string printed;
    EXPECT_FALSE(Run("window:SetTag(4)", &printed)) << "once not persistent, its Destroy deletes it";
}

TEST_F(WidgetKindBindingsTest, SoundManagerAnswersForTheRunningApplication) {
    // No audio device in tests: the manager stays silent, and the calls still arrive.
    EXPECT_TRUE(Run(R"(
        g_SoundManager:Play("no_such_sound")
        assert(g_SoundManager:IsPlaying("no_such_sound") == false)
        g_SoundManager:Stop("no_such_sound")
    )"));
    std::string printed;
    EXPECT_FALSE(Run("g_SoundManager.Play('click')", &printed)); // no self
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
}

// Every method of every class called with junk: each call may fail with a script error, none
// may crash or corrupt the state.
TEST_F(WidgetKindBindingsTest, JunkArgumentsNeverCrash) {
    std::string printed;
    Run(R"(
        local junk = {{}, {"x"}, {-1}, {1e10}, {0.5, 0.5}, {Vector(1, 2)}, {true, false},
                      {CBaseWidget()}, {CSleepAction(1)}, {function() end}, {2, "x", 3, true, false}}
        local objects = {
            CBaseWidget(), CImageWidget(), CSpriteAnimationWidget("a/b.png", 3, 0.1, 2, 1),
            CVideoObject("v.ogv", true, true, false, false), CWindowWidget(), CEmmiterWidget(16, "p.png"),
            CClipWidget(), CActionQueue(), CCallbackAction(function() end), CBaseAction(),
            CMoveToAction(CBaseWidget(), 1, Vector()), g_Cast, g_SoundManager,
            Vector(), Color(), FloatColor(),
        }
        calls = 0
        for _, object in ipairs(objects) do
            local methods = {}
            local index = getmetatable(object).__index
            while type(index) == "table" do
                for name, f in pairs(index) do
                    if methods[name] == nil then methods[name] = f end
                end
                local up = getmetatable(index)
                index = up and up.__index
            end
            if type(getmetatable(object).methods) == "table" then
                for name, f in pairs(getmetatable(object).methods) do methods[name] = f end
            end
            for name, f in pairs(methods) do
                if name ~= "Destroy" then
                    for _, args in ipairs(junk) do
                        pcall(f, object, table.unpack(args))
                        pcall(f, table.unpack(args))
                        calls = calls + 1
                    end
                end
            end
        end
    )",
        &printed);
    EXPECT_GT(Number("calls"), 500);
    EXPECT_TRUE(Run("local w = CBaseWidget(); w:SetTag(5); assert(w:GetTag() == 5)")) << "the state still works";
}

#include "ui/ScenesManager.h"
#include "ui/TextWidget.h"

#include "ui/WidgetTestSupport.h"

using namespace ORX::vesper;
using ORX::vesper::managers::CScenesManager;

namespace {

class Scenes : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        manager = std::make_unique<CScenesManager>(app);
        manager->CreateOverlay();
        manager->RegisterScene("first", [this] {
            ++created;
            return Make();
        });
    }
    void TearDown() override {
        ui::CWidgetCollector::Instance().SetPurgeRequest(nullptr);
        WidgetTest::TearDown();
    }
    // One frame's end, as the forwarders run it.
    void EndFrame() {
        manager->PostDraw();
        ui::CWidgetCollector::Instance().Collect();
    }
    std::unique_ptr<CScenesManager> manager;
    int created = 0;
};

} // namespace

TEST_F(Scenes, StartingReplacesTheSceneAndDeletesTheOldOneAfterCollect) {
    manager->StartScene("first");
    ui::CBaseWidget* first = manager->GetScene();
    ASSERT_NE(first, nullptr);
    bool deleted = false;
    first->SetDestroyCallback([&] { deleted = true; });
    manager->StartScene("first");
    EXPECT_NE(manager->GetScene(), first);
    const auto& children = manager->GetRoot()->GetChildren();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[children.size() - 2], manager->GetScene());
    EXPECT_EQ(children.back(), static_cast<ui::CBaseWidget*>(manager->GetDebugText())) << "the overlay stays on top";
    EXPECT_FALSE(deleted);
    manager->PostDraw();
    ui::CWidgetCollector::Instance().Collect();
    EXPECT_TRUE(deleted);
}

TEST_F(Scenes, UnknownNameKeepsTheCurrentSceneAndNullClearsIt) {
    manager->StartScene("first");
    ui::CBaseWidget* scene = manager->GetScene();
    manager->StartScene("no such scene");
    EXPECT_EQ(manager->GetScene(), scene);
    manager->SetScene(nullptr);
    EXPECT_EQ(manager->GetScene(), nullptr);
    manager->Update(0.016f); // the root still updates and draws without a scene
    ORX::CRenderState state;
    state.PushIdentity();
    manager->Draw(state);
}

TEST_F(Scenes, DeveloperKeysNeedCheats) {
    manager->StartScene("first");
    app.Input().SetKey(16, true);
    manager->OnKeyUp('R');
    manager->OnKeyUp(192);
    EXPECT_FALSE(manager->IsReloadRequested());
    EXPECT_FALSE(manager->IsDebugTextVisible());

    folder.Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
    app.Resources().Purge(); // the old file is still cached
    app.LoadConfig();
    manager->OnKeyUp('R');
    manager->OnKeyUp(192);
    EXPECT_TRUE(manager->IsReloadRequested());
    EXPECT_TRUE(manager->IsDebugTextVisible());
    EXPECT_NE(manager->DebugText().find(u"FPS: "), std::u16string::npos);
}

TEST_F(Scenes, ShiftVFlipsTheWindowedWidthBetweenTheTwoSizes) {
    folder.Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
    app.Resources().Purge(); // the old file is still cached
    app.LoadConfig();
    app.Input().SetKey(16, true);
    app.windowedSize = ORX::Vector(1366, 768);
    manager->OnKeyUp('V');
    EXPECT_FLOAT_EQ(app.windowedSize.x, 1024.0f);
    manager->OnKeyUp('V');
    EXPECT_FLOAT_EQ(app.windowedSize.x, 1366.0f);
    app.windowedSize = ORX::Vector(1280, 768);
    manager->OnKeyUp('V');
    manager->OnKeyUp('V');
    EXPECT_FLOAT_EQ(app.windowedSize.x, 1366.0f) << "any other width does not come back";
}

// The collector asks for the purge once it has deleted the old scene, so the scene's resources
// go at the post-draw after the one that deleted it.
TEST_F(Scenes, AReplacedSceneReleasesItsResourcesOneFrameLater) {
    ui::CWidgetCollector::Instance().SetPurgeRequest([this] { manager->RequestPurge(); });
    manager->StartScene("first");
    auto held = std::make_shared<ORX::ResourceHandle<ORX::CXMLResource>>(app.Resources().GetXML("xml/scene.xml"));
    manager->GetScene()->SetDestroyCallback([held] { held->Reset(); });
    held.reset();
    const int withScene = app.Resources().Count();
    manager->StartScene("first");
    auto frame = [this] {
        manager->PostDraw();
        ui::CWidgetCollector::Instance().Collect();
    };
    frame();
    EXPECT_EQ(app.Resources().Count(), withScene) << "the frame that deletes the scene keeps its resources";
    frame();
    EXPECT_LT(app.Resources().Count(), withScene) << "the next frame purges them";
    ui::CWidgetCollector::Instance().SetPurgeRequest(nullptr);
}

TEST_F(Scenes, PurgeRequestsRunAtPostDraw) {
    { auto handle = app.Resources().GetXML("xml/whatever.xml"); }
    const int before = app.Resources().Count();
    manager->RequestPurge();
    manager->PostDraw();
    EXPECT_LT(app.Resources().Count(), before);
}

TEST_F(Scenes, ClosedSceneIsPurgedOneFrameLaterAndQuietFramesPurgeNothing) {
    manager->StartScene("first");
    EndFrame();
    ui::CWidgetCollector::Instance().SetPurgeRequest([this] { manager->RequestPurge(); });
    { auto handle = app.Resources().GetXML("xml/whatever.xml"); }
    const int cached = app.Resources().Count();
    for (int frame = 0; frame < 3; ++frame)
        EndFrame();
    EXPECT_EQ(app.Resources().Count(), cached) << "frames without deletions keep the cache";

    manager->StartScene("first");
    EndFrame(); // the old scene is deleted here
    EXPECT_EQ(app.Resources().Count(), cached);
    EndFrame();
    EXPECT_LT(app.Resources().Count(), cached) << "the closed scene's frame asked for a purge";
}

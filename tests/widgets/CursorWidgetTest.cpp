#include "WidgetKindsTest.h"

#include "platform/OperatingSystem.h"
#include "ui/CursorWidget.h"
#include "ui/ScenesManager.h"
#include "ui/ImageWidget.h"

#include "support/WindowlessOs.h"

using namespace ORX::vesper::ui;

TEST_F(WidgetKindsTest, TheCursorPictureHangsFromTheMousePosition) {
    WritePng("pics/cursor.png", 12, 16);
    auto* cursor = Make<CCursorWidget>();
    cursor->SetPicture("pics/cursor.png");
    cursor->SetPosition(ORX::Vector(100, 50));
    EXPECT_FALSE(cursor->IsCatchTouch());
    CImageWidget* image = cursor->GetImage();
    image->HitTest(ORX::Vector());
    const auto& quad = image->GetHitQuad();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[0].x, 100.0f);
    EXPECT_FLOAT_EQ(quad[0].y, 50.0f);
    EXPECT_FLOAT_EQ(quad[2].y, 66.0f);
    cursor->Destroy();
}

TEST_F(WidgetKindsTest, TheWindowSystemsCursorPictureIsThePictureAtTheScreensScale) {
    WritePng("pics/cursor.png", 12, 16, 6); // the left half opaque
    auto* cursor = Make<CCursorWidget>();
    cursor->SetPicture("pics/cursor.png");
    struct Case {
        float pixelsPerUnit, scale;
        int width, height;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 12, 16}, Case{2.0f, 0.75f, 18, 24}, Case{1.40625f, 0.75f, 13, 17}}) {
        cursor->SetScaleOne(c.scale);
        ORX::CImage picture;
        ASSERT_TRUE(cursor->BuildPicture(c.pixelsPerUnit, picture)) << c.pixelsPerUnit;
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        const std::uint8_t* hotSpot = picture.Row(0);
        EXPECT_EQ(hotSpot[3], 255) << "the upper-left pixel, the hot spot, is opaque";
        EXPECT_EQ(hotSpot[0], 200) << "and keeps its colour";
        EXPECT_EQ(picture.Row(c.height - 1)[(c.width - 1) * 4 + 3], 0) << "the right half stays clear";
    }
    cursor->SetPicture("pics/missing.png");
    ORX::CImage none;
    EXPECT_FALSE(cursor->BuildPicture(1.0f, none)) << "a missing picture leaves the cursor to the frame";
    cursor->Destroy();
}

namespace {

// A window layer that shows whatever cursor picture it is given.
class CCursorShowingOs final : public CWindowlessOs {
public:
    bool SetCursorPicture(const ORX::CImage& picture, int hotX, int hotY) override {
        ++pictures;
        width = picture.width;
        return hotX == 0 && hotY == 0;
    }
    int pictures = 0;
    int width = 0;
};

} // namespace

TEST_F(WidgetKindsTest, TheCustomCursorIsDrawnIntoTheFrameOnlyWhenTheWindowSystemCannotShowIt) {
    WritePng("pics/cursor.png", 12, 16);
    ORX::vesper::managers::CScenesManager scenes(app);
    scenes.CreateOverlay();
    auto* cursor = Make<CCursorWidget>();
    cursor->SetPicture("pics/cursor.png");
    scenes.SetCursor(cursor);
    app.CustomCursorSetting = [] { return true; };
    auto polygonsOfAFrame = [&] {
        app.Render().BeginFrame();
        ORX::CRenderState state;
        state.Reset();
        state.PushIdentity();
        scenes.Draw(state);
        app.Render().EndFrame();
        return app.Render().Polygons();
    };
    const int drawn = polygonsOfAFrame();
    EXPECT_GT(drawn, 0) << "the headless window layer shows no cursor: the frame has it";
    auto os = std::make_unique<CCursorShowingOs>();
    CCursorShowingOs* showing = os.get();
    app.SetOperatingSystem(std::move(os));
    app.Screen().scaleY = 2.0f; // a new scale: the picture is made again
    EXPECT_EQ(polygonsOfAFrame(), 0) << "the window system shows it: moving the mouse draws nothing";
    EXPECT_EQ(showing->pictures, 1);
    EXPECT_EQ(showing->width, 24);
    polygonsOfAFrame();
    EXPECT_EQ(showing->pictures, 1) << "made once per scale";
    app.CustomCursorSetting = nullptr;
    EXPECT_EQ(polygonsOfAFrame(), 0) << "the system arrow";
    cursor->Destroy();
    scenes.GetRoot()->Destroy();
}

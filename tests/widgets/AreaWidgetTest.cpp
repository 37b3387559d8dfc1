/*
 * Checks which points hit an area widget, for a circle and a polygon loaded from layouts, and how
 * much the widget draws when its debug outline is on. The hit tests use points on both sides of
 * each shape's edge.
 */
#include "WidgetKindsTest.h"

#include "ui/AreaWidget.h"

using namespace ORX::vesper::ui;

TEST_F(WidgetKindsTest, ACircleAreaIgnoresItsScale) {
    CBaseWidget* layout = Load(
        R"(<screen><object type="area" tag="1" x="100" y="50" area_type="circle" radius="30" scale="3"/></screen>)");
    layout->SetSize(1024.0f, 768.0f);
    root->AddChild(layout);
    auto* area = layout->GetChildByTagAs<CAreaWidget>(1);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsCatchTouch());
    // The edge stays 30 from x = 100, so 29 away hits and 31 misses; a scale of 3 would have
    // carried it to 190.
    EXPECT_TRUE(area->HitTest(ORX::Vector(129, 50)));
    EXPECT_FALSE(area->HitTest(ORX::Vector(131, 50)));
}

TEST_F(WidgetKindsTest, APolygonAreaIsTestedAroundItsPosition) {
    CBaseWidget* layout =
        Load(R"(<screen><object type="area" tag="1" x="10" area_type="polygon" polygon="0,0;40,0;0,40"/></screen>)");
    layout->SetSize(1024.0f, 768.0f);
    root->AddChild(layout);
    auto* area = layout->GetChildByTagAs<CAreaWidget>(1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetPolygon().size(), 3u);
    // Points are taken relative to x = 10: (15, 5) becomes (5, 5), inside because 5 + 5 is under
    // 40, while (45, 35) becomes (35, 35), where the sum is 70.
    EXPECT_TRUE(area->HitTest(ORX::Vector(15, 5)));
    EXPECT_FALSE(area->HitTest(ORX::Vector(45, 35))); // beyond the slanted edge
    EXPECT_FALSE(area->HitTest(ORX::Vector(5, 5)));   // left of the area's position
}

TEST_F(WidgetKindsTest, AnAreaWithDebugOutlinesItsCircle) {
    auto* area = Add<CAreaWidget>();
    area->SetAreaType(CAreaWidget::AREA_CIRCLE);
    area->SetRadius(20.0f);
    area->SetDebug(true);
    ORX::CRenderState state;
    area->DrawSelf(state);
    app.Render().EndFrame(); // the device sees a frame when it is presented
    app.Render().BeginFrame();
    int triangles = 0;
    for (const auto& batch : headless->batches)
        triangles += batch.indices / 3;
    EXPECT_EQ(triangles, 2 * CAreaWidget::kCircleSegments);
}

#include "WidgetKindsTest.h"

#include "ui/CursorWidget.h"
#include "ui/ImageWidget.h"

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

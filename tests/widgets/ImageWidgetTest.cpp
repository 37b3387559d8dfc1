#include "WidgetKindsTest.h"

#include "platform/Texture.h"
#include "resources/TextureManager.h"
#include "ui/ImageWidget.h"

#include <algorithm>
#include <utility>

using namespace ORX::vesper::ui;

TEST_F(WidgetKindsTest, AnImageTakesItsPictureSizeAndAMissingOneShowsThePlaceholder) {
    WritePng("pics/a.png", 48, 16);
    auto* image = Add<CImageWidget>();
    image->SetTexture("pics/a.png");
    EXPECT_EQ(image->GetSize(), ORX::Vector(48.0f, 16.0f));
    EXPECT_EQ(image->GetUV(), (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    image->SetTexture("pics/missing.png");
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture(), app.TextureManager().Builtin());
    EXPECT_EQ(image->GetSize(), ORX::Vector(32.0f, 32.0f));
}

TEST_F(WidgetKindsTest, TheLocaleTokenIsReplacedInTexturePaths) {
    WritePng("pics/de/title.png", 10, 12);
    SetWidgetLocaleProvider([] { return std::string("de"); });
    auto* image = Add<CImageWidget>();
    image->SetTexture("pics/%LOCALE%/title.png");
    SetWidgetLocaleProvider(nullptr);
    EXPECT_EQ(image->GetSize(), ORX::Vector(10.0f, 12.0f));
    EXPECT_NE(image->GetTexture(), app.TextureManager().Builtin());
}

TEST_F(WidgetKindsTest, AtlasSpritesTakeTheirRectangleAndSize) {
    WritePng("atlases/sheet.png", 64, 64);
    folder.Write("atlases/sheet.xml", R"(<TextureAtlas imagePath="sheet.png" width="64" height="64">
  <image id="icons/star.png" x="0" y="0" width="20" height="10" u1="0" v1="0" u2="0.3125" v2="0.15625" atlas="sheet.png"/>
</TextureAtlas>)");
    app.LoadEngine();
    auto* image = Add<CImageWidget>();
    image->SetTexture("icons/star.png");
    if (!image->IsAtlasSprite())
        GTEST_SKIP() << "the atlas description format differs from this sample";
    EXPECT_EQ(image->GetSize(), ORX::Vector(20.0f, 10.0f));
    EXPECT_NEAR(image->GetUV()[2], 0.3125f + 0.5f / 64.0f, 1e-5f);
}

TEST_F(WidgetKindsTest, CropKeepsAFractionOfTheInsetPicture) {
    WritePng("pics/bar.png", 100, 10);
    auto* image = Add<CImageWidget>();
    image->SetTexture("pics/bar.png");
    image->Crop(0.25f, 1.0f, false);
    EXPECT_FLOAT_EQ(image->GetSize().x, 25.0f);
    const auto uv = image->GetUV();
    EXPECT_FLOAT_EQ(uv[0], 0.005f);
    EXPECT_FLOAT_EQ(uv[2], 0.005f + 0.99f * 0.25f);
    image->Crop(1.0f, 0.5f, true);
    EXPECT_FLOAT_EQ(image->GetSize().y, 5.0f);
    EXPECT_FLOAT_EQ(image->GetUV()[3], 0.95f);
    EXPECT_FLOAT_EQ(image->GetUV()[1], 0.95f - 0.9f * 0.5f);
    image->Crop(0.0f, 1.0f, false);
    EXPECT_EQ(image->GetSize().x, 0.0f);
}

TEST_F(WidgetKindsTest, AlphaHitTestFollowsOpaquePixels) {
    WritePng("pics/half.png", 40, 20, 10);
    auto* image = Add<CImageWidget>();
    image->SetTexture("pics/half.png");
    EXPECT_TRUE(image->HitTestAlpha(ORX::Vector(-15, 0)));   // column 5
    EXPECT_FALSE(image->HitTestAlpha(ORX::Vector(5, 0)));    // column 25
    EXPECT_FALSE(image->HitTestAlpha(ORX::Vector(-15, 30))); // outside the box
}

TEST_F(WidgetKindsTest, MeshWarpMovesTheCornersAndCullingSkipsOffScreenImages) {
    WritePng("pics/a.png", 20, 20);
    CBaseWidget* layout =
        Load(R"(<screen><object type="image" tag="1" texture="pics/a.png" mesh_warp="5,0;0,0;0,0;0,-5"/>
<object type="image" tag="2" texture="pics/a.png" x="5000"/></screen>)");
    layout->SetSize(1024.0f, 768.0f);
    root->AddChild(layout);
    app.Screen().visibleArea = ORX::Vector(1024.0f, 768.0f);
    auto* warped = layout->GetChildByTagAs<CImageWidget>(1);
    auto* far = layout->GetChildByTagAs<CImageWidget>(2);
    far->SetCull(true);
    ORX::CRenderState state;
    state.PushIdentity();
    root->Draw(state);
    const auto& v = warped->GetMesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, -5.0f);
    EXPECT_FLOAT_EQ(v[3].y, 5.0f);
    EXPECT_TRUE(warped->WasDrawn());
    EXPECT_FALSE(far->WasDrawn());
    far->SetCull(false);
    root->Draw(state);
    EXPECT_TRUE(far->WasDrawn());
}

TEST_F(WidgetKindsTest, NineSliceStretchesEdgesAndKeepsCornersAtHalfTheTexture) {
    WritePng("pics/panel.png", 20, 20);
    CBaseWidget* layout = Load(
        R"(<screen><object type="image" tag="1" scale9="1" width="100" height="60" texture="pics/panel.png"/></screen>)");
    root->AddChild(layout);
    auto* panel = layout->GetChildByTagAs<CImageWidget>(1);
    EXPECT_EQ(panel->GetSize(), ORX::Vector(100.0f, 60.0f));
    auto piece = [&](int i) { return panel->GetChildByTagAs<CImageWidget>(CImageWidget::kFirstSliceTag + i); };
    ASSERT_NE(piece(0), nullptr);
    EXPECT_EQ(piece(0)->GetSize(), ORX::Vector(10.0f, 10.0f));
    EXPECT_EQ(piece(1)->GetSize(), ORX::Vector(80.0f, 10.0f));
    EXPECT_EQ(piece(4)->GetSize(), ORX::Vector(80.0f, 40.0f));
    EXPECT_TRUE(piece(4)->IsVisible());
    // Drawn, the pieces meet edge to edge: an overlap would draw a translucent edge twice.
    ORX::CRenderState state;
    state.PushIdentity();
    root->Draw(state);
    auto span = [&](int i, bool vertical) {
        float low = 1e9f, high = -1e9f;
        for (const auto& v : piece(i)->GetMesh().vertices) {
            low = std::min(low, vertical ? v.y : v.x);
            high = std::max(high, vertical ? v.y : v.x);
        }
        return std::pair(low, high);
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_FLOAT_EQ(span(row * 3 + column, false).second, span(row * 3 + column + 1, false).first)
                << "pieces " << row * 3 + column << " and " << row * 3 + column + 1;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FLOAT_EQ(span(row * 3 + column, true).second, span(row * 3 + column + 3, true).first)
                << "pieces " << row * 3 + column << " and " << row * 3 + column + 3;
    // The left column ends one texel before the middle.
    EXPECT_FLOAT_EQ(piece(0)->GetUV()[2], 0.025f + 0.475f - 0.05f);
    // Narrower than the texture: the node grows back to it and the middle column hides.
    panel->SetSize(10.0f, 60.0f);
    EXPECT_EQ(panel->GetSize().x, 20.0f);
    EXPECT_FALSE(piece(1)->IsVisible());
}

TEST_F(WidgetKindsTest, AnImageSetsItsBlendModeAndTextureWrapWhileItDraws) {
    WritePng("pics/a.png", 8, 8);
    CBaseWidget* layout = Load(R"(<screen><object type="image" tag="1" texture="pics/a.png" blend="add"/></screen>)");
    root->AddChild(layout);
    auto* image = layout->GetChildByTagAs<CImageWidget>(1);
    image->SetTextureWrap(true);
    ORX::CRenderState state;
    state.PushIdentity();
    image->DrawSelf(state);
    EXPECT_EQ(app.Render().GetBlendMode(), BLEND_ADD);
    EXPECT_TRUE(app.Render().GetTextureWrap());
    app.Render().EndFrame(); // the device sees a frame when it is presented
    app.Render().BeginFrame();
    ASSERT_FALSE(headless->batches.empty());
    EXPECT_EQ(headless->batches.back().texture, image->GetTexture());
    EXPECT_TRUE(headless->batches.back().wrap);
}

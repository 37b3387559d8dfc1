// Frames that redraw only what changed: the rectangles, and what the frame filter asks of a
// device that keeps its frame.
#include "platform/DamageRects.h"
#include "platform/FrameFilter.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using ORX::SPixelRect;

namespace {

bool Contains(const SPixelRect& outer, const SPixelRect& inner) { return ORX::Union(outer, inner) == outer; }

struct MergeCase {
    const char* name;
    std::vector<SPixelRect> boxes;
    std::vector<SPixelRect> expected;
};

class MergeDamage : public testing::TestWithParam<MergeCase> {};

} // namespace

TEST_P(MergeDamage, KeepsApartWhatIsCheaperApartAndJoinsTheRest) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(ORX::MergeDamage(c.boxes, 1920, 1080, 4, 64 * 64), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeDamage,
    testing::Values(
        MergeCase{"far_apart_stay_two", {{0, 0, 100, 100}, {1000, 800, 100, 100}}, {{0, 0, 100, 100}, {1000, 800, 100, 100}}},
        MergeCase{"neighbours_join", {{0, 0, 100, 100}, {110, 0, 100, 100}}, {{0, 0, 210, 100}}},
        MergeCase{"inside_another_adds_nothing", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        MergeCase{"clipped_to_the_drawable", {{-10, 1070, 30, 30}, {2000, 0, 10, 10}}, {{0, 1070, 20, 10}}},
        MergeCase{"empty_dropped", {{5, 5, 0, 10}}, {}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MergeDamageMany, NeverMoreThanTheLimitAndEveryBoxCovered) {
    std::vector<SPixelRect> boxes;
    for (int i = 0; i < 200; ++i)
        boxes.push_back({(i * 97) % 1800, (i * 53) % 1000, 40, 50});
    const std::vector<SPixelRect> rects = ORX::MergeDamage(boxes, 1920, 1080, 4, 64 * 64);
    ASSERT_LE(rects.size(), 4u);
    for (const SPixelRect& box : boxes)
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const SPixelRect& r) { return Contains(r, box); }));
}

namespace {

// A device that keeps its frame, recording how the filter draws into it and presents.
class CKeepingDevice final : public ORX::IRenderDevice {
public:
    void Reset(int, int, const std::array<float, 16>&) override {}
    void Clear() override { ++clears; }
    void SetBlendMode(int) override {}
    void SetTextureWrap(bool) override {}
    void SetStencil(ORX::StencilState) override {}
    void DrawBatch(ORX::CTexture*, const ORX::Vertex*, int, const std::uint16_t*, int) override {
        scissoredDraws += scissor ? 1 : 0;
        ++draws;
    }
    void Present() override { ++wholePresents; }
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    void ReleaseTexture(ORX::CTexture&) override {}
    const char* Name() const override { return "keeping"; }
    bool KeepsFrame() const override { return true; }
    void SetScissor(const SPixelRect* rect) override {
        scissor = rect != nullptr;
        if (rect)
            scissors.push_back(*rect);
    }
    void PresentRects(const std::vector<SPixelRect>& rects) override { presented.push_back(rects); }

    int clears = 0, draws = 0, scissoredDraws = 0, wholePresents = 0;
    bool scissor = false;
    std::vector<SPixelRect> scissors;
    std::vector<std::vector<SPixelRect>> presented;
};

// The standalone renderer fits 1366 x 768: design (0, 0) is pixel (683, 384).
struct KeepingRender {
    KeepingRender() {
        auto owned = std::make_unique<CKeepingDevice>();
        device = owned.get();
        render.Init(std::move(owned));
    }
    void Frame(float x) {
        render.BeginFrame();
        render.DrawMesh(&background, ORX::Mesh::Quad(-683, -384, 683, 384, 0xFFFFFFFF));
        render.DrawMesh(&piece, ORX::Mesh::Quad(x, 0, x + 10, 10, 0xFFFFFFFF));
        render.EndFrame();
    }
    ORX::CTexture background{ORX::CTextureManager::BuiltinImage()};
    ORX::CTexture piece{ORX::CTextureManager::BuiltinImage()};
    ORX::CRender render;
    CKeepingDevice* device = nullptr;
};

} // namespace

TEST(Damage, AMovedPieceRedrawsAndPresentsOnlyWhereItWasAndIs) {
    KeepingRender k;
    k.Frame(20);
    EXPECT_EQ(k.device->wholePresents, 1) << "the first frame is drawn whole";
    EXPECT_TRUE(k.device->presented.empty());
    k.Frame(20);
    EXPECT_EQ(k.device->wholePresents, 1) << "an unchanged frame is not presented";
    const int drawsBefore = k.device->draws;
    const std::int64_t pixelsBefore = k.render.DrawnPixels();
    k.Frame(40);
    ASSERT_EQ(k.device->presented.size(), 1u);
    const std::vector<SPixelRect>& rects = k.device->presented[0];
    ASSERT_EQ(rects.size(), 1u) << "the old and the new place are close: one rectangle is cheaper";
    const SPixelRect oldPlace{703, 384, 10, 10}, newPlace{723, 384, 10, 10};
    EXPECT_TRUE(Contains(rects[0], oldPlace) && Contains(rects[0], newPlace));
    EXPECT_LT(rects[0].Area(), 40 * 20) << "not the screen";
    EXPECT_EQ(k.device->scissors, rects) << "drawn inside the rectangle";
    EXPECT_EQ(k.device->draws - drawsBefore, 2) << "the whole frame, inside the rectangle";
    EXPECT_EQ(k.device->scissoredDraws, 2);
    EXPECT_FALSE(k.device->scissor) << "the scissor is freed after the frame";
    EXPECT_EQ(k.render.DrawnPixels() - pixelsBefore, rects[0].Area());
}

TEST(Damage, AfterAResetOrAnExposeOrWithMostOfTheScreenChangedTheFrameIsWhole) {
    KeepingRender k;
    k.Frame(20);
    k.render.Invalidate(); // exposed
    k.Frame(30);
    EXPECT_EQ(k.device->wholePresents, 2);
    k.render.ResetDevice(); // the drawable changed
    k.Frame(40);
    EXPECT_EQ(k.device->wholePresents, 3);
    // Far apart changes that together cover most of the screen: one whole frame is cheaper.
    k.render.BeginFrame();
    k.render.DrawMesh(&k.background, ORX::Mesh::Quad(-683, -384, 683, 380, 0xFFFFFFFF));
    k.render.DrawMesh(&k.piece, ORX::Mesh::Quad(40, 0, 50, 10, 0xFFFFFFFF));
    k.render.EndFrame();
    EXPECT_EQ(k.device->wholePresents, 4);
    EXPECT_TRUE(k.device->presented.empty());
}

TEST(Damage, ABatchWithAnIndexPastItsVerticesIsDrawnWholeNotReadBeyond) {
    KeepingRender k;
    k.Frame(20);
    ORX::Mesh broken = ORX::Mesh::Quad(0, 0, 10, 10, 0xFFFFFFFF);
    broken.indices[5] = 40; // past the quad's four vertices
    k.render.BeginFrame();
    k.render.DrawMesh(&k.background, ORX::Mesh::Quad(-683, -384, 683, 384, 0xFFFFFFFF));
    k.render.DrawMesh(&k.piece, broken);
    k.render.EndFrame();
    EXPECT_EQ(k.device->wholePresents, 2);
    EXPECT_TRUE(k.device->presented.empty());
}

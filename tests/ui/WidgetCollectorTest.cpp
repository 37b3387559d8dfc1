#include "ui/WidgetCollector.h"

#include "ui/WidgetTestSupport.h"

using namespace ORX::vesper::ui;

namespace {

struct PurgeCase {
    const char* name;
    std::function<void(CBaseWidget*)> frame; // what happens to a fresh widget before Collect
    int purges;
};
void PrintTo(const PurgeCase& c, std::ostream* out) { *out << c.name; }

class CollectorPurge : public WidgetTest, public testing::WithParamInterface<PurgeCase> {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        CWidgetCollector::Instance().Collect(); // whatever earlier tests left
        CWidgetCollector::Instance().SetPurgeRequest([this] { ++purges; });
    }
    void TearDown() override {
        CWidgetCollector::Instance().SetPurgeRequest(nullptr);
        WidgetTest::TearDown();
    }
    int purges = 0;
};

const PurgeCase kPurgeCases[] = {
    {"NothingDestroyed", [](CBaseWidget*) {}, 0},
    {"WidgetDestroyed", [](CBaseWidget* w) { w->Destroy(); }, 1},
    {"PersistentWidgetOnlyDetached",
     [](CBaseWidget* w) {
         w->SetPersistent(true);
         w->Destroy();
     },
     0},
};

} // namespace

// A purge walks every cached resource; it is worth it only when a deletion may have freed some.
TEST_P(CollectorPurge, PurgeIsRequestedOnlyOnAFrameThatDeletes) {
    GetParam().frame(Make());
    CWidgetCollector::Instance().Collect();
    EXPECT_EQ(purges, GetParam().purges);
    CWidgetCollector::Instance().Collect();
    EXPECT_EQ(purges, GetParam().purges) << "a later frame with nothing to delete asks for nothing";
}

INSTANTIATE_TEST_SUITE_P(Frames, CollectorPurge, testing::ValuesIn(kPurgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

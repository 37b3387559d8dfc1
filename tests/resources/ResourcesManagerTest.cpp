#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a texture: reports width x height x 4 bytes like one.
class FakeImage : public ORX::IResource {
public:
    int ReportSizeKb() const override { return 512 * 256 * 4 / 1024; }
};

class Resources : public testing::Test {
protected:
    void SetUp() override {
        ORX::Log().SetConsoleEnabled(false);
        logListener = ORX::Log().AddListener([this](const ORX::SLogLine& line) {
            if (line.level == ORX::LOG_ERROR)
                errors.push_back(line.text);
            else if (line.level != ORX::LOG_CONSOLE)
                lines.push_back(line.text);
        });
        folder.Write("xml/a.xml", "<a/>");
        folder.Write("xml/other.xml", R"(<elements><element id="k" type="int" value="7"/></elements>)");
        folder.Write("images/x.png", "not really a png");
    }
    void TearDown() override {
        ORX::Log().RemoveListener(logListener);
        ORX::Log().SetConsoleEnabled(true);
    }

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files{folder.Str() + "/", editions};
    ORX::CResourcesManager manager{files};
    std::vector<std::string> errors;
    std::vector<std::string> lines;
    int logListener = 0;
};

} // namespace

TEST_F(Resources, SharedByNameCountedAndPurged) {
    ORX::IResource* first = manager.Get("xml/a.xml");
    ORX::IResource* second = manager.Get("xml/a.xml");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->References(), 2);
    manager.Release(first);
    manager.Purge();
    EXPECT_EQ(manager.Count(), 1) << "still held once";
    manager.Release(second);
    manager.Purge();
    EXPECT_EQ(manager.Count(), 0);
    ORX::IResource* again = manager.Get("xml/a.xml");
    EXPECT_EQ(again->References(), 1) << "loaded afresh";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Resources, ExtraReleaseClampsAtZeroAndSaysSo) {
    ORX::IResource* resource = manager.Get("xml/a.xml");
    manager.Release(resource);
    manager.Release(resource);
    EXPECT_EQ(resource->References(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"xml/a.xml - something try to unsubscribe unused resource!"});
}

TEST_F(Resources, UnknownExtensionIsRefusedCaseSensitively) {
    EXPECT_EQ(manager.Get("sounds/click.OGG"), nullptr);
    EXPECT_EQ(manager.Get("README"), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Resouce type don't registered - sounds/click.OGG",
                                                "Resouce type don't registered - README"}));
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(Resources, MissingOrBrokenXmlGivesEmptyDocumentAndLogsOnce) {
    folder.Write("xml/broken.xml", "<a><b></a>");
    auto missing = manager.GetXML("xml/missing.xml");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Document().first_child());
    auto again = manager.GetXML("xml/missing.xml");
    EXPECT_EQ(missing.Get(), again.Get());
    auto broken = manager.GetXML("xml/broken.xml");
    EXPECT_FALSE(broken->Document().first_child());
    // A file that is there but does not parse says so, with the parser's reason and place.
    EXPECT_EQ(errors, (std::vector<std::string>{"No such file - xml/missing.xml",
                                                "Cannot read xml/broken.xml: not well-formed XML (Start-end tags "
                                                "mismatch at line 1, column 9)"}));
}

TEST_F(Resources, HandleReleasesAndWrongKindHoldsNothing) {
    {
        auto handle = manager.GetXML("xml/a.xml");
        EXPECT_EQ(handle->References(), 1);
        auto moved = std::move(handle);
        EXPECT_FALSE(handle);
        EXPECT_EQ(moved->References(), 1);
    }
    auto wrong = manager.GetAs<ORX::COGGResource>("xml/a.xml");
    EXPECT_FALSE(wrong);
    manager.Purge();
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(Resources, EditionsMapRedirectsEveryRead) {
    folder.Write("edition.xml", R"(<elements><element id="edition" type="string" value="special"/></elements>)");
    folder.Write("xml/editions/special/resources_map.xml",
                 R"(<map><resource path="xml/config.xml" real_path="xml/other.xml"/></map>)");
    editions.Load(manager, "edition.xml", "xml/editions");
    EXPECT_EQ(editions.Edition(), "special");
    EXPECT_EQ(editions.Resolve("xml/config.xml"), "xml/other.xml");
    auto config = manager.GetXML("xml/config.xml");
    EXPECT_EQ(config->Document().child("elements").child("element").attribute("value").as_int(), 7);
}

TEST_F(Resources, MissingEditionFileMeansDesktopPaidWithEmptyMap) {
    editions.Load(manager, "edition.xml", "xml/editions");
    EXPECT_EQ(editions.Edition(), "desktop_paid");
    EXPECT_EQ(editions.Resolve("xml/config.xml"), "xml/config.xml");
}

TEST_F(Resources, ReportListsSizesSmallestFirst) {
    manager.RegisterKind("png", [] { return std::make_unique<FakeImage>(); });
    manager.Get("images/x.png");
    manager.Get("xml/a.xml");
    manager.Report();
    EXPECT_EQ(lines, (std::vector<std::string>{"Resource: xml/a.xml", "Size: 0kb. Refs: 1", "Resource: images/x.png",
                                               "Size: 512kb. Refs: 1", "-------------------------------------------",
                                               "Total size: 0mb"}));
}

/*
 * Reads typed settings from small XML documents and checks what each getter returns. Every test
 * parses text with pugixml, hands the document to CConfig through LoadFromDocument or
 * OverlayDocument, and then asks for keys by type. Loading starts from nothing, while an overlay
 * adds to what is already there, so the order of the two calls matters.
 */
#include "resources/Config.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// The document is destroyed on return, so the config has to keep its own copies of the values.
ORX::CConfig FromText(const char* xml) {
    pugi::xml_document doc;
    doc.load_string(xml);
    ORX::CConfig config;
    config.LoadFromDocument(doc);
    return config;
}

} // namespace

TEST(Config, ValueRules) {
    auto config = FromText(R"(<elements>
        <element id="a" type="bool" value="true"/>
        <element id="b" type="bool" value="True"/>
        <element id="c" type="bool" value="1"/>
        <element id="n" type="int" value="12abc"/>
        <element id="z" type="int" value="abc"/>
        <element id="f" type="float" value="0.25"/>
        <element id="s" type="string" value=" spaced "/>
        <element id="x" type="double" value="3"/>
        <element id="n" type="int" value="13"/>
        <other id="o" type="int" value="5"/>
    </elements>)");
    EXPECT_TRUE(config.Bool("a"));
    // The default of true is passed on purpose: a false result shows that the stored value was
    // used, not the fallback.
    EXPECT_FALSE(config.Bool("b", true)) << "only lower-case true is true";
    EXPECT_FALSE(config.Bool("c", true));
    EXPECT_EQ(config.Int("n"), 13) << "a later element replaces an earlier one";
    // The key exists, so its unreadable number counts as 0 and the default of 7 isn't used.
    EXPECT_EQ(config.Int("z", 7), 0);
    EXPECT_FLOAT_EQ(config.Float("f"), 0.25f);
    EXPECT_EQ(config.String("s"), " spaced ");
    EXPECT_EQ(config.Int("x", -1), -1) << "unknown types are ignored";
    EXPECT_EQ(config.Int("o", -1), -1) << "only <element> children count";
}

TEST(Config, TypesAreSeparateNameSpaces) {
    auto config = FromText(R"(<elements><element id="k" type="string" value="true"/></elements>)");
    // The out-parameter starts at false while the stored text is "true", so any mixing of strings
    // and bools would flip it. A getter that finds no key of its type leaves the variable alone,
    // which is why 42 survives below.
    bool flag = false;
    config.GetBool("k", flag);
    EXPECT_FALSE(flag);
    int number = 42;
    config.GetInt("k", number);
    EXPECT_EQ(number, 42);
}

TEST(Config, ReloadDropsRemovedKeysAndBrokenFilesLeaveDefaults) {
    ORX::CConfig config;
    pugi::xml_document first;
    first.load_string(R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
    config.LoadFromDocument(first);
    ASSERT_TRUE(config.Bool("cheats"));

    pugi::xml_document second;
    second.load_string("<elements/>");
    // The second load has no elements, so "cheats" falls back to false, the built-in default of
    // Bool.
    config.LoadFromDocument(second);
    EXPECT_FALSE(config.Bool("cheats"));

    pugi::xml_document wrongRoot;
    // The element itself is well formed, but its parent isn't <elements>, so the value is skipped
    // and the default of 9 comes back.
    wrongRoot.load_string(R"(<settings><element id="x" type="int" value="1"/></settings>)");
    config.LoadFromDocument(wrongRoot);
    EXPECT_EQ(config.Int("x", 9), 9);
}

TEST(Config, OverlayReplacesItsKeysAndKeepsTheOthers) {
    ORX::CConfig config;
    pugi::xml_document base;
    base.load_string(R"(<elements><element id="cheats" type="bool" value="false"/>
        <element id="cell_width" type="int" value="54"/></elements>)");
    config.LoadFromDocument(base);
    pugi::xml_document overlay;
    overlay.load_string(R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
    // A second LoadFromDocument here would have dropped cell_width; the overlay changes just the
    // keys it names.
    config.OverlayDocument(overlay);
    EXPECT_TRUE(config.Bool("cheats"));
    EXPECT_EQ(config.Int("cell_width"), 54);
}

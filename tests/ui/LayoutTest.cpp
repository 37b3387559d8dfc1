#include "core/XmlValues.h"

#include "WidgetTestSupport.h"
#include "support/LogCapture.h"
#include "ui/LayoutLoader.h"
#include "ui/TextWidget.h"

#include <pugixml.hpp>

#include <climits>
#include <string>
#include <vector>

using namespace ORX::vesper::ui;
using ORX::Vector;

TEST(XmlValues, ColoursBoolsAndNumbers) {
    EXPECT_EQ(ParseColor("#80FF0000"), 0x80FF0000u);
    EXPECT_EQ(ParseColor("128 255 0 0"), 0x80FF0000u);
    EXPECT_EQ(ParseColor("255 0 0"), 0xFFFFFFFFu) << "three numbers: error and opaque white";
    for (const char* yes : {"1", "true", "True", "yes", "Y"})
        EXPECT_TRUE(ParseBool(yes)) << yes;
    for (const char* no : {"0", "false", "", "no", "on"})
        EXPECT_FALSE(ParseBool(no)) << no;
    EXPECT_EQ(ParseHotSpot("HS_DR"), HS_DR);
    EXPECT_EQ(ParseHotSpot("bogus"), HS_MID);
    EXPECT_EQ(ParseHotSpot(""), HS_MID);
}

// Layouts, fonts, the configuration, levels and profiles all read integers by this rule.
TEST(XmlValues, IntegerRule) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"0x1F", 31},
                          {"0X1f", 31},
                          {" 12", 12},
                          {"\t 7", 7},
                          {"-3", -3},
                          {"+5", 5},
                          {"12abc", 12},
                          {"abc", 0},
                          {"", 0},
                          {"-0x10", -16},
                          {"0", 0},
                          {"42", 42},
                          {"010", 10},
                          {"99999999999", INT_MAX},
                          {"-2147483648", INT_MIN},
                          {"-99999999999", INT_MIN},
                          {"-9223372036854775808", INT_MIN},
                          {"-0x8000000000000000", INT_MIN},
                          {"18446744073709551616", INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(WidgetTest, ScaleAngleAndAttributesFromLayout) {
    CBaseWidget* root = Load(R"(<screen>
        <object type="container" name="both" scale="2" sx="3"/>
        <object type="container" name="sx" sx="3"/>
        <object type="container" name="a370" angle="370"/>
        <object type="container" name="aneg" angle="-30"/>
        <object type="container" name="a730" angle="730" tag="0x10" hide="true" touch="yes"/>
    </screen>)");
    EXPECT_EQ(root->GetChildByName("both", false)->GetScale(), Vector(2, 2, 2));
    EXPECT_EQ(root->GetChildByName("sx", false)->GetScale(), Vector(3, 1, 1));
    EXPECT_FLOAT_EQ(root->GetChildByName("a370", false)->GetRotation(), 10.0f);
    EXPECT_FLOAT_EQ(root->GetChildByName("aneg", false)->GetRotation(), 330.0f);
    CBaseWidget* twice = root->GetChildByName("a730", false);
    EXPECT_FLOAT_EQ(twice->GetRotation(), 370.0f) << "folded once only";
    EXPECT_EQ(twice->GetTag(), 16);
    EXPECT_FALSE(twice->IsVisible());
    EXPECT_TRUE(twice->IsCatchTouch());
}

TEST_F(WidgetTest, UnknownTypeIsSkippedWithItsChildren) {
    CBaseWidget* root = Load(R"(<screen>
        <object type="hologram" name="odd"><object type="container" name="inner"/></object>
        <object type="container" name="fine"/>
    </screen>)");
    EXPECT_EQ(root->GetChildByName("odd", true), nullptr);
    EXPECT_EQ(root->GetChildByName("inner", true), nullptr);
    EXPECT_NE(root->GetChildByName("fine", true), nullptr);
}

TEST_F(WidgetTest, TemplateComesFirstAndElementOverrides) {
    folder.Write("xml/templates/panel.xml",
                 R"(<t width="50" height="20" tag="7"><object type="container" name="from_template"/></t>)");
    CBaseWidget* root =
        Load(R"(<screen><object type="container" name="p" template="xml/templates/panel.xml" width="80"/></screen>)");
    CBaseWidget* panel = root->GetChildByName("p", false);
    EXPECT_FLOAT_EQ(panel->GetSize().x, 80.0f);
    EXPECT_EQ(panel->GetTag(), 7);
    EXPECT_NE(panel->GetChildByName("from_template", false), nullptr);
}

// Each of these once recursed until the stack overflowed.
TEST_F(WidgetTest, TemplateLoopsAndDeepNestingAreCutOff) {
    folder.Write("xml/templates/self.xml", R"(<t template="xml/templates/self.xml" tag="1"/>)");
    folder.Write("xml/templates/a.xml", R"(<t><object type="container" name="b" template="xml/templates/b.xml"/></t>)");
    folder.Write("xml/templates/b.xml", R"(<t><object type="container" name="a" template="xml/templates/a.xml"/></t>)");
    CBaseWidget* root = Load(R"(<screen>
        <object type="container" name="self" template="xml/templates/self.xml"/>
        <object type="container" name="cycle" template="xml/templates/a.xml"/></screen>)");
    EXPECT_EQ(root->GetChildByName("self", false)->GetTag(), 1);
    EXPECT_NE(root->GetChildByName("cycle", false)->GetChildByName("b", false), nullptr);

    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<object type=\"container\" name=\"n";
        deep += std::to_string(i);
        deep += "\">";
    }
    for (int i = 0; i < 100000; ++i)
        deep += "</object>";
    CBaseWidget* nested = Load("<screen>" + deep + "</screen>");
    auto name = [](int level) { return std::string("n").append(std::to_string(level)); };
    EXPECT_NE(nested->GetChildByName(name(kMaxLayoutDepth - 2), true), nullptr) << "nesting up to the limit loads";
    EXPECT_EQ(nested->GetChildByName(name(kMaxLayoutDepth), true), nullptr);
}

// Out-of-range sizes were converted to int undefined; they are reported and the limit is used.
TEST_F(WidgetTest, TextSizesOutOfRangeAreKeptWithinTheLimit) {
    ORX::vesper::ui::RegisterWidgetKinds();
    CBaseWidget* root = Load(R"(<screen>
        <object type="text" name="huge" text="a b" space_size="1e30" line_height="-1e30"/>
        <object type="text" name="odd" text="a b" space_size="nan" line_height="12.7"/></screen>)");
    auto* huge = dynamic_cast<ORX::vesper::ui::CTextWidget*>(root->GetChildByName("huge", false));
    auto* odd = dynamic_cast<ORX::vesper::ui::CTextWidget*>(root->GetChildByName("odd", false));
    ASSERT_TRUE(huge && odd);
    EXPECT_EQ(huge->Metrics().spaceAdvance, 16384);
    EXPECT_EQ(huge->Metrics().lineHeight, -16384);
    EXPECT_EQ(odd->Metrics().spaceAdvance, 0);
    EXPECT_EQ(odd->Metrics().lineHeight, 12);
}

struct AnchorCase {
    const char* parentHotSpot;
    const char* childAnchor;
    float x, y;
};

class Anchoring : public WidgetTest, public testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, PositionsChildFromParentPivot) {
    const AnchorCase& c = GetParam();
    CBaseWidget* root =
        Load(std::string(R"(<screen><object type="container" name="parent" width="200" height="100" hot_spot=")") +
             c.parentHotSpot + R"("><object type="container" name="child" x="10" y="10" anchor=")" + c.childAnchor +
             R"("/></object></screen>)");
    const Vector p = root->GetChildByName("child", true)->GetEffectivePosition();
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, Anchoring,
                         testing::Values(AnchorCase{"HS_MID", "HS_UL", -90, -40}, AnchorCase{"HS_UL", "HS_UL", 10, 10},
                                         AnchorCase{"HS_MID", "HS_MID", 10, 10}, AnchorCase{"HS_MID", "HS_DR", 110, 60},
                                         AnchorCase{"HS_DR", "HS_MU", -90, -90}));

TEST_F(WidgetTest, SizelessParentAnchorsAgainstDesignSize) {
    CBaseWidget* root = Load(R"(<screen><object type="container" name="c" anchor="HS_UL" x="5"/></screen>)");
    // The sizeless parent's pivot is its origin, so the design-size shift cancels the anchor offset.
    EXPECT_EQ(root->GetChildByName("c", false)->GetEffectivePosition(), Vector(5, 0));
}

TEST_F(WidgetTest, LayersSortStablyAndReSortOnChange) {
    CBaseWidget* root = Make();
    CBaseWidget* a = Make();
    CBaseWidget* b = Make();
    CBaseWidget* c = Make();
    c->SetLayer(-1);
    root->AddChild(a);
    root->AddChild(b);
    root->AddChild(c);
    EXPECT_EQ(root->GetChildren(), (std::vector<CBaseWidget*>{c, a, b}));
    a->SetLayer(0); // same layer again keeps a before b
    EXPECT_EQ(root->GetChildren(), (std::vector<CBaseWidget*>{c, a, b}));
    c->SetLayer(5);
    EXPECT_EQ(root->GetChildren(), (std::vector<CBaseWidget*>{a, b, c}));
    a->BringToFront();
    EXPECT_EQ(root->GetChildren(), (std::vector<CBaseWidget*>{b, c, a}));
    EXPECT_EQ(a->GetOrderIndex(), 2);
}

TEST_F(WidgetTest, OpacityCascadesDownTheTree) {
    CBaseWidget* parent = Make();
    CBaseWidget* child = Make();
    CBaseWidget* grandchild = Make();
    parent->AddChild(child);
    child->AddChild(grandchild);
    grandchild->SetColor(0x80FFFFFF);
    parent->SetColor(0x80FFFFFF);
    EXPECT_EQ(child->GetAlpha(), 128);
    EXPECT_EQ(grandchild->GetAlpha(), 64);
    parent->SetCascadeColorChange(true);
    parent->SetColor(0xFF808080);
    EXPECT_EQ(child->GetColor(), 0xFF808080u);
    child->RemoveChild(grandchild);
    EXPECT_EQ(grandchild->GetColor(), 0x80FFFFFFu) << "detached: its own colour again";
}

TEST_F(WidgetTest, AddChildMisuseChangesNothing) {
    CBaseWidget* a = Make();
    CBaseWidget* b = Make();
    CBaseWidget* c = Make();
    a->AddChild(nullptr);
    a->AddChild(a);
    a->AddChild(c);
    b->AddChild(c);
    EXPECT_EQ(c->GetParent(), a);
    EXPECT_TRUE(b->GetChildren().empty());
    c->MoveToParent(b, false);
    EXPECT_EQ(c->GetParent(), b);
    EXPECT_TRUE(a->GetChildren().empty());

    // No loops: a widget never goes under its own descendant, and a refused move leaves it
    // where it was.
    b->AddChild(a); // b > a, b > c
    CBaseWidget* d = Make();
    a->AddChild(d); // b > a > d
    d->AddChild(b);
    EXPECT_EQ(b->GetParent(), nullptr);
    a->MoveToParent(d, true);
    EXPECT_EQ(a->GetParent(), b);
    EXPECT_EQ(d->GetParent(), a);
    EXPECT_TRUE(d->HasAncestor(b));
    EXPECT_FALSE(b->HasAncestor(d));
}

namespace {

// Objects prefix0 > prefix1 > ... nested `count` deep; the innermost uses `templ` if given.
std::string ObjectChain(const std::string& prefix, int count, const std::string& templ = "") {
    std::string chain;
    for (int i = 0; i < count; ++i) {
        chain += "<object type=\"container\" name=\"" + prefix + std::to_string(i) + "\"";
        if (i == count - 1 && !templ.empty())
            chain += " template=\"" + templ + "\"";
        chain += ">";
    }
    for (int i = 0; i < count; ++i)
        chain += "</object>";
    return chain;
}

// Writes down, per widget, what its hooks see when the reader calls them.
std::vector<std::string> g_journal;

struct CProbe : CBaseWidget {
    void Note(const char* hook) {
        g_journal.push_back(GetName() + " " + hook + " width=" + std::to_string(int(GetSize().x)) +
                            " tag=" + std::to_string(GetTag()) + " children=" + std::to_string(GetChildren().size()) +
                            (GetParent() ? " parented" : ""));
    }
    void ParseAttributes(const pugi::xml_node&) override { Note("attributes"); }
    void OnLoaded() override { Note("loaded"); }
};

} // namespace

// A template is read as a whole (its attributes, children and OnLoaded) before the element's own
// attributes; a kind's attributes come after the common ones and before its children, and each
// child is in its parent before it reads itself.
TEST_F(WidgetTest, ReadingOrderOfTemplateAttributesAndChildren) {
    CWidgetFactory::Instance().Register<CProbe>("probe");
    folder.Write("xml/templates/probe.xml", R"(<t tag="3"><object type="probe" name="from_template"/></t>)");
    g_journal.clear();
    Load(R"(<screen><object type="probe" name="outer" width="10" template="xml/templates/probe.xml">
        <object type="probe" name="inner" width="4"/></object></screen>)");
    EXPECT_EQ(g_journal, (std::vector<std::string>{
                             " attributes width=0 tag=3 children=0 parented",
                             "from_template attributes width=0 tag=-1 children=0 parented",
                             "from_template loaded width=0 tag=-1 children=0 parented",
                             " loaded width=0 tag=3 children=1 parented",
                             "outer attributes width=10 tag=3 children=1 parented",
                             "inner attributes width=4 tag=-1 children=0 parented",
                             "inner loaded width=4 tag=-1 children=0 parented",
                             "outer loaded width=10 tag=3 children=2 parented",
                         }));
}

// A layout that cannot be read is reported by the resources and changes nothing in the widget
// it was meant for; a missing template leaves its object reading its own attributes.
TEST_F(WidgetTest, UnreadableLayoutLeavesTheWidgetAsItWas) {
    struct Case {
        const char* what;
        const char* text; // null: no file at all
        const char* error;
    };
    const Case cases[] = {{"missing", nullptr, "No such file - xml/screens/missing.xml"},
                          {"empty", "",
                           "Cannot read xml/screens/empty.xml: not well-formed XML (No document element "
                           "found at line 1, column 1)"},
                          {"not_xml", "<screen",
                           "Cannot read xml/screens/not_xml.xml: not well-formed XML (Error "
                           "parsing start element tag at line 1, column 7)"}};
    for (const Case& c : cases) {
        const std::string name = std::string("xml/screens/") + c.what + ".xml";
        if (c.text)
            folder.Write(name, c.text);
        CBaseWidget* widget = Make();
        widget->SetName("kept");
        widget->SetSize(10, 20);
        ORX::test::CLogCapture capture;
        EXPECT_FALSE(LoadLayoutFile(*widget, name)) << c.what;
        EXPECT_EQ(widget->GetName(), "kept") << c.what;
        EXPECT_EQ(widget->GetSize(), Vector(10, 20)) << c.what;
        EXPECT_TRUE(widget->GetChildren().empty()) << c.what;
        EXPECT_EQ(capture.Text(), "ERROR: " + std::string(c.error) + "\n") << c.what;
    }

    CBaseWidget* root = Load(
        R"(<screen><object type="container" name="p" template="xml/templates/nowhere.xml" width="30" tag="2"/></screen>)");
    CBaseWidget* panel = root->GetChildByName("p", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetSize().x, 30.0f);
    EXPECT_EQ(panel->GetTag(), 2);
}

// What the reader skips it reports, naming the files; a template used again beside itself,
// not inside, is no loop.
TEST_F(WidgetTest, SkippedPartsAreReportedWithTheFiles) {
    folder.Write("xml/templates/self.xml", R"(<t template="xml/templates/self.xml"/>)");
    folder.Write("xml/templates/a.xml", R"(<t><object type="container" template="xml/templates/b.xml"/></t>)");
    folder.Write("xml/templates/b.xml", R"(<t><object type="container" template="xml/templates/a.xml"/></t>)");
    folder.Write("xml/templates/leaf.xml", R"(<t width="5"/>)");
    struct Case {
        const char* what;
        std::string screen;
        const char* message; // empty: nothing reported
    };
    const Case cases[] = {
        {"self", R"(<s><object type="container" template="xml/templates/self.xml"/></s>)",
         "ERROR: Layout template loop: xml/screens/self.xml -> xml/templates/self.xml -> xml/templates/self.xml; "
         "the repeated template is skipped.\n"},
        {"cycle", R"(<s><object type="container" template="xml/templates/a.xml"/></s>)",
         "ERROR: Layout template loop: xml/screens/cycle.xml -> xml/templates/a.xml -> xml/templates/b.xml -> "
         "xml/templates/a.xml; the repeated template is skipped.\n"},
        {"unknown", R"(<s><object type="hologram"/></s>)",
         "ERROR: Unknown widget type \"hologram\" in a layout; the element and its children are skipped.\n"},
        {"deep", "<s>" + ObjectChain("n", kMaxLayoutDepth + 5) + "</s>",
         "ERROR: xml/screens/deep.xml: objects nest deeper than 64 levels (templates included); the deeper ones are "
         "skipped.\n"},
        {"siblings",
         R"(<s><object type="container" template="xml/templates/leaf.xml"/>
            <object type="container" template="xml/templates/leaf.xml"/></s>)",
         ""},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("xml/screens/") + c.what + ".xml";
        folder.Write(name, c.screen);
        CBaseWidget* root = Make();
        ORX::test::CLogCapture capture;
        EXPECT_TRUE(LoadLayoutFile(*root, name)) << c.what;
        EXPECT_EQ(capture.Text(), c.message) << c.what;
    }
}

// The template's root is a level of its own, so a chain that runs on through a template keeps
// one object fewer, and the cut is reported in the template, where it happens.
TEST_F(WidgetTest, TemplatesCountTowardsTheDepthLimit) {
    constexpr int kOuter = 30;
    folder.Write("xml/templates/deep.xml", "<t>" + ObjectChain("d", 100) + "</t>");
    ORX::test::CLogCapture capture;
    CBaseWidget* root = Load("<screen>" + ObjectChain("m", kOuter, "xml/templates/deep.xml") + "</screen>");
    // Without a template, kMaxLayoutDepth - 1 objects (n0 to n62 above).
    const int lastInner = kMaxLayoutDepth - 2 - kOuter - 1;
    EXPECT_NE(root->GetChildByName("m" + std::to_string(kOuter - 1), true), nullptr);
    EXPECT_NE(root->GetChildByName("d" + std::to_string(lastInner), true), nullptr);
    EXPECT_EQ(root->GetChildByName("d" + std::to_string(lastInner + 1), true), nullptr);
    EXPECT_NE(capture.Text().find("ERROR: xml/templates/deep.xml: objects nest deeper than"), std::string::npos)
        << capture.Text();
}

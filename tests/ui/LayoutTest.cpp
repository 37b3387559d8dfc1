#include "core/XmlValues.h"

#include "WidgetTestSupport.h"
#include "ui/LayoutLoader.h"
#include "ui/TextWidget.h"

#include <climits>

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
    EXPECT_NE(nested->GetChildByName(name(kMaxLayoutDepth - 2), true), nullptr)
        << "nesting up to the limit loads";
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

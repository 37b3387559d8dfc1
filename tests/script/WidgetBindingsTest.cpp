#include "ScriptTestSupport.h"

#include "ui/ScenesManager.h"
#include "script/ScriptRunner.h"
#include "application/Scripting.h"

#include <cmath>

using ORX::Vector;
using WidgetBindingsTest = ScriptTest;

TEST_F(WidgetBindingsTest, TransformColourAndVisibilityReachTheWidget) {
    auto* widget = Make();
    Expose("w", widget);
    ASSERT_TRUE(Run(R"(
        w:SetPositionF(10, 20, 0)
        w:SetPositionX(15)
        w:SetScaleF(2, 3)
        w:SetScaleY(4)
        w:SetRotation(90)
        w:SetSize(100, 50)
        w:SetVisible(false)
        local c = Color(); c:SetColor(255, 10, 20, 30)
        w:SetColor(c, true)
        w:SetOpacity(128)
        w:SetTag(7)
        w:SetName("hero")
        pos = w:GetPosition()
        alpha = w:GetColor():GetA()
    )"));
    EXPECT_EQ(widget->GetPosition(), Vector(15, 20, 0));
    EXPECT_EQ(widget->GetScale(), Vector(2, 4, 1));
    EXPECT_FLOAT_EQ(widget->GetRotation(), 90.0f);
    EXPECT_EQ(widget->GetSize(), Vector(100, 50, 0));
    EXPECT_FALSE(widget->IsVisible());
    EXPECT_EQ(widget->GetColor() & 0x00FFFFFFu, 0x000A141Eu);
    EXPECT_EQ(widget->GetAlpha(), 128);
    EXPECT_EQ(Number("alpha"), 128);
    EXPECT_EQ(widget->GetTag(), 7);
    EXPECT_EQ(widget->GetName(), "hero");
    EXPECT_TRUE(Run("assert(pos.x == 15 and pos.y == 20)"));
}

TEST_F(WidgetBindingsTest, ChildrenAndLookups) {
    auto* parent = Make();
    Expose("parent", parent);
    ASSERT_TRUE(Run(R"(
        local a = CBaseWidget(); a:SetTag(1); a:SetName("a")
        local b = CBaseWidget(); b:SetTag(2); b:SetName("b")
        parent:AddChild(a)
        a:AddChild(b)
        assert(parent:GetChildByTag(2, false) == nil)
        assert(parent:GetChildByTag(2, true) == b)
        assert(parent:GetChildByName("b", true):GetParent() == a)
        assert(parent:GetChildByName("missing", true) == nil)
        assert(#parent:GetChildren() == 1)
        b:MoveToParent(parent, true)
        assert(b:GetParent() == parent)
    )"));
    parent->Update(0.0f); // adds made during an update land here
    EXPECT_EQ(parent->GetChildByName("b", false)->GetTag(), 2);
}

// Misuse is a script error: printed once on the error console and swallowed, and the
// environment keeps working afterwards.
TEST_F(WidgetBindingsTest, ScriptErrorsArePrintedAndSwallowed) {
    Expose("w", Make());
    const char* chunks[] = {
        "w:SetTag('seven')",     // wrong argument type
        "w.SetTag(Vector(), 1)", // wrong self type
        "local nothing; nothing:SetTag(1)",
        "local v = Vector(); v.w = 1", // no such field
        "w:AddChild(w)",
        "error('boom')",
        "this is not lua",
        "Color(-1)",
    };
    for (const char* chunk : chunks) {
        std::string printed;
        EXPECT_FALSE(Run(chunk, &printed)) << chunk;
        EXPECT_EQ(CountErrorLines(printed), 1) << chunk << "\n" << printed;
    }
    EXPECT_TRUE(Run("w:SetTag(3); assert(w:GetTag() == 3)"));
}

TEST_F(WidgetBindingsTest, DeletedWidgetReportsAnErrorInsteadOfCrashing) {
    auto* parent = Make();
    auto* child = Make();
    parent->AddChild(child);
    Expose("child", child);
    Expose("parent", parent);
    child->Destroy();
    parent->Update(0.0f);
    ORX::vesper::ui::CWidgetCollector::Instance().Collect(); // the memory is gone now

    const char* chunks[] = {"child:SetTag(1)", "child:GetPosition()", "parent:AddChild(child)", "child:Destroy()"};
    for (const char* chunk : chunks) {
        std::string printed;
        EXPECT_FALSE(Run(chunk, &printed)) << chunk;
        EXPECT_NE(printed.find("the widget was deleted"), std::string::npos) << printed;
    }
    EXPECT_TRUE(Run("assert(not child:IsLive() and parent:IsLive()); assert(child ~= parent)"));
}

TEST_F(WidgetBindingsTest, SceneIsPublishedOnEverySceneChange) {
    ORX::vesper::managers::CScenesManager scenes(app);
    ORX::vesper::managers::CScenesManager::MakeCurrent(&scenes);
    scenes.CreateOverlay();
    ORX::script::StartScripting(app);
    auto* first = Make();
    auto* second = Make();
    Expose("first", first);
    Expose("second", second);
    scenes.SetScene(first);
    EXPECT_TRUE(Run("assert(g_Scene == first)"));
    scenes.SetScene(second);
    EXPECT_TRUE(Run("assert(g_Scene == second)"));
    ORX::vesper::managers::CScenesManager::MakeCurrent(nullptr);
}

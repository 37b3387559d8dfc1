#include "WidgetKindsTest.h"

#include "platform/VirtualKeys.h"
#include "ui/ButtonWidget.h"
#include "ui/FocusNavigator.h"

#include <map>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;

// A level page: two rows of five buttons, the page arrow right of them, the close button in the
// upper right corner and a page dot below.
class FocusNavigatorTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        WriteFaces("ui/b", {"normal.png", "over.png", "clicked.png", "disabled.png"}, 100, 100);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 5; ++column)
                Button("level_" + std::to_string(row * 5 + column + 1), 130.0f * float(column), 140.0f * float(row));
        Button("next", 700.0f, 70.0f);
        Button("close", 730.0f, -200.0f);
        Button("dot", 260.0f, 330.0f);
        navigator.KeyDown(root, VK_TAB, false); // the ring starts on the first button
    }
    void Button(const std::string& name, float x, float y) {
        auto* button = Add<CButtonWidget>(Vector(x, y));
        button->SetTextureFolder("ui/b");
        button->SetName(name);
    }
    std::string Press(int key) {
        navigator.KeyDown(root, key, false);
        navigator.KeyUp(key);
        CBaseWidget* focused = navigator.Focused(root);
        return focused ? focused->GetName() : "";
    }
    void FocusOn(const std::string& name) {
        for (int i = 0; i < 20 && Name() != name; ++i)
            Press(VK_TAB);
        ASSERT_EQ(Name(), name);
    }
    std::string Name() {
        CBaseWidget* focused = navigator.Focused(root);
        return focused ? focused->GetName() : "";
    }

    CFocusNavigator navigator;
};

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestWidgetThatWayOrStay) {
    struct Case {
        const char* from;
        int key;
        const char* to;
    };
    const Case cases[] = {
        {"level_5", VK_LEFT, "level_4"}, {"level_1", VK_LEFT, "level_1"}, {"level_1", VK_DOWN, "level_6"},
        {"level_8", VK_UP, "level_3"},   {"level_5", VK_RIGHT, "next"},   {"level_10", VK_RIGHT, "next"},
        {"next", VK_RIGHT, "next"},      {"next", VK_DOWN, "next"},       {"next", VK_LEFT, "level_5"},
        {"close", VK_DOWN, "next"},      {"level_8", VK_DOWN, "dot"},     {"dot", VK_UP, "level_8"},
    };
    for (const Case& c : cases) {
        FocusOn(c.from);
        EXPECT_EQ(Press(c.key), c.to) << "from " << c.from << " key " << c.key;
    }
}

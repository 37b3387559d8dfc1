// A window with one widget of every kind, for driving with real X input under Xvfb.
// Prints "AT <name> <x> <y>" (window pixels of each target), then "READY", then one line per
// callback it sees. Quits on Escape.

#include "application/GameApplication.h"
#include "core/Utf.h"
#include "platform/OperatingSystem.h"
#include "resources/Image.h"
#include "ui/AreaWidget.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/CursorWidget.h"
#include "ui/ImageWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/ListViewWidget.h"
#include "ui/SliderWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace ORX::vesper::ui;

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Png(const std::string& root, const std::string& name, int w, int h, std::uint32_t argb) {
    ORX::CImage image;
    image.Allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            p[0] = border ? 255 : std::uint8_t(argb);
            p[1] = border ? 255 : std::uint8_t(argb >> 8);
            p[2] = border ? 255 : std::uint8_t(argb >> 16);
            p[3] = std::uint8_t(argb >> 24);
        }
    const std::filesystem::path path = std::filesystem::path(root) / name;
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    if (!ORX::WritePng(path.string(), image, error))
        Say("cannot write " + path.string() + ": " + error);
}

std::string MakeResources() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orx-widget-lab-XXXXXX").string();
    const std::string root = std::string(mkdtemp(pattern.data())) + "/";
    std::filesystem::create_directories(root + "xml/screens");
    std::ofstream(root + "xml/config.xml")
        << R"(<elements><element id="product_name" type="string" value="Widget Lab"/></elements>)";
    Png(root, "lab/picture.png", 64, 64, 0xFF3366CC);
    Png(root, "lab/button/normal.png", 120, 50, 0xFF606060);
    Png(root, "lab/button/over.png", 120, 50, 0xFF909090);
    Png(root, "lab/button/clicked.png", 120, 50, 0xFF303030);
    Png(root, "lab/check/normal.png", 40, 40, 0xFF603030);
    Png(root, "lab/check/over.png", 40, 40, 0xFF905050);
    Png(root, "lab/check/clicked.png", 40, 40, 0xFF30A030);
    Png(root, "lab/check/clicked_over.png", 40, 40, 0xFF50D050);
    Png(root, "lab/slider/base.png", 300, 20, 0xFF404040);
    Png(root, "lab/slider/fill.png", 300, 20, 0xFFC0A020);
    Png(root, "lab/slider/knob/normal.png", 20, 30, 0xFFE0E0E0);
    Png(root, "lab/slider/knob/over.png", 20, 30, 0xFFFFFFFF);
    Png(root, "lab/slider/knob/clicked.png", 20, 30, 0xFFA0A0A0);
    Png(root, "lab/field.png", 200, 40, 0xFF202040);
    Png(root, "lab/item/normal.png", 200, 40, 0xFF206060);
    Png(root, "lab/item/over.png", 200, 40, 0xFF309090);
    Png(root, "lab/item/clicked.png", 200, 40, 0xFF103030);
    Png(root, "lab/cursor.png", 12, 12, 0xFFFFFF00);
    std::ofstream(root + "xml/screens/lab.xml") << R"(<screen>
  <object type="image" tag="10" texture="lab/picture.png" x="-400" y="-300"/>
  <object type="button" tag="1" texture="lab/button" x="-300" y="-150"/>
  <object type="checkbox" tag="2" texture="lab/check" x="-100" y="-150"/>
  <object type="slider" tag="3" base="lab/slider/base.png" fill="lab/slider/fill.png" button="lab/slider/knob" x="150" y="-150"/>
  <object type="image" texture="lab/field.png" x="-200" y="50"/>
  <object type="input_text" tag="5" x="-200" y="50" width="200" height="40" max_symbols="8"/>
  <object type="list" tag="4" x="250" y="100" width="200" height="150"/>
  <object type="area" tag="6" area_type="circle" radius="40" x="-400" y="250" debug="1"/>
</screen>)";
    return root;
}

} // namespace

int main() {
    auto app = std::make_unique<ORX::CGameApplication>(ORX::CreateOperatingSystem());
    ORX::SetCurrentApplication(app.get());
    app->windowedSize = ORX::Vector(1366.0f, 768.0f);
    const std::string resources = MakeResources();
    app->Screen().resourceRoot = resources;
    app->Init();
    RegisterWidgetKinds();
    SetUiSoundPlayer([](const std::string& name) { Say("sound " + name); });

    CBaseWidget* root = nullptr;
    CCursorWidget* cursor = nullptr;
    bool ready = false;

    // Window pixels of a design point, the inverse of the screen fit.
    auto pixel = [&](const ORX::Vector& design) {
        const ORX::CScreen& s = app->Screen();
        const float x = design.x * s.scaledBaseX / app->currentTargetSize.x + s.scaledBaseX / 2.0f - s.offsetX;
        const float y = design.y * s.scaledBaseY / app->currentTargetSize.y + s.scaledBaseY / 2.0f - s.offsetY;
        return std::to_string(int(x)) + " " + std::to_string(int(y));
    };
    auto at = [&](const std::string& name, CBaseWidget* widget, float dx = 0.0f) {
        const STransform world = widget->GetWorldTransform();
        const ORX::Vector centre(world.position.x - widget->GetPivot().x + widget->GetSize().x / 2.0f + dx,
                                 world.position.y - widget->GetPivot().y + widget->GetSize().y / 2.0f);
        Say("AT " + name + " " + pixel(centre));
    };

    app->OnInit = [&] {
        root = CreateWidgetOf<CBaseWidget>();
        root->SetCatchTouch(true);
        root->SetSize(1024.0f, 768.0f);
        root->LoadFromFile("xml/screens/lab.xml");
        root->SetSize(1024.0f, 768.0f);

        auto* button = root->GetChildByTagAs<CButtonWidget>(1);
        button->SetClickCallback([](CBaseWidget*, CButtonWidget_EventType type) {
            Say(type == BE_CLICK ? "button click" : "button disabled click");
        });
        auto* box = root->GetChildByTagAs<CCheckboxWidget>(2);
        box->SetToggleCallback([](CBaseWidget*, CCheckboxWidget_EventType type) {
            Say(type == CE_CHECKED ? "checkbox checked" : "checkbox unchecked");
        });
        auto* slider = root->GetChildByTagAs<CSliderWidget>(3);
        slider->SetSliderCallback([](CSliderWidget*, CSliderWidget_EventType type, float value) {
            char text[64];
            std::snprintf(text, sizeof text, "slider %s %.2f", type == SE_CHANGED ? "changed" : "released", value);
            Say(text);
        });
        auto* input = root->GetChildByTagAs<CInputTextWidget>(5);
        input->SetCallback([](CInputTextWidget_EventType type, CInputTextWidget* field) {
            if (type == IE_CHANGED)
                Say("input changed " + ORX::Utf16ToUtf8(field->GetText()));
            else
                Say(type == IE_FOCUS_GAINED ? "input focused" : "input unfocused");
        });
        auto* list = root->GetChildByTagAs<CListViewWidget>(4);
        for (int i = 0; i < 6; ++i) {
            auto* item = CreateWidgetOf<CButtonWidget>();
            item->SetTextureFolder("lab/item");
            item->SetAnchor(HS_UL);
            item->SetHotSpot(HS_UL);
            item->SetPosition(ORX::Vector(0.0f, float(i) * 40.0f));
            item->SetClickCallback(
                [i](CBaseWidget*, CButtonWidget_EventType) { Say("list item " + std::to_string(i)); });
            list->GetContent()->AddChild(item);
        }
        list->GetContent()->SetSize(200.0f, 240.0f);
        auto* area = root->GetChildByTagAs<CAreaWidget>(6);
        area->SetEventHandler([](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
            if (type == ET_MOUSE_DOWN)
                Say("area down");
            return RC_PASS;
        });
        cursor = CreateWidgetOf<CCursorWidget>();
        cursor->SetPicture("lab/cursor.png");

        at("button", button);
        at("checkbox", box);
        at("knob", slider->GetKnob());
        at("slider_three_quarters", slider, slider->GetSize().x * 0.25f);
        at("input", input);
        at("list", list);
        at("area", area);
    };
    app->OnUpdate = [&] {
        if (root) {
            root->Update(float(app->FrameDelta()));
            root->Sweep();
        }
    };
    app->OnDraw = [&](ORX::CRenderState& state) {
        if (!root)
            return;
        root->Draw(state);
        cursor->SetPosition(app->Input().mousePosition);
        cursor->Draw(state);
    };
    app->OnPostDraw = [&] {
        if (!ready && root) {
            ready = true;
            Say("READY");
        }
    };
    app->OnMouseMove = [&] {
        if (root)
            root->MouseMove(app->Input().mousePosition);
    };
    app->OnMouseDown = [&](int button) {
        if (root)
            root->MouseDown(app->Input().mousePosition, button);
    };
    float listOffset = 0.0f;
    app->OnMouseUp = [&](int button) {
        if (!root)
            return;
        root->MouseUp(app->Input().mousePosition, button);
        auto* list = root->GetChildByTagAs<CListViewWidget>(4);
        if (list->GetContentOffset() != listOffset) {
            listOffset = list->GetContentOffset();
            Say("list offset " + std::to_string(int(listOffset)));
        }
    };
    app->OnKeyDown = [&](int key) {
        if (root)
            root->KeyDown(key);
    };
    app->OnKeyUp = [&](int key) {
        if (key == 27) {
            Say("quit");
            app->Quit();
        } else if (root) {
            root->KeyUp(key);
        }
    };
    app->Run();
    std::error_code ec;
    std::filesystem::remove_all(resources, ec);
    return 0;
}

#pragma once

#include "platform/headless/HeadlessRenderDevice.h"
#include "resources/Image.h"
#include "ui/WidgetKinds.h"
#include "ui/WidgetTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

// Widget kinds over a temp resource folder, with a headless renderer, a recorded sound
// player and a clock the test moves by hand.
class WidgetKindsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        headless = UseHeadlessRenderer();
        ORX::vesper::ui::SetUiSoundPlayer([this](const std::string& name) { sounds.push_back(name); });
        ORX::vesper::ui::SetWidgetClock([this] { return now; });
        root = Make();
        root->SetSize(1024.0f, 768.0f);
        root->SetCatchTouch(true);
    }
    void TearDown() override {
        ORX::vesper::ui::SetUiSoundPlayer(nullptr);
        ORX::vesper::ui::SetWidgetClock(nullptr);
        root->Destroy();
        WidgetTest::TearDown();
    }

    // A w x h PNG; pixels left of `opaqueColumns` are opaque, the rest transparent.
    void WritePng(const std::string& relative, int w, int h, int opaqueColumns = -1) {
        ORX::CImage image;
        image.Allocate(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = image.Row(y) + x * 4;
                p[0] = p[1] = p[2] = 200;
                p[3] = (opaqueColumns < 0 || x < opaqueColumns) ? 255 : 0;
            }
        const std::filesystem::path full = folder.Path() / relative;
        std::filesystem::create_directories(full.parent_path());
        std::string error;
        ASSERT_TRUE(ORX::WritePng(full.string(), image, error)) << error;
    }

    // Face files of a button or checkbox folder, all w x h.
    void WriteFaces(const std::string& folderName, const std::vector<std::string>& faces, int w, int h) {
        for (const std::string& face : faces)
            WritePng(folderName + "/" + face, w, h);
    }

    template <typename T>
    T* Add(const ORX::Vector& position = ORX::Vector()) {
        T* widget = Make<T>();
        root->AddChild(widget);
        widget->SetPosition(position);
        return widget;
    }

    // Input as the scene manager passes it to the root.
    void Move(float x, float y) { root->MouseMove(ORX::Vector(x, y)); }
    void Down(float x, float y, int button = 0) { root->MouseDown(ORX::Vector(x, y), button); }
    void Up(float x, float y, int button = 0) { root->MouseUp(ORX::Vector(x, y), button); }
    void Click(float x, float y) {
        Move(x, y);
        Down(x, y);
        Up(x, y);
    }

    ORX::CHeadlessRenderDevice* headless = nullptr;
    ORX::vesper::ui::CBaseWidget* root = nullptr;
    std::vector<std::string> sounds;
    double now = 100.0;
};

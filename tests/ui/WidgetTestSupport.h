#pragma once

#include "application/GameApplication.h"
#include "core/SineTable.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

// An application over a temp resource folder, so layouts can be loaded by name.
class WidgetTest : public testing::Test {
protected:
    void SetUp() override {
        ORX::FillSineTable();
        app.Screen().resourceRoot = folder.Str() + "/";
        app.Init();
        ORX::SetCurrentApplication(&app);
    }
    void TearDown() override {
        ORX::vesper::ui::CWidgetCollector::Instance().Collect();
        ORX::SetCurrentApplication(nullptr);
    }

    // Every layout type known, and a headless renderer with a frame open, for tests that draw.
    ORX::CHeadlessRenderDevice* UseHeadlessRenderer() {
        ORX::vesper::ui::RegisterWidgetKinds();
        auto device = std::make_unique<ORX::CHeadlessRenderDevice>();
        ORX::CHeadlessRenderDevice* raw = device.get();
        app.Render().Init(std::move(device));
        app.Render().BeginFrame();
        return raw;
    }

    template <typename T = ORX::vesper::ui::CBaseWidget>
    T* Make() {
        return ORX::vesper::ui::CreateWidgetOf<T>();
    }

    // Loads a layout text into a fresh container.
    ORX::vesper::ui::CBaseWidget* Load(const std::string& xml) {
        static int counter = 0;
        const std::string name = "xml/screens/test" + std::to_string(counter++) + ".xml";
        folder.Write(name, xml);
        auto* root = Make();
        root->LoadFromFile(name);
        return root;
    }

    TempFolder folder;
    ORX::CGameApplication app;
};

#pragma once

#include "application/GameApplication.h"
#include "core/Log.h"
#include "core/SineTable.h"
#include "script/ScriptEnvironment.h"
#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"

#include "support/TempFolder.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <string>

// A headless application over a temp resource folder and the process-wide script
// environment, with helpers to hand widgets to scripts and to see what the error console
// printed.
class ScriptTest : public testing::Test {
protected:
    void SetUp() override {
        ORX::FillSineTable();
        ORX::Log().SetConsoleEnabled(false); // the console is left to the script errors under test
        app.Screen().resourceRoot = folder.Str() + "/";
        app.Init();
        ORX::SetCurrentApplication(&app);
        env().Init();
        ASSERT_TRUE(env().IsReady());
    }
    void TearDown() override {
        lua_settop(L(), 0);
        env().PublishScene(nullptr); // no test sees another's scene
        ORX::vesper::ui::CWidgetCollector::Instance().Collect();
        ORX::SetCurrentApplication(nullptr);
        ORX::Log().SetConsoleEnabled(true);
    }

    static ORX::script::CScriptEnvironment& env() { return ORX::script::CScriptEnvironment::Instance(); }
    static lua_State* L() { return env().State(); }

    ORX::vesper::ui::CBaseWidget* Make() { return ORX::vesper::ui::CreateWidgetOf<ORX::vesper::ui::CBaseWidget>(); }
    // Stores a widget in a script global.
    void Expose(const std::string& name, ORX::vesper::ui::CBaseWidget* widget);
    // Runs a chunk, giving what it printed on the console.
    bool Run(const std::string& chunk, std::string* printed = nullptr);
    double Number(const std::string& global);
    // The live widget a script global holds, seen as T; null for anything else.
    template <typename T = ORX::vesper::ui::CBaseWidget>
    T* GlobalWidget(const std::string& global) {
        return dynamic_cast<T*>(LiveGlobalWidget(global));
    }
    ORX::vesper::ui::CBaseWidget* LiveGlobalWidget(const std::string& global);

    TempFolder folder;
    ORX::CGameApplication app;
};

int CountErrorLines(const std::string& printed);

#include "ScriptTestSupport.h"
#include "support/LogCapture.h"

#include "script/LuaBinding.h"

void ScriptTest::Expose(const std::string& name, ORX::vesper::ui::CBaseWidget* widget) {
    ORX::script::PushWidget(L(), widget);
    lua_setglobal(L(), name.c_str());
}

bool ScriptTest::Run(const std::string& chunk, std::string* printed) {
    ORX::test::CLogCapture capture;
    const bool ok = env().RunString(chunk, "test");
    const std::string out = capture.Text();
    if (printed)
        *printed = out;
    else if (!ok)
        ADD_FAILURE() << out;
    return ok;
}

double ScriptTest::Number(const std::string& global) {
    lua_getglobal(L(), global.c_str());
    const double value = lua_tonumber(L(), -1);
    lua_pop(L(), 1);
    return value;
}

ORX::vesper::ui::CBaseWidget* ScriptTest::LiveGlobalWidget(const std::string& global) {
    lua_getglobal(L(), global.c_str());
    const bool live = ORX::script::IsLiveWidget(L(), -1);
    ORX::vesper::ui::CBaseWidget* widget = ORX::script::WidgetPointer(L(), -1);
    lua_pop(L(), 1);
    return live ? widget : nullptr;
}

int CountErrorLines(const std::string& printed) {
    int count = 0;
    for (std::size_t at = printed.find("ERROR: "); at != std::string::npos; at = printed.find("ERROR: ", at + 1))
        ++count;
    return count;
}

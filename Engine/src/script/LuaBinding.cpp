#include "script/LuaBinding.h"

#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"

#include <lua.hpp>

#include <cmath>

namespace ORX::script {
namespace {

struct WidgetBox {
    vesper::ui::CBaseWidget* widget;
};

} // namespace

void PushWidget(lua_State* L, vesper::ui::CBaseWidget* widget) {
    if (!widget) {
        lua_pushnil(L);
        return;
    }
    auto* box = static_cast<WidgetBox*>(lua_newuserdata(L, sizeof(WidgetBox)));
    box->widget = widget;
    luaL_setmetatable(L, kWidgetMeta);
}

vesper::ui::CBaseWidget* CheckWidget(lua_State* L, int index) {
    auto* box = static_cast<WidgetBox*>(luaL_checkudata(L, index, kWidgetMeta));
    // The tree owns widgets; a script may still hold one the collector already deleted.
    if (!vesper::ui::CWidgetCollector::Instance().IsLive(box->widget))
        luaL_error(L, "the widget was deleted");
    return box->widget;
}

vesper::ui::CBaseWidget* WidgetPointer(lua_State* L, int index) {
    auto* box = static_cast<WidgetBox*>(luaL_testudata(L, index, kWidgetMeta));
    return box ? box->widget : nullptr;
}

vesper::ui::CBaseWidget* OptWidget(lua_State* L, int index) {
    return lua_isnoneornil(L, index) ? nullptr : CheckWidget(L, index);
}

void PushVector(lua_State* L, const Vector& value) {
    new (lua_newuserdata(L, sizeof(Vector))) Vector(value);
    luaL_setmetatable(L, kVectorMeta);
}

Vector& CheckVector(lua_State* L, int index) {
    return *static_cast<Vector*>(luaL_checkudata(L, index, kVectorMeta));
}

void PushColor(lua_State* L, Color value) {
    new (lua_newuserdata(L, sizeof(Color))) Color(value);
    luaL_setmetatable(L, kColorMeta);
}

Color& CheckColor(lua_State* L, int index) {
    return *static_cast<Color*>(luaL_checkudata(L, index, kColorMeta));
}

int CheckInt(lua_State* L, int index) {
    const double value = std::nearbyint(luaL_checknumber(L, index)); // default mode: ties to even
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        luaL_argerror(L, index, "number out of integer range");
    return int(value);
}

float CheckFloat(lua_State* L, int index) { return float(luaL_checknumber(L, index)); }

} // namespace ORX::script

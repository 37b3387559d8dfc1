#include "script/LuaBinding.h"

#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/actions/BaseAction.h"

#include <cmath>
#include <cstdint>

namespace ORX::script {
namespace {

// The keys that mark a metatable as one of a family's classes (their addresses are unique).
const char kWidgetFamilyKey = 0;
const char kActionFamilyKey = 0;
// The registry table that keeps actions handed to widgets alive.
const char kKeptActionsKey = 0;

const void* FamilyKey(Family family) { return family == Family::Widget ? &kWidgetFamilyKey : &kActionFamilyKey; }

struct WidgetBox {
    vesper::ui::CBaseWidget* widget;
    // The collector's serial at the time of pushing; a widget made later at the same address
    // has another one.
    std::uint64_t serial;
};

enum class ActionOwner { Script, Queue, Widget };

struct ActionBox {
    vesper::helpers::CBaseAction* action;
    ActionOwner owner;
};

// The userdata at the index when its class belongs to the family; null otherwise.
void* TestFamily(lua_State* L, int index, Family family) {
    void* data = lua_touserdata(L, index);
    if (!data || !lua_getmetatable(L, index))
        return nullptr;
    lua_rawgetp(L, -1, FamilyKey(family));
    const bool member = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return member ? data : nullptr;
}

void* CheckFamily(lua_State* L, int index, Family family) {
    void* data = TestFamily(L, index, family);
    if (!data) {
        const char* expected = family == Family::Widget ? kWidgetMeta : kActionMeta;
        luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got %s", expected, luaL_typename(L, index)));
    }
    return data;
}

int ToString(lua_State* L) {
    luaL_getmetafield(L, 1, "__name");
    lua_pushfstring(L, "%s(%p)", lua_tostring(L, -1), lua_touserdata(L, 1));
    return 1;
}

// Two script values of one widget are equal whatever class they are seen as; a deleted
// widget is never looked at. Every widget class shares this function, as Lua asks of __eq.
int WidgetEqual(lua_State* L) {
    lua_pushboolean(L, WidgetPointer(L, 1) == WidgetPointer(L, 2));
    return 1;
}

int ActionCollect(lua_State* L) {
    auto* box = static_cast<ActionBox*>(lua_touserdata(L, 1));
    // Kept actions are collected only when the state closes, after the widgets are gone.
    if (box->owner != ActionOwner::Queue)
        delete box->action;
    box->action = nullptr;
    return 0;
}

ActionBox& CheckActionBox(lua_State* L, int index) {
    auto* box = static_cast<ActionBox*>(CheckFamily(L, index, Family::Action));
    if (box->owner == ActionOwner::Queue || !box->action)
        luaL_error(L, "the action belongs to an action queue now");
    return *box;
}

} // namespace

void RegisterClass(lua_State* L, Family family, const char* name, const char* base, const luaL_Reg* methods,
                   lua_CFunction constructor) {
    luaL_newmetatable(L, name);
    lua_pushstring(L, name);
    lua_setfield(L, -2, "__name");
    lua_pushboolean(L, 1);
    lua_rawsetp(L, -2, FamilyKey(family));

    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    if (base) {
        lua_newtable(L);
        luaL_getmetatable(L, base);
        lua_getfield(L, -1, "__index");
        lua_setfield(L, -3, "__index");
        lua_pop(L, 1);
        lua_setmetatable(L, -2);
    }
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushcfunction(L, family == Family::Widget ? WidgetEqual : ActionCollect);
    lua_setfield(L, -2, family == Family::Widget ? "__eq" : "__gc");
    lua_pop(L, 1);

    if (constructor)
        RegisterConstructor(L, name, constructor);
}

void RegisterConstructor(lua_State* L, const char* name, lua_CFunction constructor) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, constructor);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_setglobal(L, name);
}

void RegisterGlobalObject(lua_State* L, const char* className, const char* global, const luaL_Reg* methods) {
    luaL_newmetatable(L, className);
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_newuserdata(L, 1); // the object carries no state of its own
    luaL_setmetatable(L, className);
    lua_setglobal(L, global);
}

void PushWidget(lua_State* L, vesper::ui::CBaseWidget* widget, const char* className) {
    if (!widget) {
        lua_pushnil(L);
        return;
    }
    auto* box = static_cast<WidgetBox*>(lua_newuserdata(L, sizeof(WidgetBox)));
    box->widget = widget;
    box->serial = vesper::ui::CWidgetCollector::Instance().SerialOf(widget);
    luaL_setmetatable(L, className);
}

vesper::ui::CBaseWidget* CheckWidget(lua_State* L, int index) {
    auto* box = static_cast<WidgetBox*>(CheckFamily(L, index, Family::Widget));
    // The tree owns widgets; a script may still hold one the collector already deleted.
    if (box->serial == 0 || vesper::ui::CWidgetCollector::Instance().SerialOf(box->widget) != box->serial)
        luaL_error(L, "the widget was deleted");
    return box->widget;
}

vesper::ui::CBaseWidget* WidgetPointer(lua_State* L, int index) {
    auto* box = static_cast<WidgetBox*>(TestFamily(L, index, Family::Widget));
    return box ? box->widget : nullptr;
}

vesper::ui::CBaseWidget* OptWidget(lua_State* L, int index) {
    return lua_isnoneornil(L, index) ? nullptr : CheckWidget(L, index);
}

bool IsLiveWidget(lua_State* L, int index) {
    auto* box = static_cast<WidgetBox*>(TestFamily(L, index, Family::Widget));
    return box && box->serial != 0 && vesper::ui::CWidgetCollector::Instance().SerialOf(box->widget) == box->serial;
}

void PushNewAction(lua_State* L, vesper::helpers::CBaseAction* action, const char* className) {
    auto* box = static_cast<ActionBox*>(lua_newuserdata(L, sizeof(ActionBox)));
    *box = ActionBox{action, ActionOwner::Script};
    luaL_setmetatable(L, className);
}

vesper::helpers::CBaseAction* CheckAction(lua_State* L, int index) { return CheckActionBox(L, index).action; }

vesper::helpers::CBaseAction* TakeActionForQueue(lua_State* L, int index) {
    ActionBox& box = CheckActionBox(L, index);
    if (box.owner == ActionOwner::Widget)
        luaL_error(L, "the action is a widget's callback; make a new one for the queue");
    box.owner = ActionOwner::Queue;
    vesper::helpers::CBaseAction* action = box.action;
    box.action = nullptr;
    return action;
}

vesper::helpers::CBaseAction* KeepActionForWidget(lua_State* L, int index) {
    if (lua_isnoneornil(L, index))
        return nullptr;
    ActionBox& box = CheckActionBox(L, index);
    if (box.owner == ActionOwner::Script) {
        box.owner = ActionOwner::Widget;
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kKeptActionsKey);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_rawsetp(L, LUA_REGISTRYINDEX, &kKeptActionsKey);
        }
        lua_pushvalue(L, index);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    return box.action;
}

void PushVector(lua_State* L, const Vector& value) {
    new (lua_newuserdata(L, sizeof(Vector))) Vector(value);
    luaL_setmetatable(L, kVectorMeta);
}

Vector& CheckVector(lua_State* L, int index) { return *static_cast<Vector*>(luaL_checkudata(L, index, kVectorMeta)); }

void PushColor(lua_State* L, Color value) {
    new (lua_newuserdata(L, sizeof(Color))) Color(value);
    luaL_setmetatable(L, kColorMeta);
}

Color& CheckColor(lua_State* L, int index) { return *static_cast<Color*>(luaL_checkudata(L, index, kColorMeta)); }

int CheckInt(lua_State* L, int index) {
    const double value = std::nearbyint(luaL_checknumber(L, index)); // default mode: ties to even
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        luaL_argerror(L, index, "number out of integer range");
    return int(value);
}

float CheckFloat(lua_State* L, int index) { return float(luaL_checknumber(L, index)); }

bool CheckBool(lua_State* L, int index) {
    luaL_checkany(L, index);
    return lua_toboolean(L, index) != 0;
}

void SetField(lua_State* L, const char* name, int value) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name);
}

void SetField(lua_State* L, const char* name, bool value) {
    lua_pushboolean(L, value);
    lua_setfield(L, -2, name);
}

} // namespace ORX::script

// CBaseWidget for scripts. Every method checks that its widget is still live first.

#include "script/LuaBinding.h"

#include "script/ScriptEnvironment.h"

#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"

#include <lua.hpp>

#include <string>

namespace ORX::script {
namespace {

using vesper::ui::CBaseWidget;

int New(lua_State* L) {
    PushWidget(L, vesper::ui::CreateWidgetOf<CBaseWidget>());
    return 1;
}

int Destroy(lua_State* L) {
    CheckWidget(L, 1)->Destroy();
    return 0;
}

int AddChild(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    CBaseWidget* child = CheckWidget(L, 2);
    luaL_argcheck(L, child != self && !self->HasAncestor(child), 2, "a widget cannot contain its own ancestor");
    self->AddChild(child);
    return 0;
}

int RemoveChild(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    self->RemoveChild(CheckWidget(L, 2));
    return 0;
}

int MoveToParent(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    CBaseWidget* parent = CheckWidget(L, 2);
    luaL_argcheck(L, parent != self && !parent->HasAncestor(self), 2, "a widget cannot move into itself");
    self->MoveToParent(parent, lua_toboolean(L, 3) != 0);
    return 0;
}

int GetParent(lua_State* L) {
    PushWidget(L, CheckWidget(L, 1)->GetParent());
    return 1;
}

int GetChildByTag(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const int tag = CheckInt(L, 2);
    PushWidget(L, self->GetChildByTag(tag, lua_toboolean(L, 3) != 0));
    return 1;
}

int GetChildByName(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const char* name = luaL_checkstring(L, 2);
    const bool recursive = lua_toboolean(L, 3) != 0;
    CBaseWidget* found = self->GetChildByName(std::string(name), recursive);
    PushWidget(L, found);
    return 1;
}

int GetChildren(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const auto& children = self->GetChildren();
    lua_createtable(L, int(children.size()), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        PushWidget(L, children[i]);
        lua_rawseti(L, -2, int(i + 1));
    }
    return 1;
}

template <void (CBaseWidget::*Setter)(bool)>
int SetFlag(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    (self->*Setter)(CheckBool(L, 2));
    return 0;
}

template <bool (CBaseWidget::*Getter)() const>
int GetFlag(lua_State* L) {
    lua_pushboolean(L, (CheckWidget(L, 1)->*Getter)());
    return 1;
}

template <void (CBaseWidget::*Setter)(int)>
int SetInt(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    (self->*Setter)(CheckInt(L, 2));
    return 0;
}

template <int (CBaseWidget::*Getter)() const>
int GetInt(lua_State* L) {
    lua_pushinteger(L, (CheckWidget(L, 1)->*Getter)());
    return 1;
}

template <void (CBaseWidget::*Setter)(float)>
int SetFloat(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    (self->*Setter)(CheckFloat(L, 2));
    return 0;
}

template <void (CBaseWidget::*Setter)(float, float, float)>
int SetThree(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const float x = CheckFloat(L, 2);
    const float y = CheckFloat(L, 3);
    const float z = float(luaL_optnumber(L, 4, 0.0));
    (self->*Setter)(x, y, z);
    return 0;
}

int SetScaleF(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const float x = CheckFloat(L, 2);
    const float y = CheckFloat(L, 3);
    const float z = float(luaL_optnumber(L, 4, 1.0));
    self->SetScaleF(x, y, z);
    return 0;
}

int SetPosition(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    self->SetPosition(CheckVector(L, 2));
    return 0;
}

int GetPosition(lua_State* L) {
    PushVector(L, CheckWidget(L, 1)->GetPosition());
    return 1;
}

int SetScale(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    self->SetScale(CheckVector(L, 2));
    return 0;
}

int GetScale(lua_State* L) {
    PushVector(L, CheckWidget(L, 1)->GetScale());
    return 1;
}

int GetSize(lua_State* L) {
    PushVector(L, CheckWidget(L, 1)->GetSize());
    return 1;
}

int GetRotation(lua_State* L) {
    lua_pushnumber(L, CheckWidget(L, 1)->GetRotation());
    return 1;
}

int SetColor(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const Color color = CheckColor(L, 2);
    self->SetColor(color, lua_isnone(L, 3) ? true : lua_toboolean(L, 3) != 0);
    return 0;
}

int GetColor(lua_State* L) {
    PushColor(L, CheckWidget(L, 1)->GetColor());
    return 1;
}

int GetName(lua_State* L) {
    lua_pushstring(L, CheckWidget(L, 1)->GetName().c_str());
    return 1;
}

int SetName(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const char* name = luaL_checkstring(L, 2);
    self->SetName(std::string(name));
    return 0;
}

int IsLive(lua_State* L) {
    luaL_checkany(L, 1);
    lua_pushboolean(L, IsLiveWidget(L, 1));
    return 1;
}

// Calls a script listener in protected mode; its errors are printed and swallowed.
void CallListener(int functionRef, const vesper::ui::CEvent& event) {
    lua_State* L = CScriptEnvironment::Instance().State();
    if (!L)
        return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, functionRef);
    PushWidget(L, event.sender);
    lua_pushinteger(L, event.id);
    CScriptEnvironment::CallProtected(L, 2);
}

// AddListener(event id, function(widget, id)): hears the widget's notifications (a click is
// 1, a button's click 100). The function stays referenced for the life of the state.
int AddListener(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const int id = CheckInt(L, 2);
    luaL_checktype(L, 3, LUA_TFUNCTION);
    lua_pushvalue(L, 3);
    const int functionRef = luaL_ref(L, LUA_REGISTRYINDEX);
    self->AddListener(id, 0, [functionRef](const vesper::ui::CEvent& event) { CallListener(functionRef, event); });
    return 0;
}

const luaL_Reg kMethods[] = {
    {"Destroy", Destroy},
    {"AddChild", AddChild},
    {"RemoveChild", RemoveChild},
    {"MoveToParent", MoveToParent},
    {"GetParent", GetParent},
    {"GetChildByTag", GetChildByTag},
    {"GetChildByName", GetChildByName},
    {"GetChildren", GetChildren},
    {"SetDisabled", SetFlag<&CBaseWidget::SetDisabled>},
    {"IsDisabled", GetFlag<&CBaseWidget::IsDisabled>},
    {"SetVisible", SetFlag<&CBaseWidget::SetVisible>},
    {"IsVisible", GetFlag<&CBaseWidget::IsVisible>},
    {"SetCatchTouch", SetFlag<&CBaseWidget::SetCatchTouch>},
    {"SetCascadeColorChange", SetFlag<&CBaseWidget::SetCascadeColorChange>},
    {"SetTag", SetInt<&CBaseWidget::SetTag>},
    {"GetTag", GetInt<&CBaseWidget::GetTag>},
    {"SetLayer", SetInt<&CBaseWidget::SetLayer>},
    {"GetLayer", GetInt<&CBaseWidget::GetLayer>},
    {"GetName", GetName},
    {"SetName", SetName},
    {"SetColor", SetColor},
    {"GetColor", GetColor},
    {"SetRotation", SetFloat<&CBaseWidget::SetRotation>},
    {"GetRotation", GetRotation},
    {"SetOpacity", SetFloat<&CBaseWidget::SetOpacity>},
    {"SetScale", SetScale},
    {"GetScale", GetScale},
    {"SetScaleOne", SetFloat<&CBaseWidget::SetScaleOne>},
    {"SetScaleF", SetScaleF},
    {"SetScaleX", SetFloat<&CBaseWidget::SetScaleX>},
    {"SetScaleY", SetFloat<&CBaseWidget::SetScaleY>},
    {"SetPositionX", SetFloat<&CBaseWidget::SetPositionX>},
    {"SetPositionY", SetFloat<&CBaseWidget::SetPositionY>},
    {"SetPositionF", SetThree<&CBaseWidget::SetPositionF>},
    {"SetPosition", SetPosition},
    {"GetPosition", GetPosition},
    {"SetSize", SetThree<&CBaseWidget::SetSize>},
    {"GetSize", GetSize},
    {"IsLive", IsLive},
    {"AddListener", AddListener},
    {nullptr, nullptr}};

} // namespace

void RegisterWidgets(lua_State* L) { RegisterClass(L, Family::Widget, kWidgetMeta, nullptr, kMethods, New); }

} // namespace ORX::script

// CBaseWidget for scripts. Every method checks that its widget is still live first.

#include "script/LuaBinding.h"

#include "script/ScriptEnvironment.h"

#include "core/Utf.h"
#include "ui/BaseWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/TextButtonWidget.h"
#include "ui/TextWidget.h"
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

// Script variables may still refer to the widget after this; later method calls check it again,
// and IsLive asks without raising an error.
int Destroy(lua_State* L) {
    CheckWidget(L, 1)->Destroy();
    return 0;
}

int AddChild(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    CBaseWidget* child = CheckWidget(L, 2);
    // Keeps the widget tree free of cycles. If A holds B, B:AddChild(A) is refused because A is an
    // ancestor of B. The check comes before the call, so a refused request leaves the tree
    // untouched.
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
    // The same rule seen from the other side: here self is the one being moved, so the new parent
    // must be neither self nor anything below it.
    luaL_argcheck(L, parent != self && !parent->HasAncestor(self), 2, "a widget cannot move into itself");
    // The flag is optional, since lua_toboolean reads a missing argument as false.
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
    // The name is checked before the std::string is built, and the temporary is gone before
    // PushWidget runs. A Lua error may leave by longjmp, which would skip the string's destructor.
    CBaseWidget* found = self->GetChildByName(std::string(name), recursive);
    PushWidget(L, found);
    return 1;
}

// Builds a new table on each call, so the script gets a snapshot: adding or removing children
// later does not change a table it already holds.
int GetChildren(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const auto& children = self->GetChildren();
    lua_createtable(L, int(children.size()), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        PushWidget(L, children[i]);
        // Lua arrays start at 1, so children[0] lands at index 1. The table is at -2 because the
        // widget just pushed is on top; lua_rawseti pops that widget. A widget without children
        // gives an empty table.
        lua_rawseti(L, -2, int(i + 1));
    }
    return 1;
}

// Plain properties: one setter and one getter template read and push every value type.
template <typename T>
T CheckArg(lua_State* L, int index);
// The general template is declared but has no body, so using Set with a type that lacks a
// specialisation fails at link time instead of converting silently.
template <>
bool CheckArg<bool>(lua_State* L, int index) {
    return CheckBool(L, index);
}
template <>
int CheckArg<int>(lua_State* L, int index) {
    return CheckInt(L, index);
}
template <>
float CheckArg<float>(lua_State* L, int index) {
    return CheckFloat(L, index);
}
// The reference leads into the script's own Vector. It stays valid during the setter call because
// the argument is still on the Lua stack.
template <>
const Vector& CheckArg<const Vector&>(lua_State* L, int index) {
    return CheckVector(L, index);
}

// Get picks among these overloads by the getter's return type. Booleans need their own, because a
// flag pushed as the number 0 would count as true in Lua.
void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
void Push(lua_State* L, int value) { lua_pushinteger(L, value); }
void Push(lua_State* L, float value) { lua_pushnumber(L, value); }
void Push(lua_State* L, const Vector& value) { PushVector(L, value); }
// Lua copies the characters, so the reference need only last for this call. The text is taken up
// to its first zero character.
void Push(lua_State* L, const std::string& value) { lua_pushstring(L, value.c_str()); }

// The setter is a template argument, so each instance is a plain lua_CFunction that needs no
// upvalues. Value must match the setter's parameter type exactly, as in Set<int,
// &CBaseWidget::SetTag>.
template <typename Value, void (CBaseWidget::*Setter)(Value)>
int Set(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    (self->*Setter)(CheckArg<Value>(L, 2));
    return 0;
}

// Works for a getter whose return type has a Push overload; Color has none here, hence the
// separate GetColor.
template <auto Getter>
int Get(lua_State* L) {
    Push(L, (CheckWidget(L, 1)->*Getter)());
    return 1;
}

template <void (CBaseWidget::*Setter)(float, float, float)>
int SetThree(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const float x = CheckFloat(L, 2);
    const float y = CheckFloat(L, 3);
    // Scripts may leave out z, which is then 0, so SetPositionF(10, 20) passes (10, 20, 0).
    const float z = float(luaL_optnumber(L, 4, 0.0));
    (self->*Setter)(x, y, z);
    return 0;
}

int SetScaleF(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const float x = CheckFloat(L, 2);
    const float y = CheckFloat(L, 3);
    // The default is 1 here, not the 0 of SetThree, because a scale of 0 would flatten the z axis.
    const float z = float(luaL_optnumber(L, 4, 1.0));
    self->SetScaleF(x, y, z);
    return 0;
}

int SetColor(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const Color color = CheckColor(L, 2);
    // Only an absent argument means true. SetColor(c) passes true, but SetColor(c, nil) passes
    // false, because lua_isnone does not match an explicit nil.
    self->SetColor(color, lua_isnone(L, 3) ? true : lua_toboolean(L, 3) != 0);
    return 0;
}

int GetColor(lua_State* L) {
    // The script receives a Color value of its own; changing it does not recolour the widget until
    // it is passed to SetColor.
    PushColor(L, CheckWidget(L, 1)->GetColor());
    return 1;
}

int SetName(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    const char* name = luaL_checkstring(L, 2);
    self->SetName(std::string(name));
    return 0;
}

int IsLive(lua_State* L) {
    // CheckWidget is left out on purpose here: a deleted widget has to give false, not a script
    // error. Calling with no argument at all is still an error.
    luaL_checkany(L, 1);
    lua_pushboolean(L, IsLiveWidget(L, 1));
    return 1;
}

// Calls a script listener in protected mode; its errors are printed and swallowed.
void CallListener(int functionRef, const vesper::ui::CEvent& event) {
    lua_State* L = CScriptEnvironment::Instance().State();
    // With no script state there is nothing to call, so the event is dropped.
    if (!L)
        return;
    // The function goes on the stack first, then its arguments in order. The 2 given to
    // CallProtected must match the number of arguments pushed.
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
    // luaL_ref pops the value it stores, so a copy is pushed and the argument itself stays in
    // place. Registering the same function twice takes two references.
    lua_pushvalue(L, 3);
    const int functionRef = luaL_ref(L, LUA_REGISTRYINDEX);
    // The lambda keeps only the registry number. A stack index would mean nothing after this call
    // returns, and the state is looked up afresh for each event.
    self->AddListener(id, 0, [functionRef](const vesper::ui::CEvent& event) { CallListener(functionRef, event); });
    return 0;
}

// GetText(): the UTF-8 text of a text widget, a text button or a text input field.
int GetText(lua_State* L) {
    CBaseWidget* self = CheckWidget(L, 1);
    // Points at the string inside the widget, so nothing is copied until the conversion. Null
    // means that no text was found.
    const std::u16string* text = nullptr;
    if (auto* label = dynamic_cast<vesper::ui::CTextWidget*>(self))
        text = &label->GetText();
    else if (auto* input = dynamic_cast<vesper::ui::CInputTextWidget*>(self))
        text = &input->GetText();
    else if (auto* button = dynamic_cast<vesper::ui::CTextButtonWidget*>(self))
        text = button->GetFaceText(vesper::ui::CPushButtonWidget::FACE_NORMAL)
                   ? &button->GetFaceText(vesper::ui::CPushButtonWidget::FACE_NORMAL)->GetText()
                   : nullptr;
    // Two cases end here: a widget of another kind, and a text button whose normal face has no
    // text.
    if (!text)
        return luaL_error(L, "a text, text button or input widget expected");
    const std::string utf8 = Utf16ToUtf8(*text);
    // The length is passed along, so zero characters within the text survive.
    lua_pushlstring(L, utf8.data(), utf8.size());
    return 1;
}

// The widget kinds are registered with kWidgetMeta as their base, so an entry added or renamed
// here affects their scripts as well. The null pair ends the list and must stay last.
const luaL_Reg kMethods[] = {{"Destroy", Destroy},
                             {"AddChild", AddChild},
                             {"RemoveChild", RemoveChild},
                             {"MoveToParent", MoveToParent},
                             {"GetParent", GetParent},
                             {"GetChildByTag", GetChildByTag},
                             {"GetChildByName", GetChildByName},
                             {"GetChildren", GetChildren},
                             {"SetDisabled", Set<bool, &CBaseWidget::SetDisabled>},
                             {"IsDisabled", Get<&CBaseWidget::IsDisabled>},
                             {"SetVisible", Set<bool, &CBaseWidget::SetVisible>},
                             {"IsVisible", Get<&CBaseWidget::IsVisible>},
                             {"SetCatchTouch", Set<bool, &CBaseWidget::SetCatchTouch>},
                             {"SetCascadeColorChange", Set<bool, &CBaseWidget::SetCascadeColorChange>},
                             {"SetTag", Set<int, &CBaseWidget::SetTag>},
                             {"GetTag", Get<&CBaseWidget::GetTag>},
                             {"SetLayer", Set<int, &CBaseWidget::SetLayer>},
                             {"GetLayer", Get<&CBaseWidget::GetLayer>},
                             {"GetName", Get<&CBaseWidget::GetName>},
                             {"SetName", SetName},
                             {"SetColor", SetColor},
                             {"GetColor", GetColor},
                             {"SetRotation", Set<float, &CBaseWidget::SetRotation>},
                             {"GetRotation", Get<&CBaseWidget::GetRotation>},
                             {"SetOpacity", Set<float, &CBaseWidget::SetOpacity>},
                             {"SetScale", Set<const Vector&, &CBaseWidget::SetScale>},
                             {"GetScale", Get<&CBaseWidget::GetScale>},
                             {"SetScaleOne", Set<float, &CBaseWidget::SetScaleOne>},
                             {"SetScaleF", SetScaleF},
                             {"SetScaleX", Set<float, &CBaseWidget::SetScaleX>},
                             {"SetScaleY", Set<float, &CBaseWidget::SetScaleY>},
                             {"SetPositionX", Set<float, &CBaseWidget::SetPositionX>},
                             {"SetPositionY", Set<float, &CBaseWidget::SetPositionY>},
                             {"SetPositionF", SetThree<&CBaseWidget::SetPositionF>},
                             {"SetPosition", Set<const Vector&, &CBaseWidget::SetPosition>},
                             {"GetPosition", Get<&CBaseWidget::GetPosition>},
                             {"SetSize", SetThree<&CBaseWidget::SetSize>},
                             {"GetSize", Get<&CBaseWidget::GetSize>},
                             {"IsLive", IsLive},
                             {"AddListener", AddListener},
                             {"GetText", GetText},
                             {nullptr, nullptr}};

} // namespace

// The nullptr stands where the widget kinds pass kWidgetMeta: this class has no base of its own.
void RegisterWidgets(lua_State* L) { RegisterClass(L, Family::Widget, kWidgetMeta, nullptr, kMethods, New); }

} // namespace ORX::script

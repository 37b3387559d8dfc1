#pragma once

#include "core/Types.h"

#include <lua.hpp>

namespace ORX::vesper::ui {
class CBaseWidget;
}
namespace ORX::vesper::helpers {
class CBaseAction;
}

// The binding layer every script class goes through. Widgets travel as boxed pointers that
// are checked against the widget collector on every use; actions as boxes that own the action
// until a queue or a widget takes it; values (Vector, Color) as copies.
// The Check functions raise a script error on a wrong type or a deleted widget, so they must
// run before any C++ object with a destructor is created in a binding function.
namespace ORX::script {

inline constexpr const char* kWidgetMeta = "CBaseWidget";
inline constexpr const char* kActionMeta = "CBaseAction";
inline constexpr const char* kVectorMeta = "Vector";
inline constexpr const char* kColorMeta = "Color";
inline constexpr const char* kFloatColorMeta = "FloatColor";

// The two kinds of boxed engine objects; every script class belongs to one of them.
enum class Family { Widget, Action };

// Makes the metatable `name` for a class of the family. Its methods are looked up in
// `methods`, then in the base class's (which must be registered first). With a constructor,
// the global `name` is a table that calls it: `CImageWidget()`.
void RegisterClass(lua_State* L, Family family, const char* name, const char* base, const luaL_Reg* methods,
                   lua_CFunction constructor);

// The global `name` as a table that calls the constructor (with itself as argument 1).
void RegisterConstructor(lua_State* L, const char* name, lua_CFunction constructor);
// A global object of its own class without constructor (g_SoundManager, g_Cast); its
// methods receive the object itself as argument 1.
void RegisterGlobalObject(lua_State* L, const char* className, const char* global, const luaL_Reg* methods);

// Pushes nil for a null widget; `className` picks which script class it is seen as.
void PushWidget(lua_State* L, vesper::ui::CBaseWidget* widget, const char* className = kWidgetMeta);
// The live widget at the index; a script error for anything else, a deleted widget included.
vesper::ui::CBaseWidget* CheckWidget(lua_State* L, int index);
// The live widget at the index as the kind T (named `className` in the error).
template <typename T>
T* CheckWidgetOf(lua_State* L, int index, const char* className) {
    T* widget = dynamic_cast<T*>(CheckWidget(L, index));
    if (!widget)
        luaL_error(L, "bad argument #%d (%s expected)", index, className);
    return widget;
}
// The pointer a widget value holds, unchecked (null for any other value); for identity only.
vesper::ui::CBaseWidget* WidgetPointer(lua_State* L, int index);
// Nil or a live widget.
vesper::ui::CBaseWidget* OptWidget(lua_State* L, int index);
// Whether the value is a widget that is still live; never raises.
bool IsLiveWidget(lua_State* L, int index);

// A new action, owned by the script value until a queue or a widget takes it (the garbage
// collector deletes an action nobody took).
void PushNewAction(lua_State* L, vesper::helpers::CBaseAction* action, const char* className);
// The action at the index while the script may still use it.
vesper::helpers::CBaseAction* CheckAction(lua_State* L, int index);
// Hands the action to a queue: the queue owns it from now on and the script value is spent.
vesper::helpers::CBaseAction* TakeActionForQueue(lua_State* L, int index);
// Nil, or an action a widget will start (frame callbacks, clip and video ends). Widgets do
// not own their callbacks, so the script environment keeps the action alive from then on.
vesper::helpers::CBaseAction* KeepActionForWidget(lua_State* L, int index);

void PushVector(lua_State* L, const Vector& value);
Vector& CheckVector(lua_State* L, int index);
void PushColor(lua_State* L, Color value);
Color& CheckColor(lua_State* L, int index);

// Fields of the table on top of the stack, for functions that answer with a table.
void SetField(lua_State* L, const char* name, int value);
void SetField(lua_State* L, const char* name, bool value);

// A number rounded to the nearest integer, ties to even.
int CheckInt(lua_State* L, int index);
float CheckFloat(lua_State* L, int index);
bool CheckBool(lua_State* L, int index);

// Registration, in this order by the environment.
void RegisterValueTypes(lua_State* L);
void RegisterWidgets(lua_State* L);
void RegisterWidgetKinds(lua_State* L);
void RegisterActions(lua_State* L);
void RegisterSoundManager(lua_State* L);
void RegisterCastHelper(lua_State* L);
void RegisterAutomation(lua_State* L);

} // namespace ORX::script

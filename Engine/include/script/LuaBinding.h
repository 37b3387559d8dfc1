#pragma once

#include "application/Types.h"

struct lua_State;

namespace ORX::vesper::ui {
class CBaseWidget;
}

// The binding layer every script class goes through: widgets travel as boxed pointers that
// are checked against the widget collector on every use, values (Vector, Color) as copies.
// The Check functions raise a script error on a wrong type or a deleted widget, so they must
// run before any C++ object with a destructor is created in a binding function.
namespace ORX::script {

inline constexpr const char* kWidgetMeta = "CBaseWidget";
inline constexpr const char* kVectorMeta = "Vector";
inline constexpr const char* kColorMeta = "Color";
inline constexpr const char* kFloatColorMeta = "FloatColor";

// Pushes nil for a null widget.
void PushWidget(lua_State* L, vesper::ui::CBaseWidget* widget);
// The live widget at the index; a script error for anything else, a deleted widget included.
vesper::ui::CBaseWidget* CheckWidget(lua_State* L, int index);
// The pointer a widget value holds, unchecked (null for any other value); for identity only.
vesper::ui::CBaseWidget* WidgetPointer(lua_State* L, int index);
// Nil or a live widget.
vesper::ui::CBaseWidget* OptWidget(lua_State* L, int index);

void PushVector(lua_State* L, const Vector& value);
Vector& CheckVector(lua_State* L, int index);
void PushColor(lua_State* L, Color value);
Color& CheckColor(lua_State* L, int index);

// A number rounded to the nearest integer, ties to even.
int CheckInt(lua_State* L, int index);
float CheckFloat(lua_State* L, int index);

// Registration, in this order by the environment.
void RegisterValueTypes(lua_State* L);
void RegisterWidgets(lua_State* L);
void RegisterAutomation(lua_State* L);

} // namespace ORX::script

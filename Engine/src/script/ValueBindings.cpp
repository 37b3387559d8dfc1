// Vector and Color for scripts: small value userdata, copied in and out of the engine.

#include "script/LuaBinding.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>

namespace ORX::script {
namespace {

// The pointer leads into the vector itself, so writing through it changes the script's object.
// Null means that the key is not a field, and the two templates below then treat it differently: a
// read goes on to the methods, a write is an error.
float* VectorField(Vector& v, const char* key) {
    if (std::strcmp(key, "x") == 0)
        return &v.x;
    if (std::strcmp(key, "y") == 0)
        return &v.y;
    if (std::strcmp(key, "z") == 0)
        return &v.z;
    return nullptr;
}

int VectorNew(lua_State* L) {
    // Called as Vector() or Vector(x, y[, z]); the first argument is the class table.
    const float x = float(luaL_optnumber(L, 2, 0.0));
    // Missing or nil coordinates become 0, so Vector(1, 2) gives (1, 2, 0).
    const float y = float(luaL_optnumber(L, 3, 0.0));
    const float z = float(luaL_optnumber(L, 4, 0.0));
    PushVector(L, Vector(x, y, z));
    return 1;
}

int VectorLength(lua_State* L) {
    const Vector& v = CheckVector(L, 1);
    // The products are formed in double, so squaring large float coordinates does not overflow.
    // For (3, 4, 0) this is the root of 9 + 16, which is 5.
    lua_pushnumber(L, std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
    return 1;
}

int VectorNormalize(lua_State* L) {
    Vector& v = CheckVector(L, 1);
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction and dividing by its length would give NaN, so it is left as
    // it is. Otherwise the script's own vector is changed in place and nothing is returned: (3, 4,
    // 0) becomes (0.6, 0.8, 0).
    if (length != 0.0f)
        v = v / length;
    return 0;
}

int VectorDot(lua_State* L) {
    const Vector& a = CheckVector(L, 1);
    const Vector& b = CheckVector(L, 2);
    lua_pushnumber(L, double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
    return 1;
}

// __index and __newindex of a value type whose fields are floats; its methods sit in the
// metatable's "methods" table.
template <typename T, T& (*Check)(lua_State*, int), float* (*Field)(T&, const char*)>
int FloatFieldIndex(lua_State* L) {
    T& value = Check(L, 1);
    const char* key = luaL_checkstring(L, 2);
    // Fields are looked up before methods, so a method named like a field could not be reached.
    if (float* field = Field(value, key)) {
        lua_pushnumber(L, *field);
        return 1;
    }
    // Check has accepted the value, so it has a metatable, and RegisterValueType stored the
    // "methods" table there. A key missing from that table too gives nil, not an error.
    lua_getmetatable(L, 1);
    lua_getfield(L, -1, "methods");
    lua_getfield(L, -1, key);
    return 1;
}

// Name is a reference to the metatable name constant, so one template can name the right type in
// its error text. Only fields can be assigned: a misspelt field or a method name raises an error.
template <typename T, T& (*Check)(lua_State*, int), float* (*Field)(T&, const char*), const char* const& Name>
int FloatFieldNewIndex(lua_State* L) {
    T& value = Check(L, 1);
    const char* key = luaL_checkstring(L, 2);
    float* field = Field(value, key);
    if (!field)
        return luaL_error(L, "%s has no field '%s'", Name, key);
    *field = CheckFloat(L, 3);
    return 0;
}

const luaL_Reg kVectorMethods[] = {
    {"GetLength", VectorLength}, {"Normalize", VectorNormalize}, {"DotProduct", VectorDot}, {nullptr, nullptr}};

int VectorToString(lua_State* L) {
    const Vector& v = CheckVector(L, 1);
    lua_pushfstring(L, "Vector(%f, %f, %f)", double(v.x), double(v.y), double(v.z));
    return 1;
}

// Lua compares userdata by identity unless __eq is given; this makes two separate vectors compare
// by value.
int VectorEq(lua_State* L) {
    lua_pushboolean(L, CheckVector(L, 1) == CheckVector(L, 2));
    return 1;
}

// FloatColor: four float channels, stored r, g, b, a.
struct FloatColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

FloatColor& CheckFloatColor(lua_State* L, int index) {
    return *static_cast<FloatColor*>(luaL_checkudata(L, index, kFloatColorMeta));
}

float* FloatColorField(FloatColor& c, const char* key) {
    // Only keys of exactly one character match, so "red" is no field. The first test keeps an
    // empty key from being read past its end.
    if (key[0] != '\0' && key[1] == '\0') {
        switch (key[0]) {
        case 'r': return &c.r;
        case 'g': return &c.g;
        case 'b': return &c.b;
        case 'a': return &c.a;
        default: break;
        }
    }
    return nullptr;
}

int FloatColorNew(lua_State* L) {
    // lua_newuserdata returns raw memory, so the constructor has to run to set the channels to 0.
    // CheckFloatColor accepts the object only once its metatable is set on the next line.
    new (lua_newuserdata(L, sizeof(FloatColor))) FloatColor();
    luaL_setmetatable(L, kFloatColorMeta);
    return 1;
}

int FloatColorSetColor(lua_State* L) {
    FloatColor& c = CheckFloatColor(L, 1);
    // The script passes alpha first, as a, r, g, b, while the struct stores it last.
    c.a = CheckFloat(L, 2);
    c.r = CheckFloat(L, 3);
    c.g = CheckFloat(L, 4);
    c.b = CheckFloat(L, 5);
    return 0;
}

int FloatColorNormalize(lua_State* L) {
    CheckFloatColor(L, 1);
    return 0;
}

// a * 2^24 + r * 2^16 + g * 2^8 + b of the channels cut to integers, in double precision so
// out-of-range channels cannot overflow.
int FloatColorPacked(lua_State* L) {
    const FloatColor& c = CheckFloatColor(L, 1);
    const auto whole = [](float v) { return std::trunc(double(v)); };
    // Channels are not scaled, so they are expected on a 0 to 255 scale: a 255, r 16, g 32, b 64
    // gives 4279246912, which is 0xFF102040, whereas a channel of 0.5 counts as 0.
    lua_pushnumber(L, whole(c.a) * 16777216.0 + whole(c.r) * 65536.0 + whole(c.g) * 256.0 + whole(c.b));
    return 1;
}

const luaL_Reg kFloatColorMethods[] = {{"SetColor", FloatColorSetColor},
                                       {"Normalize", FloatColorNormalize},
                                       {"GetPackedColor", FloatColorPacked},
                                       {nullptr, nullptr}};

// Color: packed ARGB.
int ColorNew(lua_State* L) {
    // Color() or Color(packed ARGB).
    const double packed = luaL_optnumber(L, 2, 0.0);
    // This must come before the cast, because converting a double outside the target's range to an
    // integer is undefined. NaN fails both comparisons and is refused as well.
    luaL_argcheck(L, packed >= 0.0 && packed <= 4294967295.0, 2, "packed colour out of range");
    PushColor(L, Color(packed));
    return 1;
}

// Shift picks the channel: 24 is alpha, 16 red, 8 green and 0 blue. From 0xFF102040, a shift of 16
// gives 0x10, or 16.
template <int Shift>
int ColorGet(lua_State* L) {
    lua_pushinteger(L, lua_Integer((CheckColor(L, 1) >> Shift) & 0xFFu));
    return 1;
}

template <int Shift>
int ColorSet(lua_State* L) {
    Color& c = CheckColor(L, 1);
    const Color byte = Color(CheckInt(L, 2)) & 0xFFu; // the low byte only
    // The channel's old byte is cleared before the new one is put in, and the other three stay.
    // SetR(300) on 0xFF102040 keeps the low byte 44 (0x2C) and gives 0xFF2C2040.
    c = (c & ~(Color(0xFFu) << Shift)) | (byte << Shift);
    return 0;
}

int ColorSetColor(lua_State* L) {
    Color& c = CheckColor(L, 1);
    // All four arguments are read before the colour is written. Converting to Color before the
    // shift keeps an alpha of 255 from being shifted into the sign bit of an int.
    const Color a = Color(CheckInt(L, 2)) & 0xFFu;
    const Color r = Color(CheckInt(L, 3)) & 0xFFu;
    const Color g = Color(CheckInt(L, 4)) & 0xFFu;
    const Color b = Color(CheckInt(L, 5)) & 0xFFu;
    c = (a << 24) | (r << 16) | (g << 8) | b;
    return 0;
}

int ColorPacked(lua_State* L) {
    // Pushed as a double, which holds every 32-bit value exactly, so the result can be handed back
    // to Color(packed).
    lua_pushnumber(L, double(CheckColor(L, 1)));
    return 1;
}

int ColorNormalize(lua_State* L) {
    CheckColor(L, 1);
    return 0;
}

int ColorToString(lua_State* L) {
    lua_pushfstring(L, "Color(0x%08x)", static_cast<unsigned>(CheckColor(L, 1)));
    return 1;
}

int ColorEq(lua_State* L) {
    lua_pushboolean(L, CheckColor(L, 1) == CheckColor(L, 2));
    return 1;
}

const luaL_Reg kColorMethods[] = {
    {"GetA", ColorGet<24>},      {"GetR", ColorGet<16>},          {"GetG", ColorGet<8>},         {"GetB", ColorGet<0>},
    {"SetA", ColorSet<24>},      {"SetR", ColorSet<16>},          {"SetG", ColorSet<8>},         {"SetB", ColorSet<0>},
    {"SetColor", ColorSetColor}, {"GetPackedColor", ColorPacked}, {"Normalize", ColorNormalize}, {nullptr, nullptr}};

const luaL_Reg kVectorMetamethods[] = {
    {"__index", FloatFieldIndex<Vector, CheckVector, VectorField>},
    {"__newindex", FloatFieldNewIndex<Vector, CheckVector, VectorField, kVectorMeta>},
    {"__tostring", VectorToString},
    {"__eq", VectorEq},
    {nullptr, nullptr}};

// There is no __eq here, so two FloatColor objects with the same channels are still unequal to a
// script.
const luaL_Reg kFloatColorMetamethods[] = {
    {"__index", FloatFieldIndex<FloatColor, CheckFloatColor, FloatColorField>},
    {"__newindex", FloatFieldNewIndex<FloatColor, CheckFloatColor, FloatColorField, kFloatColorMeta>},
    {nullptr, nullptr}};

// __index is absent because RegisterValueType stores the method table under that key.
const luaL_Reg kColorMetamethods[] = {{"__tostring", ColorToString}, {"__eq", ColorEq}, {nullptr, nullptr}};

// The metatable `name` with its metamethods, its methods under `methodsKey` ("__index", or
// "methods" where __index looks up fields first), and the constructor.
void RegisterValueType(lua_State* L, const char* name, const luaL_Reg* metamethods, const char* methodsKey,
                       const luaL_Reg* methods, lua_CFunction constructor) {
    // The metatable goes into the registry under `name`, where luaL_checkudata and
    // luaL_setmetatable find it, so a type must be registered before a script makes a value of it.
    luaL_newmetatable(L, name);
    luaL_setfuncs(L, metamethods, 0);
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_setfield(L, -2, methodsKey);
    // lua_setfield has already popped the method table; this removes the metatable, so the stack
    // is level again before the constructor is registered.
    lua_pop(L, 1);
    RegisterConstructor(L, name, constructor);
}

} // namespace

void RegisterValueTypes(lua_State* L) {
    RegisterValueType(L, kVectorMeta, kVectorMetamethods, "methods", kVectorMethods, VectorNew);
    RegisterValueType(L, kFloatColorMeta, kFloatColorMetamethods, "methods", kFloatColorMethods, FloatColorNew);
    // Color exposes no fields, so its method table can serve as __index directly. The two types
    // above need a function there to reach their floats first.
    RegisterValueType(L, kColorMeta, kColorMetamethods, "__index", kColorMethods, ColorNew);
}

} // namespace ORX::script

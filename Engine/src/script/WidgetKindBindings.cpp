// The widget kinds scripts can make beside CBaseWidget, the animation type constants and the
// cast helper. Every class inherits the CBaseWidget methods; each method checks that its
// widget is live and of its kind.

#include "script/LuaBinding.h"

#include "ui/ClipWidget.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/SpriteAnimationWidget.h"
#include "ui/VideoWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WindowWidget.h"

#include <string>

namespace ORX::script {
namespace {

using vesper::particles::CEmmiterWidget;
using vesper::ui::AnimationType;
using vesper::ui::CClipWidget;
using vesper::ui::CImageWidget;
using vesper::ui::CSpriteAnimationWidget;
using vesper::ui::CVideoWidget;
using vesper::ui::CWindowWidget;

// The script class each kind is seen as.
template <typename T>
constexpr const char* kClassName = nullptr;
template <>
constexpr const char* kClassName<CImageWidget> = "CImageWidget";
template <>
constexpr const char* kClassName<CSpriteAnimationWidget> = "CSpriteAnimationWidget";
template <>
constexpr const char* kClassName<CVideoWidget> = "CVideoObject";
template <>
constexpr const char* kClassName<CWindowWidget> = "CWindowWidget";
template <>
constexpr const char* kClassName<CEmmiterWidget> = "CEmmiterWidget";
template <>
constexpr const char* kClassName<CClipWidget> = "CClipWidget";

AnimationType CheckAnimationType(lua_State* L, int index) {
    const int type = CheckInt(L, index);
    luaL_argcheck(L, type >= vesper::ui::AnimationType_ForwardOnce && type <= vesper::ui::AnimationType_PingPong, index,
                  "animation type 0..4 expected");
    return AnimationType(type);
}

// Every method of a kind starts the same way: the live widget at 1 as that kind.
template <typename T>
T* Self(lua_State* L) {
    return CheckWidgetOf<T>(L, 1, kClassName<T>);
}

template <typename T, void (T::*Method)()>
int Call(lua_State* L) {
    (Self<T>(L)->*Method)();
    return 0;
}

template <typename T, void (T::*Method)(const std::string&)>
int CallWithString(lua_State* L) {
    T* self = Self<T>(L);
    const char* text = luaL_checkstring(L, 2);
    (self->*Method)(std::string(text));
    return 0;
}

// Made through the factory, so the collector tracks them like widgets from layouts.
template <typename T>
int NewPlain(lua_State* L) {
    PushWidget(L, vesper::ui::CreateWidgetOf<T>(), kClassName<T>);
    return 1;
}

const luaL_Reg kImageMethods[] = {{"SetTexture", CallWithString<CImageWidget, &CImageWidget::SetTexture>},
                                  {nullptr, nullptr}};

// CSpriteAnimationWidget(texture, frame count, interval, type, start frame).
int SpriteAnimationNew(lua_State* L) {
    const char* texture = luaL_checkstring(L, 2);
    const int count = CheckInt(L, 3);
    const float interval = CheckFloat(L, 4);
    const AnimationType type = CheckAnimationType(L, 5);
    const int start = CheckInt(L, 6);
    auto* widget = vesper::ui::CreateWidgetOf<CSpriteAnimationWidget>();
    widget->InitAnimation(interval, std::string(texture), count, type, start);
    PushWidget(L, widget, kClassName<CSpriteAnimationWidget>);
    return 1;
}

// SetCallback(frame, action): the action is started whenever the frame is reached.
int SpriteAnimationSetCallback(lua_State* L) {
    CSpriteAnimationWidget* self = Self<CSpriteAnimationWidget>(L);
    const int frame = CheckInt(L, 2);
    self->SetCallback(frame, KeepActionForWidget(L, 3));
    return 0;
}

const luaL_Reg kSpriteAnimationMethods[] = {
    {"Play", Call<CSpriteAnimationWidget, &CSpriteAnimationWidget::Play>},
    {"Stop", Call<CSpriteAnimationWidget, &CSpriteAnimationWidget::Stop>},
    {"RandomFrame", Call<CSpriteAnimationWidget, &CSpriteAnimationWidget::RandomFrame>},
    {"SetCallback", SpriteAnimationSetCallback},
    {"SetFramesMap", CallWithString<CSpriteAnimationWidget, &CSpriteAnimationWidget::SetFramesMap>},
    {"SetTexture", CallWithString<CSpriteAnimationWidget, &CSpriteAnimationWidget::SetTexture>},
    {nullptr, nullptr}};

// The five arguments of a video from `first` on: path, play from start, loop, destroy at
// the end, opaque.
void InitVideo(lua_State* L, CVideoWidget* video, int first) {
    const char* path = luaL_checkstring(L, first);
    const bool playFromStart = CheckBool(L, first + 1);
    const bool loop = CheckBool(L, first + 2);
    const bool destroyAtEnd = CheckBool(L, first + 3);
    const bool opaque = CheckBool(L, first + 4);
    video->Init(std::string(path), playFromStart, loop, destroyAtEnd, opaque);
}

int VideoNew(lua_State* L) {
    luaL_checkstring(L, 2); // checked before the widget exists, so a bad call leaves nothing behind
    for (int index = 3; index <= 6; ++index)
        luaL_checkany(L, index);
    auto* video = vesper::ui::CreateWidgetOf<CVideoWidget>();
    InitVideo(L, video, 2);
    PushWidget(L, video, kClassName<CVideoWidget>);
    return 1;
}

int VideoInit(lua_State* L) {
    InitVideo(L, Self<CVideoWidget>(L), 2);
    return 0;
}

// SetCallback(action): started once when a destroy-at-end clip is done.
int VideoSetCallback(lua_State* L) {
    CVideoWidget* self = Self<CVideoWidget>(L);
    self->SetCallback(KeepActionForWidget(L, 2));
    return 0;
}

const luaL_Reg kVideoMethods[] = {{"Init", VideoInit},
                                  {"Play", Call<CVideoWidget, &CVideoWidget::Play>},
                                  {"Stop", Call<CVideoWidget, &CVideoWidget::Stop>},
                                  {"SetCallback", VideoSetCallback},
                                  {nullptr, nullptr}};

const luaL_Reg kWindowMethods[] = {{"Show", Call<CWindowWidget, &CWindowWidget::Show>},
                                   {"Hide", Call<CWindowWidget, &CWindowWidget::Hide>},
                                   {nullptr, nullptr}};

// CEmmiterWidget(pool size, particle picture).
int EmitterNew(lua_State* L) {
    const int count = CheckInt(L, 2);
    const char* texture = luaL_checkstring(L, 3);
    auto* emitter = vesper::ui::CreateWidgetOf<CEmmiterWidget>();
    emitter->CreateParticles(count, std::string(texture));
    PushWidget(L, emitter, kClassName<CEmmiterWidget>);
    return 1;
}

int EmitterPlay(lua_State* L) {
    CEmmiterWidget* self = Self<CEmmiterWidget>(L);
    self->Play(CheckFloat(L, 2));
    return 0;
}

int EmitterShoot(lua_State* L) {
    CEmmiterWidget* self = Self<CEmmiterWidget>(L);
    self->Shoot(CheckInt(L, 2));
    return 0;
}

const luaL_Reg kEmitterMethods[] = {{"Play", EmitterPlay},
                                    {"Stop", Call<CEmmiterWidget, &CEmmiterWidget::Stop>},
                                    {"Shoot", EmitterShoot},
                                    {nullptr, nullptr}};

int ClipLoad(lua_State* L) {
    CClipWidget* self = Self<CClipWidget>(L);
    const char* path = luaL_checkstring(L, 2);
    const char* animation = luaL_optstring(L, 3, "");
    self->LoadFromXML(std::string(path), std::string(animation));
    return 0;
}

int ClipPlay(lua_State* L) {
    CClipWidget* self = Self<CClipWidget>(L);
    self->Play(CheckBool(L, 2));
    return 0;
}

// SetAnimationType(type, action): the action (or nil) is started whenever the clip stops.
int ClipSetAnimationType(lua_State* L) {
    CClipWidget* self = Self<CClipWidget>(L);
    const AnimationType type = CheckAnimationType(L, 2);
    self->SetAnimationType(type, KeepActionForWidget(L, 3));
    return 0;
}

const luaL_Reg kClipMethods[] = {{"LoadFromXML", ClipLoad},
                                 {"Play", ClipPlay},
                                 {"SetAnimationType", ClipSetAnimationType},
                                 {"Stop", Call<CClipWidget, &CClipWidget::Stop>},
                                 {nullptr, nullptr}};

// The cast helper: g_Cast:ToImage(widget) gives the widget seen as an image, or nil when it
// is not one. A nil widget gives nil; a deleted one is a script error like everywhere else.
constexpr const char* kCastHelper = "CCastHelper";

template <typename T>
int CastTo(lua_State* L) {
    // Both g_Cast:ToImage(w) and g_Cast.ToImage(w) work.
    const int index = luaL_testudata(L, 1, kCastHelper) ? 2 : 1;
    PushWidget(L, dynamic_cast<T*>(OptWidget(L, index)), kClassName<T>);
    return 1;
}

const luaL_Reg kCastMethods[] = {
    {"ToImage", CastTo<CImageWidget>},     {"ToVideo", CastTo<CVideoWidget>},
    {"ToClip", CastTo<CClipWidget>},       {"ToSpriteAnimation", CastTo<CSpriteAnimationWidget>},
    {"ToEmmiter", CastTo<CEmmiterWidget>}, {nullptr, nullptr}};

void SetGlobalInteger(lua_State* L, const char* name, int value) {
    lua_pushinteger(L, value);
    lua_setglobal(L, name);
}

template <typename T>
void RegisterKind(lua_State* L, const luaL_Reg* methods, lua_CFunction constructor) {
    RegisterClass(L, Family::Widget, kClassName<T>, kWidgetMeta, methods, constructor);
}

} // namespace

void RegisterWidgetKinds(lua_State* L) {
    RegisterKind<CImageWidget>(L, kImageMethods, NewPlain<CImageWidget>);
    RegisterKind<CSpriteAnimationWidget>(L, kSpriteAnimationMethods, SpriteAnimationNew);
    RegisterKind<CVideoWidget>(L, kVideoMethods, VideoNew);
    RegisterKind<CWindowWidget>(L, kWindowMethods, NewPlain<CWindowWidget>);
    RegisterKind<CEmmiterWidget>(L, kEmitterMethods, EmitterNew);
    RegisterKind<CClipWidget>(L, kClipMethods, NewPlain<CClipWidget>);

    SetGlobalInteger(L, "AnimationType_ForwardOnce", vesper::ui::AnimationType_ForwardOnce);
    SetGlobalInteger(L, "AnimationType_BackwardOnce", vesper::ui::AnimationType_BackwardOnce);
    SetGlobalInteger(L, "AnimationType_ForwardLoop", vesper::ui::AnimationType_ForwardLoop);
    SetGlobalInteger(L, "AnimationType_BackwardLoop", vesper::ui::AnimationType_BackwardLoop);
    SetGlobalInteger(L, "AnimationType_PingPong", vesper::ui::AnimationType_PingPong);
}

void RegisterCastHelper(lua_State* L) { RegisterGlobalObject(L, kCastHelper, "g_Cast", kCastMethods); }

} // namespace ORX::script

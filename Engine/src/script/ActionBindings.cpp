// Action queues and actions for scripts. Actions built here always use linear easing. A new
// action belongs to its script value until a queue takes it (the value is spent then) or a
// widget keeps it as a callback.

#include "script/LuaBinding.h"

#include "script/ScriptEnvironment.h"
#include "ui/EmitterWidget.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "script/LuaCallbackAction.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/ScaleActions.h"

namespace ORX::script {
namespace {

using namespace vesper::helpers;
using vesper::particles::CEmmiterWidget;
using vesper::ui::CBaseWidget;

constexpr const char* kQueue = "CActionQueue";
constexpr const char* kCallback = "CCallbackAction";

CActionQueue* SelfQueue(lua_State* L) { return CheckWidgetOf<CActionQueue>(L, 1, kQueue); }

int QueueNew(lua_State* L) {
    PushWidget(L, CActionQueue::Create(), kQueue);
    return 1;
}

int QueueAddAction(lua_State* L) {
    CActionQueue* self = SelfQueue(L);
    self->AddAction(TakeActionForQueue(L, 2));
    return 0;
}

int QueueStop(lua_State* L) {
    SelfQueue(L)->Stop();
    return 0;
}

// → the queue, or nil once skipping ended it.
int QueueSkipAction(lua_State* L) {
    PushWidget(L, SelfQueue(L)->SkipAction(), kQueue);
    return 1;
}

int QueuePause(lua_State* L) {
    SelfQueue(L)->Pause();
    return 0;
}

int QueueSetRepeatType(lua_State* L) {
    CActionQueue* self = SelfQueue(L);
    const int type = CheckInt(L, 2);
    const int count = CheckInt(L, 3);
    self->SetRepeatType(type, count);
    return 0;
}

const luaL_Reg kQueueMethods[] = {{"AddAction", QueueAddAction},         {"Stop", QueueStop},
                                  {"SkipAction", QueueSkipAction},       {"Pause", QueuePause},
                                  {"SetRepeatType", QueueSetRepeatType}, {nullptr, nullptr}};

// Constructors; the class table is argument 1, so the script's arguments start at 2.
int BaseActionNew(lua_State* L) {
    PushNewAction(L, new CBaseAction(), kActionMeta);
    return 1;
}

// (widget, duration, target value): the tweens to an alpha and to a position.
template <typename Action, auto Read>
int TweenToNew(lua_State* L, const char* className) {
    CBaseWidget* target = CheckWidget(L, 2);
    const float duration = CheckFloat(L, 3);
    const auto value = Read(L, 4);
    PushNewAction(L, new Action(duration, target, value), className);
    return 1;
}

int AlphaToNew(lua_State* L) { return TweenToNew<CAlphaToAction, CheckFloat>(L, "CAlphaToAction"); }
int MoveToNew(lua_State* L) { return TweenToNew<CMoveToAction, CheckVector>(L, "CMoveToAction"); }

// (widget, duration, offset, queue duration)
int MoveByNew(lua_State* L) {
    CBaseWidget* target = CheckWidget(L, 2);
    const float duration = CheckFloat(L, 3);
    const Vector offset = CheckVector(L, 4);
    const float queueDuration = CheckFloat(L, 5);
    PushNewAction(L, new CMoveByAction(duration, target, offset, EASING_LINEAR, queueDuration), "CMoveByAction");
    return 1;
}

// (widget, duration, position, control point)
int MoveToBezierNew(lua_State* L) {
    CBaseWidget* target = CheckWidget(L, 2);
    const float duration = CheckFloat(L, 3);
    const Vector position = CheckVector(L, 4);
    const Vector control = CheckVector(L, 5);
    PushNewAction(L, new CMoveToBezierAction(duration, target, position, control.x, control.y), "CMoveToBezierAction");
    return 1;
}

// (emitter, duration, position): moves the emitter's emission point.
int MoveToParticleNew(lua_State* L) {
    auto* emitter = CheckWidgetOf<CEmmiterWidget>(L, 2, "CEmmiterWidget");
    const float duration = CheckFloat(L, 3);
    const Vector position = CheckVector(L, 4);
    PushNewAction(L, new CMoveToParticleAction(duration, emitter, position), "CMoveToParticleAction");
    return 1;
}

// (widget, duration, scale) and (widget, duration, change)
template <typename ScaleAction>
int ScaleNew(lua_State* L, const char* className) {
    CBaseWidget* target = CheckWidget(L, 2);
    const float duration = CheckFloat(L, 3);
    const Vector scale = CheckVector(L, 4);
    PushNewAction(L, new ScaleAction(duration, target, scale.x, scale.y, scale.z), className);
    return 1;
}

int ScaleToNew(lua_State* L) { return ScaleNew<CScaleToAction>(L, "CScaleToAction"); }
int ScaleByNew(lua_State* L) { return ScaleNew<CScaleByAction>(L, "CScaleByAction"); }

// (widget, duration, queue duration)
template <typename FadeAction>
int FadeNew(lua_State* L, const char* className) {
    CBaseWidget* target = CheckWidget(L, 2);
    const float duration = CheckFloat(L, 3);
    const float queueDuration = CheckFloat(L, 4);
    PushNewAction(L, new FadeAction(duration, target, EASING_LINEAR, queueDuration), className);
    return 1;
}

int ShowNew(lua_State* L) { return FadeNew<CShowAction>(L, "CShowAction"); }
int HideNew(lua_State* L) { return FadeNew<CHideAction>(L, "CHideAction"); }

// (duration)
int SleepNew(lua_State* L) {
    PushNewAction(L, new CSleepAction(CheckFloat(L, 2)), "CSleepAction");
    return 1;
}

// (function): the action keeps a reference to the function in the main state, since the
// caller may be a coroutine that is gone by the time the action starts.
int CallbackNew(lua_State* L) {
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_State* main = CScriptEnvironment::Instance().State();
    lua_pushvalue(L, 2);
    if (main != L)
        lua_xmove(L, main, 1);
    PushNewAction(L, new CCallbackLUAAction(main), kCallback);
    return 1;
}

int CallbackStart(lua_State* L) {
    CheckAction(L, 1)->Start();
    return 0;
}

int CallbackIsEnded(lua_State* L) {
    lua_pushboolean(L, CheckAction(L, 1)->IsEnded());
    return 1;
}

const luaL_Reg kNoMethods[] = {{nullptr, nullptr}};
const luaL_Reg kCallbackMethods[] = {{"Start", CallbackStart}, {"IsEnded", CallbackIsEnded}, {nullptr, nullptr}};

struct ActionClass {
    const char* name;
    lua_CFunction constructor;
};

// In registration order.
const ActionClass kActionClasses[] = {
    {"CAlphaToAction", AlphaToNew},
    {"CMoveToParticleAction", MoveToParticleNew},
    {"CMoveToAction", MoveToNew},
    {"CMoveByAction", MoveByNew},
    {"CMoveToBezierAction", MoveToBezierNew},
    {"CSleepAction", SleepNew},
    {"CHideAction", HideNew},
    {"CShowAction", ShowNew},
    {"CScaleToAction", ScaleToNew},
    {"CScaleByAction", ScaleByNew},
};

} // namespace

void RegisterActions(lua_State* L) {
    lua_pushinteger(L, RepeatType_Unlimited);
    lua_setglobal(L, "RepeatType_Unlimited");

    RegisterClass(L, Family::Action, kActionMeta, nullptr, kNoMethods, BaseActionNew);
    RegisterClass(L, Family::Widget, kQueue, kWidgetMeta, kQueueMethods, QueueNew);
    for (const ActionClass& action : kActionClasses)
        RegisterClass(L, Family::Action, action.name, kActionMeta, kNoMethods, action.constructor);
    RegisterClass(L, Family::Action, kCallback, kActionMeta, kCallbackMethods, CallbackNew);
}

} // namespace ORX::script

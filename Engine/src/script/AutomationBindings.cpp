// The "orx" table: what an automation script uses to drive the game like a player would.
// Input goes through the application's callback slots, the same way the window layer sends it.

#include "script/LuaBinding.h"

#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "script/AutomationHost.h"
#include "script/ScriptRunner.h"
#include "ui/BaseWidget.h"
#include "ui/FocusNavigator.h"
#include "ui/LayoutLoader.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"
#include "platform/Render.h"

#include <lua.hpp>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace ORX::script {
namespace {

using vesper::managers::CScenesManager;
using vesper::ui::CBaseWidget;

IAutomationHost& Host(lua_State* L) {
    IAutomationHost* host = AutomationHost();
    if (!host)
        luaL_error(L, "no application is running");
    return *host;
}

const vesper::ui::CUiContext& Services(lua_State* L) {
    const vesper::ui::CUiContext* services = vesper::ui::Ui();
    if (!services)
        luaL_error(L, "no application is running");
    return *services;
}

CScenesManager& Scenes(lua_State* L) {
    CScenesManager* scenes = CScenesManager::Current();
    if (!scenes)
        luaL_error(L, "no scene manager is running");
    return *scenes;
}

int MouseMove(lua_State* L) {
    const float x = CheckFloat(L, 1);
    const float y = CheckFloat(L, 2);
    Host(L).InjectMouseMove(Vector(x, y));
    return 0;
}

int MouseButton(lua_State* L, bool down) {
    const int button = lua_isnoneornil(L, 1) ? 0 : CheckInt(L, 1);
    Host(L).InjectMouseButton(button, down);
    return 0;
}

int MouseDown(lua_State* L) { return MouseButton(L, true); }
int MouseUp(lua_State* L) { return MouseButton(L, false); }

int KeyDown(lua_State* L) {
    const int key = CheckInt(L, 1);
    Host(L).InjectKey(key, true);
    return 0;
}

int KeyUp(lua_State* L) {
    const int key = CheckInt(L, 1);
    Host(L).InjectKey(key, false);
    return 0;
}

// drop_file(path): the file dropped on the window, through the window layer's own events.
int DropFile(lua_State* L) {
    Host(L).InjectFileDrop(luaL_checkstring(L, 1));
    return 0;
}

// pad_attach() -> bool, pad_button(button, down), pad_axis(axis, value), pad_detach(): a virtual
// game controller on the window layer (SDL's game controller numbering); none headless.
int PadAttach(lua_State* L) {
    lua_pushboolean(L, Host(L).InjectPad(0, 0, 0));
    return 1;
}
int PadButton(lua_State* L) {
    Host(L).InjectPad(1, CheckInt(L, 1), lua_toboolean(L, 2));
    return 0;
}
int PadAxis(lua_State* L) {
    Host(L).InjectPad(2, CheckInt(L, 1), CheckInt(L, 2));
    return 0;
}
int PadDetach(lua_State* L) {
    Host(L).InjectPad(3, 0, 0);
    return 0;
}

// type_char(code point): one key press that types the character, the way the window layer
// delivers a key with its translation (letters and digits carry their own key code).
int TypeChar(lua_State* L) {
    const lua_Integer code = luaL_checkinteger(L, 1);
    luaL_argcheck(L, code > 0 && code < 0x10000, 1, "a character of the basic multilingual plane expected");
    const char16_t typed = char16_t(code);
    int key = 0;
    if ((typed >= u'0' && typed <= u'9') || (typed >= u'A' && typed <= u'Z'))
        key = int(typed);
    else if (typed >= u'a' && typed <= u'z')
        key = int(typed - u'a' + u'A');
    else if (typed == u' ')
        key = 32;
    Host(L).InjectTypedKey(key, typed);
    return 0;
}

// find(tag or name [, from]): searches the given widget, else the current scene, then the root.
int Find(lua_State* L) {
    luaL_argcheck(L, lua_type(L, 1) == LUA_TNUMBER || lua_type(L, 1) == LUA_TSTRING, 1, "tag or name expected");
    CBaseWidget* from = OptWidget(L, 2);
    const bool byTag = lua_type(L, 1) == LUA_TNUMBER;
    const int tag = byTag ? CheckInt(L, 1) : 0;
    CBaseWidget* places[2] = {from, nullptr};
    if (!from) {
        CScenesManager& scenes = Scenes(L);
        places[0] = scenes.GetScene();
        places[1] = scenes.GetRoot();
    }
    const std::string name = byTag ? std::string() : std::string(lua_tostring(L, 1));
    CBaseWidget* found = nullptr;
    for (CBaseWidget* place : places) {
        if (!place || found)
            continue;
        found = byTag ? place->GetChildByTag(tag, true) : place->GetChildByName(name, true);
    }
    PushWidget(L, found);
    return 1;
}

// box(widget) -> x, y, width, height: the bounding box of its corners in design coordinates.
int Box(lua_State* L) {
    CBaseWidget* widget = CheckWidget(L, 1);
    widget->HitTest(Vector()); // fills the hit quad from the current world matrix
    const auto& quad = widget->GetHitQuad();
    float left = quad.empty() ? 0.0f : quad[0].x, right = left;
    float top = quad.empty() ? 0.0f : quad[0].y, bottom = top;
    for (const Vector& corner : quad) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    lua_pushnumber(L, left);
    lua_pushnumber(L, top);
    lua_pushnumber(L, right - left);
    lua_pushnumber(L, bottom - top);
    return 4;
}

int Scene(lua_State* L) {
    PushWidget(L, Scenes(L).GetScene());
    return 1;
}

int Root(lua_State* L) {
    PushWidget(L, Scenes(L).GetRoot());
    return 1;
}

// orx.focused(): the widget in the keyboard's focus ring, or nil.
int Focused(lua_State* L) {
    PushWidget(L, vesper::ui::CFocusNavigator::Instance().Focused(Scenes(L).GetRoot()));
    return 1;
}

int SceneName(lua_State* L) {
    CBaseWidget* scene = Scenes(L).GetScene();
    lua_pushstring(L, scene ? scene->GetName().c_str() : "");
    return 1;
}

int StartScene(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    CScenesManager& scenes = Scenes(L);
    scenes.StartScene(std::string(name));
    return 0;
}

// load_layout(path [, name]): a new scene filled from a layout, made the current scene. The
// path is a file on disk (test fixtures) or else a resource name.
int LoadLayout(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    const char* name = luaL_optstring(L, 2, path);
    CScenesManager& scenes = Scenes(L);
    const vesper::ui::CUiContext& services = Services(L);
    bool loaded = true;
    CBaseWidget* scene = vesper::ui::CreateWidgetOf<CBaseWidget>();
    {
        scene->SetName(std::string(name));
        const Vector area = services.Screen().visibleArea;
        scene->SetSize(area.x, area.y);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            pugi::xml_document document;
            loaded = bool(document.load_file(path));
            if (loaded)
                vesper::ui::LoadLayoutElement(*scene, document.document_element());
        } else {
            scene->LoadFromFile(std::string(path));
        }
        // A layout root without a size would anchor its children from its own origin; a
        // scene fills the screen.
        if (scene->GetSize().x == 0.0f && scene->GetSize().y == 0.0f)
            scene->SetSize(area.x, area.y);
        scenes.SetScene(scene);
    }
    if (!loaded)
        return luaL_error(L, "the layout %s is not readable XML", path);
    PushWidget(L, scene);
    return 1;
}

int Screenshot(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    Services(L).Render().RequestScreenshot(std::string(path));
    return 0;
}

int LogMessage(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    Log().Message(std::string(text));
    return 0;
}

int LogError(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    Log().Error(std::string(text));
    return 0;
}

// quit(code): the game shuts down as if closed and the process ends with the code; the
// script runs no further.
int Quit(lua_State* L) {
    const int code = lua_isnoneornil(L, 1) ? 0 : CheckInt(L, 1);
    CScriptRunner::Instance().RequestQuit(code);
    const bool mainThread = lua_pushthread(L) == 1;
    lua_pop(L, 1);
    if (!mainThread)
        return lua_yield(L, 0);
    return 0;
}

// frame_stats() -> {draw_calls, polygons, presented, skipped}: the last frame's batches and
// how many frames reached the screen or were skipped as unchanged (measurements).
int FrameStats(lua_State* L) {
    CRender& render = Services(L).Render();
    lua_createtable(L, 0, 4);
    const std::pair<const char*, int> fields[] = {{"draw_calls", render.DrawCalls()},
                                                  {"polygons", render.Polygons()},
                                                  {"presented", render.PresentedFrames()},
                                                  {"skipped", render.SkippedFrames()}};
    for (const auto& [name, value] : fields) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, name);
    }
    lua_pushnumber(L, double(render.DrawnPixels()));
    lua_setfield(L, -2, "pixels");
    return 1;
}

// screen() -> {width, height, window_width, window_height, scale_x, scale_y}: the visible
// area in design units, the drawable in pixels and the pixels per design unit of the fit, so
// a script can turn a design point into the window pixel a player would click.
int ScreenFit(lua_State* L) {
    const CScreen& screen = Services(L).Screen();
    lua_createtable(L, 0, 6);
    const std::pair<const char*, float> fields[] = {
        {"width", screen.visibleArea.x},        {"height", screen.visibleArea.y}, {"window_width", screen.windowSize.x},
        {"window_height", screen.windowSize.y}, {"scale_x", screen.scaleX},       {"scale_y", screen.scaleY}};
    for (const auto& [name, value] : fields) {
        lua_pushnumber(L, value);
        lua_setfield(L, -2, name);
    }
    return 1;
}

// redraw(): the next frame is drawn and presented even if nothing changed (measurements).
int Redraw(lua_State* L) {
    Services(L).Render().Invalidate();
    return 0;
}

int FrameDelta(lua_State* L) {
    lua_pushnumber(L, Host(L).FrameDelta());
    return 1;
}

const luaL_Reg kFunctions[] = {{"mouse_move", MouseMove},
                               {"mouse_down", MouseDown},
                               {"mouse_up", MouseUp},
                               {"key_down", KeyDown},
                               {"key_up", KeyUp},
                               {"type_char", TypeChar},
                               {"drop_file", DropFile},
                               {"pad_attach", PadAttach},
                               {"pad_button", PadButton},
                               {"pad_axis", PadAxis},
                               {"pad_detach", PadDetach},
                               {"find", Find},
                               {"box", Box},
                               {"scene", Scene},
                               {"root", Root},
                               {"focused", Focused},
                               {"scene_name", SceneName},
                               {"start_scene", StartScene},
                               {"load_layout", LoadLayout},
                               {"request_screenshot", Screenshot},
                               {"log", LogMessage},
                               {"log_error", LogError},
                               {"quit", Quit},
                               {"frame_delta", FrameDelta},
                               {"frame_stats", FrameStats},
                               {"screen", ScreenFit},
                               {"redraw", Redraw},
                               {nullptr, nullptr}};

// The waiting helpers yield the coroutine, so they are plain script code.
constexpr const char* kPrelude = R"lua(
local orx = ...
-- Lua 5.2 has no utf8 library: the code points of a UTF-8 string, in order.
local function utf8_codes(text)
  local i = 1
  return function()
    if i > #text then return nil end
    local c = text:byte(i)
    local length = c < 0x80 and 1 or c < 0xE0 and 2 or c < 0xF0 and 3 or 4
    local code = length == 1 and c or c % (2 ^ (7 - length))
    for k = 1, length - 1 do code = code * 64 + (text:byte(i + k) or 0x80) % 64 end
    local at = i
    i = i + length
    return at, code
  end
end
function orx.wait_frames(count)
  for _ = 1, math.max(1, math.floor(count or 1)) do coroutine.yield() end
end
function orx.wait_seconds(seconds)
  local waited = 0
  -- The yielded time is how long the script needs no frame: a still game may sleep that long.
  repeat coroutine.yield(seconds - waited); waited = waited + orx.frame_delta() until waited >= seconds
end
function orx.wait_until(condition, seconds, what)
  local waited = 0
  while not condition() do
    coroutine.yield()
    waited = waited + orx.frame_delta()
    if waited > (seconds or 20) then
      orx.check(false, "timed out waiting for " .. (what or "a condition"))
    end
  end
end
function orx.click(x, y, button)
  orx.mouse_move(x, y); orx.wait_frames(1)
  orx.mouse_down(button); orx.wait_frames(1)
  orx.mouse_up(button); orx.wait_frames(1)
end
function orx.center(widget)
  local x, y, w, h = orx.box(widget)
  return x + w / 2, y + h / 2
end
function orx.click_widget(widget, button)
  local x, y = orx.center(widget)
  orx.click(x, y, button)
end
function orx.key_press(key)
  orx.key_down(key); orx.wait_frames(1)
  orx.key_up(key); orx.wait_frames(1)
end
function orx.type_text(text)
  for _, code in utf8_codes(text) do
    orx.type_char(code); orx.wait_frames(1)
  end
end
function orx.screenshot(path, frames)
  os.remove(path)
  orx.request_screenshot(path)
  for _ = 1, frames or 120 do
    coroutine.yield()
    local file = io.open(path, "rb")
    if file then file:close(); orx.wait_frames(1); return true end
  end
  orx.log_error("the screenshot " .. path .. " was not written")
  return false
end
function orx.check(condition, message)
  if not condition then
    orx.log_error("check failed: " .. tostring(message))
    orx.quit(2) -- not 1, which is how every normal run of the game ends
  end
  return condition
end
)lua";

} // namespace

void RegisterAutomation(lua_State* L) {
    luaL_newlib(L, kFunctions);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "orx");
    if (luaL_loadbuffer(L, kPrelude, std::char_traits<char>::length(kPrelude), "=orx") == LUA_OK) {
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 0, 0) == LUA_OK)
            return;
    }
    lua_pop(L, 1); // cannot happen with the built-in text; keeps the stack balanced if it does
}

} // namespace ORX::script

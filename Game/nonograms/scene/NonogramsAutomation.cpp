#include "nonograms/scene/NonogramsAutomation.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "nonograms/scene/NonogramsField.h"
#include "nonograms/scene/NonogramsNumbers.h"
#include "shell/scenes/LevelWindow.h"
#include "nonograms/scene/SceneNonograms.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"
#include "shell/ProfileStoreSetup.h"

#include <lua.hpp>

#include <algorithm>

namespace {

const CNonogramsField& CheckField(lua_State* L) {
    CSceneNonograms* scene = CSceneNonograms::Current();
    if (!scene || !scene->Field() || !scene->Field()->Play())
        luaL_error(L, "no nonograms level is being played");
    return *scene->Field();
}

const char* StateName(ENonogramCell state) {
    switch (state) {
    case ENonogramCell::Painted: return "painted";
    case ENonogramCell::Empty: return "empty";
    case ENonogramCell::Revealed: return "revealed";
    default: return "unknown";
    }
}

using ORX::script::SetField;

// The palette index a level file uses for a colour id; -1 for none.
int PaletteIndex(const SNonogramLevel& level, int colorId) {
    const auto found = std::find(level.palette.begin(), level.palette.end(), colorId);
    return found == level.palette.end() ? -1 : int(found - level.palette.begin());
}

// cell(x, y) -> {widget, state, color, mark, symbol}: color is the solution's palette index, -1
// for empty; mark is the picture on screen; symbol the shape a coloured cell's picture carries
// with colour symbols on.
int Cell(lua_State* L) {
    const CNonogramsField& field = CheckField(L);
    const int x = ORX::script::CheckInt(L, 1);
    const int y = ORX::script::CheckInt(L, 2);
    const CNonogramPlay& play = *field.Play();
    if (!play.Contains(x, y))
        return luaL_error(L, "cell %d, %d is outside the %d x %d grid", x, y, play.Width(), play.Height());
    lua_newtable(L);
    ORX::script::PushWidget(L, field.CellWidget(x, y));
    lua_setfield(L, -2, "widget");
    lua_pushstring(L, StateName(play.State(x, y)));
    lua_setfield(L, -2, "state");
    SetField(L, "color", PaletteIndex(field.Level(), play.Solution(x, y)));
    lua_pushstring(L, field.CellMark(x, y));
    lua_setfield(L, -2, "mark");
    if (ORX::vesper::ui::CBaseWidget* symbol = field.CellSymbol(x, y)) {
        ORX::script::PushWidget(L, symbol);
        lua_setfield(L, -2, "symbol");
    }
    return 1;
}

// palette() -> array of {widget, color, color_id, selected} in palette order.
int Palette(lua_State* L) {
    const CNonogramsField& field = CheckField(L);
    const CNonogramPlay& play = *field.Play();
    lua_newtable(L);
    for (int i = 0; i < int(play.Palette().size()); ++i) {
        lua_newtable(L);
        if (ORX::vesper::ui::CBaseWidget* button = field.ColorButton(i)) {
            ORX::script::PushWidget(L, button);
            lua_setfield(L, -2, "widget");
        }
        SetField(L, "color", i);
        SetField(L, "color_id", play.Palette()[std::size_t(i)]);
        SetField(L, "selected", i == play.Selected());
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

// clues() -> array of {widget, label, symbol, column, line, color, done}: every clue number,
// columns first; widget is the chip the player clicks, label its digits, symbol the shape beside
// them (colour symbols on), color the run's palette index.
int Clues(lua_State* L) {
    const CNonogramsField& field = CheckField(L);
    lua_newtable(L);
    const CNonogramsNumbers* numbers = field.Numbers();
    for (int i = 0; numbers && i < numbers->LabelCount(); ++i) {
        const CNonogramsNumbers::SClueView clue = numbers->Clue(i);
        lua_newtable(L);
        ORX::script::PushWidget(L, clue.chip);
        lua_setfield(L, -2, "widget");
        ORX::script::PushWidget(L, clue.label);
        lua_setfield(L, -2, "label");
        if (clue.symbol) {
            ORX::script::PushWidget(L, clue.symbol);
            lua_setfield(L, -2, "symbol");
        }
        SetField(L, "column", clue.column);
        SetField(L, "line", clue.line);
        SetField(L, "color", PaletteIndex(field.Level(), clue.color));
        SetField(L, "done", clue.done);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

// state() -> {width, height, lives, mistakes, correct_moves, hint_charge, hint_ready, won, lost,
// stars, pack, level, win_animation_done, pans, window}; pans: the field is larger than its area; window names the open window ("win", "lost", "pause") or is "".
int State(lua_State* L) {
    const CNonogramsField& field = CheckField(L);
    const CNonogramPlay& play = *field.Play();
    CSceneNonograms* scene = CSceneNonograms::Current();
    lua_newtable(L);
    SetField(L, "width", play.Width());
    SetField(L, "height", play.Height());
    SetField(L, "lives", play.LivesLeft());
    SetField(L, "mistakes", play.Mistakes());
    SetField(L, "correct_moves", play.CorrectMoves());
    SetField(L, "hint_charge", play.HintCharge());
    SetField(L, "hint_ready", play.IsHintReady());
    SetField(L, "won", play.IsWon());
    SetField(L, "lost", play.IsLost());
    SetField(L, "cursor_x", field.KeyCursor().first);
    SetField(L, "cursor_y", field.KeyCursor().second);
    SetField(L, "stars", play.Stars());
    SetField(L, "win_animation_done", field.WinAnimationDone());
    SetField(L, "pans", field.Pans());
    SetField(L, "pack", scene->GetPack());
    SetField(L, "level", scene->GetLevel());
    const char* window = "";
    if (scene->WinWindow() && scene->WinWindow()->IsOpen())
        window = "win";
    else if (scene->LostWindow() && scene->LostWindow()->IsOpen())
        window = "lost";
    else if (scene->PauseWindow() && scene->PauseWindow()->IsOpen())
        window = "pause";
    else if (scene->TutorialOffer() && scene->TutorialOffer()->IsOpen())
        window = "tutorial_offer";
    lua_pushstring(L, window);
    lua_setfield(L, -2, "window");
    return 1;
}

// progress() -> {player, last_reached, stars = {[global level] = stars}, trophies = {[id] = count}}
// of the current profile.
int Progress(lua_State* L) {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return luaL_error(L, "no profile store");
    CGamePlayer& player = store->GetCurrent();
    lua_newtable(L);
    SetField(L, "player", store->GetCurrentIndex());
    SetField(L, "last_reached", player.GetLastReachedLevel());
    lua_newtable(L);
    for (int level = 1; level < player.GetLevelSlots(); ++level) {
        lua_pushinteger(L, player.GetLevelStars(player.GetCurrentMode(), level));
        lua_rawseti(L, -2, level);
    }
    lua_setfield(L, -2, "stars");
    lua_newtable(L);
    for (const auto& [id, trophy] : player.GetTrophies(player.GetCurrentMode()))
        SetField(L, id.c_str(), trophy.count);
    lua_setfield(L, -2, "trophies");
    return 1;
}

// use_player(name): selects the profile of that name, creating it when missing (tests start
// from an empty save folder, where no profile is current).
int UsePlayer(lua_State* L) {
    const std::string name = luaL_checkstring(L, 1);
    CProfileStore* store = GetProfileStore();
    if (!store)
        return luaL_error(L, "no profile store");
    for (int slot = 0; slot < store->GetSlotCount(); ++slot)
        if (store->GetPlayer(slot).IsCreated() && store->GetPlayer(slot).GetName() == name) {
            store->SelectPlayer(slot);
            lua_pushinteger(L, slot);
            return 1;
        }
    if (!store->AddPlayer(name))
        return luaL_error(L, "cannot add the player %s", name.c_str());
    lua_pushinteger(L, store->GetCurrentIndex());
    return 1;
}

// tutorial() -> {active, finished, step, cells_opened}.
int Tutorial(lua_State* L) {
    CheckField(L);
    const CNonogramTutorial& tutorial = CSceneNonograms::Current()->Tutorial().Steps();
    lua_newtable(L);
    SetField(L, "active", tutorial.IsActive() && !tutorial.IsFinished());
    SetField(L, "finished", tutorial.IsFinished());
    SetField(L, "step", tutorial.Current());
    SetField(L, "cells_opened", tutorial.CellsOpened());
    return 1;
}

// render_stats() -> {draw_calls, polygons, fps} of the last drawn frame (measurements).
int RenderStats(lua_State* L) {
    lua_newtable(L);
    if (const ORX::vesper::ui::CUiContext* ui = ORX::vesper::ui::Ui()) {
        SetField(L, "draw_calls", ui->Render().DrawCalls());
        SetField(L, "polygons", ui->Render().Polygons());
    }
    if (ORX::vesper::managers::CScenesManager* scenes = ORX::vesper::managers::CScenesManager::Current()) {
        lua_pushnumber(L, scenes->FramesPerSecond());
        lua_setfield(L, -2, "fps");
    }
    return 1;
}

} // namespace

void RegisterNonogramsAutomation() {
    ORX::script::CScriptEnvironment& scripts = ORX::script::CScriptEnvironment::Instance();
    scripts.AddAutomationFunction("nonograms.cell", Cell);
    scripts.AddAutomationFunction("nonograms.palette", Palette);
    scripts.AddAutomationFunction("nonograms.clues", Clues);
    scripts.AddAutomationFunction("nonograms.state", State);
    scripts.AddAutomationFunction("nonograms.progress", Progress);
    scripts.AddAutomationFunction("nonograms.use_player", UsePlayer);
    scripts.AddAutomationFunction("nonograms.render_stats", RenderStats);
    scripts.AddAutomationFunction("nonograms.tutorial", Tutorial);
}

#include "mahjong/scene/MahjongAutomation.h"

#include "shell/LevelLaunch.h"
#include "shell/scenes/GameContext.h"
#include "ui/UiContext.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjong.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"
#include "shell/ProfileStoreSetup.h"

#include <lua.hpp>

namespace {

using ORX::script::SetField;

// orx.mahjong.tiles(): one table per tile of the board in board order (empty without a game).
int Tiles(lua_State* L) {
    lua_newtable(L);
    const CSceneMahjong* scene = CSceneMahjong::Current();
    if (!scene)
        return 1;
    const CBoard& board = scene->Play().Board();
    int n = 0;
    for (CGameTile* widget : scene->TileWidgets()) {
        const CTile& tile = board.Tile(widget->index);
        lua_newtable(L);
        ORX::script::PushWidget(L, widget);
        lua_setfield(L, -2, "widget");
        SetField(L, "index", tile.index);
        SetField(L, "face", tile.suit);
        SetField(L, "x", tile.x);
        SetField(L, "y", tile.y);
        SetField(L, "floor", tile.floor);
        SetField(L, "free", tile.IsFree());
        SetField(L, "selected", tile.selected);
        SetField(L, "taken", !tile.IsOnBoard());
        SetField(L, "gold", tile.IsGold());
        SetField(L, "darkened", widget->IsDarkened());
        lua_rawseti(L, -2, ++n);
    }
    return 1;
}

// orx.mahjong.state(): the counters and flags of the level in play, or nil without one.
int State(lua_State* L) {
    const CSceneMahjong* scene = CSceneMahjong::Current();
    if (!scene) {
        lua_pushnil(L);
        return 1;
    }
    const CMahjongPlay& play = scene->Play();
    lua_newtable(L);
    SetField(L, "pack", scene->GetPack());
    SetField(L, "level", scene->GetLevel());
    SetField(L, "relaxed", play.IsRelaxed());
    SetField(L, "steps", play.Steps());
    SetField(L, "min_step_task", play.MinStepTask());
    SetField(L, "max_step_task", play.MaxStepTask());
    SetField(L, "gold_taken", play.GoldTaken());
    SetField(L, "gold_total", play.GoldTotal());
    SetField(L, "shuffle_charge", play.ShuffleCharge());
    SetField(L, "shuffle_need", play.ShuffleNeed());
    SetField(L, "shuffle_ready", play.IsShuffleReady());
    SetField(L, "undo_count", int(play.UndoHistory().size()));
    SetField(L, "cursor", scene->CursorTile());
    SetField(L, "busy", scene->IsBusy() || scene->FlightsInAir() > 0);
    SetField(L, "ready", scene->IsReady());
    SetField(L, "window_open", scene->IsWindowOpen());
    SetField(L, "level_over", play.IsOver());
    SetField(L, "won", play.IsWon());
    SetField(L, "lost", scene->IsLost());
    SetField(L, "stars", play.Stars());
    SetField(L, "darken_blocked", scene->IsDarkenBlocked());
    SetField(L, "tile_set", scene->GetTileSet());
    SetField(L, "tutorial_step", scene->Tutorial().IsActive() ? scene->Tutorial().GetStep() : -1);
    SetField(L, "draw_calls", ORX::vesper::ui::Ui() ? ORX::vesper::ui::Ui()->Render().DrawCalls() : 0);
    const auto [a, b] = scene->HintPair();
    SetField(L, "hint_first", a);
    SetField(L, "hint_second", b);
    return 1;
}

// orx.mahjong.solution(): the pairs of the last deal or shuffle in the order the builder took
// them ({first, second} tile indices); taken in this order they clear the board.
int Solution(lua_State* L) {
    lua_newtable(L);
    int n = 0;
    for (const auto& [a, b] : CPathBuilder::Shared().TakeOrder()) {
        lua_createtable(L, 2, 0);
        lua_pushinteger(L, a);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, b);
        lua_rawseti(L, -2, 2);
        lua_rawseti(L, -2, ++n);
    }
    return 1;
}

// orx.mahjong.level_stars(pack, level [, mode]): the stars the current player holds for a level
// (mode "normal" or "relaxed"), and whether the level is open to play.
int LevelStars(lua_State* L) {
    const int pack = ORX::script::CheckInt(L, 1);
    const int level = ORX::script::CheckInt(L, 2);
    const std::string mode = luaL_optstring(L, 3, "normal");
    CProfileStore* store = GetProfileStore();
    if (!store || store->GetCurrentIndex() < 0) {
        lua_pushinteger(L, 0);
        lua_pushboolean(L, pack == 1 && level == 1);
        return 2;
    }
    const CGamePlayer& player = store->GetCurrent();
    const int levelsInPack = RunningGame() ? RunningGame()->settings.levelsInPack : 20;
    const int global = GlobalLevel(pack, level, levelsInPack);
    const int modeIndex = mode == "relaxed" ? 1 : 0;
    lua_pushinteger(L, player.GetLevelStars(modeIndex, global));
    // A level is open when it is the first or the one before it has stars.
    lua_pushboolean(L, global == 1 || player.GetLevelStars(modeIndex, global - 1) > 0);
    return 2;
}

// orx.mahjong.set_tile_set(n): the player picks tile set n, as in the options window; a level in
// play shows it at once.
int SetTileSet(lua_State* L) {
    const int tileSet = ORX::script::CheckInt(L, 1);
    luaL_argcheck(L, tileSet == 1 || tileSet == 2, 1, "tile set 1 or 2 expected");
    if (CProfileStore* store = GetProfileStore(); store && store->GetCurrentIndex() >= 0) {
        store->GetCurrent().SetCurrentSet(tileSet);
        store->SaveCurrent();
    }
    if (CSceneMahjong* scene = CSceneMahjong::Current())
        scene->ApplyTileSet(tileSet);
    return 0;
}

} // namespace

void RegisterMahjongAutomation() {
    auto& environment = ORX::script::CScriptEnvironment::Instance();
    environment.AddAutomationFunction("mahjong.tiles", Tiles);
    environment.AddAutomationFunction("mahjong.state", State);
    environment.AddAutomationFunction("mahjong.solution", Solution);
    environment.AddAutomationFunction("mahjong.level_stars", LevelStars);
    environment.AddAutomationFunction("mahjong.set_tile_set", SetTileSet);
}

#include "mahjong/scene/EditorAutomation.h"

#include "mahjong/UserLevels.h"
#include "mahjong/scene/EditorGrid.h"
#include "mahjong/scene/EditorPanel.h"
#include "mahjong/scene/EditorTile.h"
#include "mahjong/scene/SceneMahjongEditor.h"
#include "mahjong/scene/SceneMahjongLevelTester.h"
#include "mahjong/scene/TestLevelWindow.h"
#include "script/LuaBinding.h"
#include "script/ScriptEnvironment.h"

#include <lua.hpp>

namespace {

using ORX::script::SetField;

void SetString(lua_State* L, const char* name, const std::string& value) {
    lua_pushstring(L, value.c_str());
    lua_setfield(L, -2, name);
}

// orx.mahjong.editor(): the editor's layout and brush, or nil without an editor.
int Editor(lua_State* L) {
    const CSceneMahjongEditor* editor = CSceneMahjongEditor::Current();
    if (!editor || !editor->Grid()) {
        lua_pushnil(L);
        return 1;
    }
    const CEditorLayout& layout = editor->Grid()->Layout();
    const CEditorTile* cursor = editor->Grid()->Cursor();
    lua_newtable(L);
    SetField(L, "tiles", layout.TileCount());
    SetField(L, "gold", layout.GoldCount());
    SetField(L, "floors_shown", layout.FloorsShown());
    SetField(L, "floors_used", layout.FloorsUsed());
    SetField(L, "cursor_x", cursor->x);
    SetField(L, "cursor_y", cursor->y);
    SetField(L, "cursor_floor", cursor->floor);
    SetField(L, "cursor_invalid", cursor->invalid);
    SetField(L, "brush_type", cursor->GetType());
    SetField(L, "brush_face", cursor->GetSuit());
    SetField(L, "pack", editor->Panel()->Number(CEditorPanel::TAG_PACK, -1));
    SetField(L, "level", editor->Panel()->Number(CEditorPanel::TAG_LEVEL, -1));
    lua_newtable(L);
    int n = 0;
    for (const CLevelObject& o : layout.Objects()) {
        lua_newtable(L);
        SetField(L, "x", o.x);
        SetField(L, "y", o.y);
        SetField(L, "floor", o.floor);
        SetField(L, "type", o.type);
        SetField(L, "face", o.suit);
        lua_rawseti(L, -2, ++n);
    }
    lua_setfield(L, -2, "objects");
    return 1;
}

// orx.mahjong.tester(): the test window's state and figures, or nil before it was opened.
int Tester(lua_State* L) {
    const CTestLevelWindow* window = CTestLevelWindow::Existing();
    if (!window) {
        lua_pushnil(L);
        return 1;
    }
    const CTesterStatistics& stats = window->Statistics();
    lua_newtable(L);
    SetField(L, "open", window->IsOpen());
    SetField(L, "running", window->Tester()->IsRunning());
    SetField(L, "finished", window->IsFinished());
    SetField(L, "runs_done", window->Tester()->RunsDone());
    SetField(L, "shuffle_need", window->Tester()->ShuffleNeed());
    SetField(L, "seed", int(window->LastSeed()));
    SetField(L, "pack", window->Pack());
    SetField(L, "level", window->Level());
    SetField(L, "wins", stats.wins);
    SetField(L, "runs", stats.runs);
    SetString(L, "won_text", stats.wonText);
    SetString(L, "min_text", stats.minText);
    SetString(L, "max_text", stats.maxText);
    SetString(L, "frequent_text", stats.frequentText);
    SetString(L, "fewest_text", stats.fewestText);
    return 1;
}

// orx.mahjong.level_file(pack, level): where the editor writes that level.
int LevelFile(lua_State* L) {
    lua_pushstring(L, UserLevelFile(ORX::script::CheckInt(L, 1), ORX::script::CheckInt(L, 2)).c_str());
    return 1;
}

} // namespace

void RegisterEditorAutomation() {
    auto& environment = ORX::script::CScriptEnvironment::Instance();
    environment.AddAutomationFunction("mahjong.editor", Editor);
    environment.AddAutomationFunction("mahjong.tester", Tester);
    environment.AddAutomationFunction("mahjong.level_file", LevelFile);
}

-- One start on a screen of some size (the test sets it): the title, the players, options, trophies, pack
-- and level windows, the opening comic, the play screen with its panels, the pause window and
-- the windows that end a level (won, lost, a dead end), each button checked inside the visible
-- area, off the play field and reached by the real pointer at its visible centre; the way into
-- the game goes by real clicks.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local S = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/screens.lua")
local game = os.getenv("ORX_GAME")

local function open_with(button, ready)
  S.click(orx.find(button), button)
  return lib.find_ready(ready)
end

local function close_with(button)
  local widget = lib.find_ready(button)
  S.click(widget, button)
  lib.wait_for(function() return not lib.ready(widget) end, 5, button .. " closing its window")
  orx.wait_seconds(0.3)
end

lib.reach_title()
lib.type_name("Ann")
orx.key_press(13)
lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
orx.wait_seconds(0.5)
orx.log("screen: " .. S.describe())

S.check_all({"play", "options", "players", "trophies", "exit"})
open_with("players", "players_close")
S.check_all({"players_add", "players_edit", "players_delete"})
close_with("players_close")
open_with("options", "options_close")
S.check_all({"fullscreen", "custom_cursor", "options_credits"})
for _, name in ipairs({"music_volume", "sound_volume"}) do S.check_inside(orx.find(name), name) end
S.check_all(game == "mahjong" and {"tile_set_1", "tile_set_2"} or {"color_symbols"})
close_with("options_close")
open_with("trophies", "trophies_close")
S.check_all({"tab_normal", "tab_relaxed", "trophies_previous", "trophies_next"})
close_with("trophies_close")

if game == "mahjong" then
  open_with("play", "mode_relaxed")
  S.check_all({"mode_normal", "mode_close"})
  open_with("mode_relaxed", "pack_1")
else
  open_with("play", "pack_1")
end
S.check_all({"pack_close"})
open_with("pack_1", "level_1")
S.check_all({"level_close"})
open_with("level_1", "comic_end")
S.click(orx.find("comic_end"), "comic_end")
lib.wait_for(function() return orx.scene_name() == game end, 20, "the play screen")

-- The play screen's backdrop (tag 200) fills the visible area whatever its shape.
local function check_backdrop()
  S.check_covers(orx.find(200, orx.scene()), "the play screen's background")
end

local function check_pause()
  open_with("pause", "pause_resume")
  S.check_all({"pause_restart", "pause_levels", "pause_options", "pause_menu"})
  close_with("pause_resume")
end

if game == "mahjong" then
  local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  -- The first level offers its lessons; this run plays it plainly.
  local no = lib.find_ready("dialog_no", 20)
  S.check_all({"dialog_yes"})
  S.click(no, "dialog_no")
  local play = lib.find_ready("goals_play", 20)
  S.click(play, "goals_play")
  lib.wait_for(function() return not orx.mahjong.state().window_open end, 10, "the goals window to close")
  local function check_play_screen(buttons, panels)
    local board = orx.find("board")
    S.check_all(buttons, board)
    for _, name in ipairs(panels) do
      S.check_inside(orx.find(name), name)
      S.check_apart(orx.find(name), board, name)
    end
    for _, tile in ipairs(orx.mahjong.tiles()) do
      if not tile.taken then S.check_inside(tile.widget, "tile " .. tile.index) end
    end
  end
  check_play_screen({"darken", "shuffle", "pause", "undo"}, {"buttons", "undo_panel"})
  check_backdrop()
  -- A free tile takes a real click: the pointer's pixel lands on the tile.
  local a = M.find_pair(false)
  S.check_inside(a.widget, "a free tile")
  local index = a.index
  S.click_at(orx.center(a.widget))
  lib.wait_for(function() return orx.mahjong.tiles()[index + 1].selected end, 10, "the tile selected by a real click")
  check_pause()
  -- Normal play shows the counters where relaxed play has its undo panel.
  M.start(3, 20, "normal")
  check_play_screen({"darken", "shuffle", "pause"}, {"buttons", "counters"})
  -- The ends of a level, on levels 1-2 to 1-4 turned into editor's copies of this player: one
  -- pair of gold tiles wins; after the first pair of the next comes a dead end that offers the
  -- shuffle, and of the last a deadlock that loses the level. The pairs take real clicks.
  local folder = io.popen('find "$XDG_DATA_HOME" -name players.dat'):read("*l"):match("^(.*/)")
  local fixtures = {"one_pair_level", "dead_end_level", "deadlock_level"}
  for i, fixture in ipairs(fixtures) do
    orx.check(os.execute(string.format('mkdir -p "%slevels/1" && cp "%s/%s.xml" "%slevels/1/%d.xml"', folder,
                                       os.getenv("ORX_TEST_DIR"), fixture, folder, i + 1)), "the level " .. fixture)
  end
  local function take_first_pair(level, mode)
    M.start(1, level, mode)
    for _, tile in ipairs({M.find_pair(false)}) do
      S.check_inside(tile.widget, "tile " .. tile.index)
      S.click_at(orx.center(tile.widget))
      lib.wait_for(function() return orx.mahjong.tiles()[tile.index + 1].selected or orx.mahjong.state().steps > 0 end,
                   10, "tile " .. tile.index .. " taken by a real click")
    end
  end
  for _, mode in ipairs({"normal", "relaxed"}) do
    take_first_pair(2, mode)
    lib.find_ready("win_next", 20)
    orx.check(orx.mahjong.state().won, "the " .. mode .. " level is won")
    S.check_all({"win_next", "win_replay", "win_levels"})
  end
  for level = 3, 4 do
    take_first_pair(level, "normal")
    local ok = lib.find_ready("dialog_ok", 20)
    orx.check(orx.mahjong.state().lost == (level == 4), "the dead end of " .. fixtures[level - 1])
    S.click(ok, "dialog_ok")
    lib.wait_for(function() return not lib.ready(ok) end, 5, "the dead end's message closing")
  end
else
  local t = dofile(os.getenv("ORX_TEST_DIR") .. "/common.lua")
  lib.wait_for(function() return orx.nonograms.state().window == "tutorial_offer" end, 10, "the tutorial offer")
  S.check_all({"tutorial_no"})
  S.click(lib.find_ready("tutorial_yes"), "tutorial_yes")
  orx.wait_seconds(0.8)
  local field = orx.find("field")
  local text = orx.find("tutorial_text")
  S.check_inside(text:GetParent(), "the tutorial's text panel")
  S.check_apart(text:GetParent(), field, "the tutorial's text panel")
  local panel = orx.find("panel")
  S.check_inside(panel, "the side panel")
  S.check_apart(panel, field, "the side panel")
  S.check_all({"pause", "color_1", "color_2", "color_3"}, field) -- the lessons keep the hint off
  check_backdrop()
  check_pause()
  -- The largest picture: readable digits; where it pans, the keyboard's cursor brings its far
  -- corner into view, where a real click paints it.
  t.start(6, 20)
  field, panel = orx.find("field"), orx.find("panel")
  local s = orx.screen()
  -- A clue digit is 21/38 of the cell pitch high.
  local _, y0 = orx.center(orx.nonograms.cell(0, 0).widget)
  local _, y1 = orx.center(orx.nonograms.cell(0, 1).widget)
  local digit = (y1 - y0) * math.min(s.scale_x, s.scale_y) * 21 / 38
  orx.check(digit >= 11.95, string.format("clue digits %.1f pixels high on %s", digit, S.describe()))
  S.check_all({"hint", "pause", "color_1"})
  if not orx.nonograms.state().pans then S.check_apart(panel, field, "the side panel") end
  orx.log("the largest picture pans: " .. tostring(orx.nonograms.state().pans))
  if orx.nonograms.state().pans then
    -- The wheel over the field pans it (this one overflows sideways only).
    local before = orx.box(orx.nonograms.cell(0, 0).widget)
    local x, y = orx.center(orx.nonograms.cell(5, 5).widget)
    S.click_at(x, y, 5)
    lib.wait_for(function() return orx.box(orx.nonograms.cell(0, 0).widget) < before - 1 end, 10,
                 "the field panned by the wheel")
  end
  local last_x, last_y = orx.nonograms.state().width - 1, orx.nonograms.state().height - 1
  for _ = 0, last_x do orx.key_press(39) end
  for _ = 0, last_y do orx.key_press(40) end
  orx.wait_frames(3)
  for _, at in ipairs({{last_x, last_y}, {last_x, 0}}) do
    local widget = orx.nonograms.cell(at[1], at[2]).widget
    S.check_inside(widget, "cell " .. at[1] .. "," .. at[2])
    S.check_apart(widget, panel, "cell " .. at[1] .. "," .. at[2])
  end
  local corner = orx.nonograms.cell(last_x, last_y).widget
  local x, y = orx.center(corner)
  S.click_at(x, y, 3)
  lib.wait_for(function() return orx.nonograms.cell(last_x, last_y).state ~= "unknown" end, 10,
               "the far corner resolved by a real click")
  for _ = 0, last_x do orx.key_press(37) end
  for _ = 0, last_y do orx.key_press(38) end
  orx.wait_frames(3)
  S.check_inside(orx.nonograms.cell(0, 0).widget, "cell 0,0 after the way back")
  -- The ends of a level: a small picture solved, its last cell painted and the win window
  -- opened by real clicks; replayed from there and lost, the last mistake a real click too.
  local small = t.start(1, 4)
  t.select_color(0)
  local last
  for y = 0, small.height - 1 do
    for x = 0, small.width - 1 do
      if orx.nonograms.cell(x, y).color >= 0 then
        if last then t.click_cell(last[1], last[2]) end
        last = {x, y}
      end
    end
  end
  S.click_at(t.cell_center(last[1], last[2]))
  lib.wait_for(function() return orx.nonograms.state().won end, 10, "the picture completed by a real click")
  lib.wait_for(function() return orx.nonograms.state().win_animation_done end, 10, "the end of the win animation")
  S.click_at(t.cell_center(0, 0))
  lib.find_ready("win_next")
  S.check_all({"win_next", "win_replay", "win_levels"})
  S.click(orx.find("win_replay"), "win_replay")
  lib.wait_for(function()
    local st = orx.nonograms.state()
    return not st.won and st.window == ""
  end, 10, "the picture afresh")
  while orx.nonograms.state().lives > 0 do
    t.click_cell(t.find_empty_cell())
  end
  S.click_at(t.cell_center(t.find_empty_cell()))
  lib.find_ready("lost_replay")
  orx.check(orx.nonograms.state().window == "lost", "the last mistake loses the level")
  S.check_all({"lost_replay", "lost_menu"})
end
orx.quit(0)

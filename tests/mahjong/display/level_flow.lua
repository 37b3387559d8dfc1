-- The way around a Mahjong level, by clicks and keys (levels open in order, so the level
-- selection offers the first two): Escape during the goals window's fade opens nothing half-way; the pause window's restart and menu ask first; its options change
-- the tile set on the board at once; the win window's level button and the pause window's
-- level selection open the levels of this pack and start the chosen one without the title;
-- restart starts the same level afresh; the menu leads to the title.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local L = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/level_session.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

local function state() return orx.mahjong.state() end
local function playing(level)
  return function()
    local s = state()
    return s and s.level == level and s.ready
  end
end
-- A level just started: the first level offers its lessons (declined), then the goals.
local function past_goals()
  M.wait_until(function()
    local s = state()
    return s and s.ready and s.window_open
  end, 20, "the goals window")
  orx.wait_seconds(0.3)
  if state().level == 1 and state().pack == 1 then
    L.click("dialog_no")
  end
  L.click("goals_play")
  M.wait_until(function() return not state().window_open end, 5, "the goals window to close")
end

orx.wait_frames(3)
orx.start_level(1, 1, "normal")
M.wait_until(function()
  local s = state()
  return s and s.ready and s.window_open
end, 20, "the lessons' question")
orx.wait_seconds(0.3)
L.click("dialog_no")
-- Escape while the goals window fades out: nothing opens over the fading window.
orx.click_widget(L.find_ready("goals_play"))
orx.wait_frames(1)
orx.key_press(L.ESCAPE)
orx.wait_seconds(0.8)
orx.check(not state().window_open, "the goals window finished closing and no pause window opened over it")

local a, b = M.find_pair(true)
M.take(a, b)
orx.check(state().steps == 1, "one pair taken")

-- Restart and menu ask first; "no" keeps the level as it is.
L.open_pause()
L.ask("pause_restart", false)
L.ask("pause_menu", false)
orx.check(orx.scene_name() == "mahjong" and state().steps == 1, "declining keeps the level and its moves")
orx.check(L.find_ready("pause_resume") ~= nil, "the pause window is still open")

-- Options mid-level: another tile set shows on the board once play goes on.
L.click("pause_options")
L.click("tile_set_2")
L.click("options_close")
L.gone("options_close")
L.click("pause_resume")
M.wait_until(function() return state().tile_set == 2 and not state().busy and not state().window_open end, 10,
  "the tiles in the new set")
orx.check(orx.shell.profile().tile_set == 2, "the profile keeps the tile set")
if shots then orx.screenshot(shots .. "/mahjong_tile_set_mid_level.png") end

-- The win window's level button: the levels of pack 1, and the chosen one starts at once.
orx.key_press(string.byte("U")) -- cheats: this level won with three stars
M.wait_until(function() return state().won end, 10, "the win")
L.find_ready("win_levels")
orx.check(orx.mahjong.level_stars(1, 1) == 3, "the win is recorded with its stars")
L.click("win_levels")
L.choose_level(2)
L.wait_in_scene("mahjong", playing(2), "level 1-2 from the win window")
orx.check(state().pack == 1 and not state().relaxed, "the same pack and mode")

-- The pause window's level selection, after its question.
past_goals()
L.open_pause()
L.ask("pause_levels", true)
L.choose_level(1)
L.wait_in_scene("mahjong", playing(1), "level 1-1 from the pause window")

-- Restart, after its question: the same level afresh.
past_goals()
local c, d = M.find_pair(true)
M.take(c, d)
L.open_pause()
L.ask("pause_restart", true)
L.wait_in_scene("mahjong", function()
  local s = state()
  return s and s.level == 1 and s.ready and s.steps == 0
end, "level 1-1 again")

-- The menu, after its question, is the title.
past_goals()
L.open_pause()
L.ask("pause_menu", true)
M.wait_until(function() return orx.scene_name() == "title" end, 10, "the title")
orx.quit(0)

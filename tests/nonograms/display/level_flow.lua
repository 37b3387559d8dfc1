-- The way around a Nonograms level, by clicks and keys (levels open in order, so after 1-5
-- the level selection offers 1-1): the pause window's restart and menu
-- ask first; its options open mid-level; the win window's level button and the pause window's
-- level selection open the levels of this pack and start the chosen one without the title;
-- restart starts the same level afresh; the menu leads to the title.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local L = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/level_session.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

local function state()
  local ok, s = pcall(orx.nonograms.state)
  return ok and s or nil
end
-- A fresh scene of the level; levels 1 to 3 offer their lessons first, which are declined.
local function playing(level)
  local offered = level > 3
  return function()
    local s = state()
    if s and s.level == level and s.window == "tutorial_offer" then
      L.click("tutorial_no")
      offered = true
      return false
    end
    return offered and s and s.level == level and s.window == "" and s.correct_moves == 0
  end
end
-- A right move: the first coloured cell, painted in its colour.
local function paint_one()
  local s = orx.nonograms.state()
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do
      local c = orx.nonograms.cell(x, y)
      if c.color >= 0 and c.state == "unknown" then
        t.select_color(c.color)
        t.click_cell(x, y)
        return
      end
    end
  end
end

orx.wait_frames(3)
orx.nonograms.use_player("Tester")
t.start(1, 5)
paint_one()
orx.check(orx.nonograms.state().correct_moves == 1, "one right move")

-- Restart and menu ask first; "no" keeps the level as it is.
L.open_pause()
orx.check(orx.nonograms.state().window == "pause", "Escape opens the pause window")
if shots then orx.screenshot(shots .. "/nonograms_pause_window.png") end
L.ask("pause_restart", false)
L.ask("pause_menu", false)
orx.check(orx.scene_name() == "nonograms" and orx.nonograms.state().correct_moves == 1,
  "declining keeps the level and its moves")

-- Options mid-level, back to the pause window, then play on.
local symbols = orx.shell.profile().color_symbols
L.click("pause_options")
L.click("color_symbols")
L.click("options_close")
L.gone("options_close")
orx.check(orx.shell.profile().color_symbols ~= symbols, "the option changed mid-level")
L.click("pause_resume")
t.wait_until(function() return orx.nonograms.state().window == "" end, 5, "play again")

-- The win window's level button: the levels of pack 1, and the chosen one starts at once.
t.solve()
t.open_win_window()
orx.check(orx.nonograms.progress().stars[5] == 3, "the win is recorded once, with its stars")
L.click("win_levels")
L.choose_level(1)
L.wait_in_scene("nonograms", playing(1), "level 1-1 from the win window")

-- The pause window's level selection, after its question.
orx.wait_seconds(0.5)
L.open_pause()
L.ask("pause_levels", true)
L.choose_level(1)
L.wait_in_scene("nonograms", playing(1), "level 1-1 from the pause window")

-- Restart, after its question: the same level afresh.
orx.wait_seconds(0.5)
paint_one()
L.open_pause()
L.ask("pause_restart", true)
L.wait_in_scene("nonograms", playing(1), "level 1-1 again")

-- The menu, after its question, is the title.
orx.wait_seconds(0.5)
L.open_pause()
L.ask("pause_menu", true)
t.wait_until(function() return orx.scene_name() == "title" end, 10, "the title")
orx.quit(t.PASSED)

-- A windowed game resized three times by the window manager while a level is on screen: the
-- screen fit, the pointer's mapping and the play screen's layout follow each new size at once.
-- Then the title bar's double click (maximise) takes the game to fullscreen.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local S = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/screens.lua")
local game = os.getenv("ORX_GAME")

local run = S.run

lib.reach_title()
lib.name_first_player("Ann")
lib.open("options", "fullscreen")
lib.click("fullscreen")
lib.wait_for(function() return not orx.shell.profile().window_fullscreen end, 10, "windowed mode")
lib.wait_for(function() return orx.screen().window_width < 1900 end, 10, "the window at its windowed size")
lib.click("options_close")
orx.wait_seconds(0.5)

local field_name = game == "mahjong" and "board" or "field"
if game == "mahjong" then
  local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  M.start(3, 20, "normal")
else
  local t = dofile(os.getenv("ORX_TEST_DIR") .. "/common.lua")
  t.start(6, 20)
end

local function check_layout()
  local field = orx.find(field_name)
  if game == "mahjong" then
    for _, name in ipairs({"counters", "buttons"}) do
      S.check_inside(orx.find(name), name)
      S.check_apart(orx.find(name), field, name)
    end
    S.check_inside(field, "the board")
  else
    local panel = orx.find("panel")
    S.check_inside(panel, "the side panel")
    if not orx.nonograms.state().pans then S.check_apart(panel, field, "the side panel") end
    S.check_inside(orx.nonograms.cell(0, 0).widget, "the first cell")
  end
  S.check_reached(orx.find("pause"), "pause")
end

check_layout()
for _, size in ipairs({{1000, 700}, {1700, 760}, {820, 620}}) do
  run(string.format("xdotool windowsize %s %d %d", S.window(), size[1], size[2]))
  lib.wait_for(function()
    local s = orx.screen()
    return s.window_width == size[1] and s.window_height == size[2]
  end, 20, string.format("the drawable at %dx%d", size[1], size[2]))
  orx.wait_frames(3)
  orx.log("resized: " .. S.describe())
  check_layout()
end

-- The window manager's maximise (a double click on the title bar) is fullscreen in this game.
local info = run("xwininfo -id " .. S.window())
local x = tonumber(info:match("Absolute upper%-left X:%s*(%-?%d+)"))
local y = tonumber(info:match("Absolute upper%-left Y:%s*(%-?%d+)"))
local top = tonumber(run("xprop -id " .. S.window() .. " _NET_FRAME_EXTENTS"):match("=%s*%d+,%s*%d+,%s*(%d+)"))
orx.check(x ~= nil and y ~= nil and top ~= nil and top > 0, "the window and its title bar: " .. info)
run(string.format("xdotool mousemove %d %d click --repeat 2 --delay 80 1", x + 200, y - math.floor(top / 2)))
lib.wait_for(function() return orx.shell.profile().window_fullscreen end, 20, "fullscreen after maximising")
lib.wait_for(function() return orx.screen().window_width == 1920 end, 20, "the drawable at the desktop's size")
orx.wait_frames(3)
check_layout()
orx.quit(0)

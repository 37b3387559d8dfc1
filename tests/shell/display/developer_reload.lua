-- The developer reload (Shift+R, cheats on) rebuilds what the scene shows: the title its screen,
-- a Mahjong level its board, dealt afresh.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local SHIFT, R = 16, 82

local function reload()
  orx.key_down(SHIFT)
  orx.key_press(R)
  orx.key_up(SHIFT)
  orx.wait_frames(3)
end

lib.reach_title()
lib.type_name("Ann")
orx.key_press(13)
lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
lib.find_ready("play")
local title = orx.scene()
local shown = #title:GetChildren()

reload()
orx.check(orx.scene() == title and orx.scene_name() == "title", "the title stays the scene")
orx.check(#title:GetChildren() == shown, "the title shows its " .. shown .. " children again, not "
  .. #title:GetChildren())
lib.click("options")
lib.find_ready("options_close")
lib.click("options_close")
lib.find_ready("play")

orx.start_level(1, 2)
local function board_ready()
  local s = orx.mahjong.state()
  return s ~= nil and s.ready and #orx.mahjong.tiles() > 0
end
lib.wait_for(board_ready, 20, "the level")
local tiles = #orx.mahjong.tiles()

reload()
lib.wait_for(board_ready, 20, "the level after the reload")
orx.check(#orx.scene():GetChildren() > 0, "the level's screen is back")
local s = orx.mahjong.state()
orx.check(s.pack == 1 and s.level == 2 and s.steps == 0, "the same level starts again")
orx.check(#orx.mahjong.tiles() == tiles, "all " .. tiles .. " tiles are dealt again")
lib.wait_for(function() return orx.find("goals_play") and lib.ready(orx.find("goals_play")) end, 10,
  "the goals window")
orx.quit(0)

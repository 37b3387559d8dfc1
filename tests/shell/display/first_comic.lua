-- Play, (Mahjong: mode,) pack 1, level 1: the opening comic comes the first time only.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()

local function start_level_one()
  lib.click("play")
  if os.getenv("ORX_GAME") == "mahjong" then
    lib.shot("game_mode")
    lib.click("mode_normal")
  end
  lib.find_ready("pack_1")
  lib.shot("select_pack")
  lib.click("pack_1")
  lib.find_ready("level_1")
  lib.shot("select_level")
  lib.click("level_1")
end

if lib.run == 1 then
  lib.type_name("Ann")
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
  orx.wait_seconds(0.5)
  start_level_one()
  lib.find_ready("comic_end", 5)
  orx.wait_seconds(0.5)
  lib.shot("comic")
  lib.click("comic_next")
  orx.wait_seconds(0.5)
  lib.click("comic_end")
  lib.wait_for(function() return orx.scene_name() ~= "title" end, 10, "the game")
  orx.check(orx.shell.profile().comics_shown, "the profile remembers the comic")
  orx.quit(0)
else
  orx.check(orx.shell.profile().comics_shown, "the comic was seen in the first run")
  start_level_one()
  lib.wait_for(function()
    orx.check(orx.find("comic_end") == nil, "no comic the second time")
    return orx.scene_name() ~= "title"
  end, 10, "the game")
  orx.quit(0)
end

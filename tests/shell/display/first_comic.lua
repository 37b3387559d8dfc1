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
  lib.name_first_player("Ann")
  start_level_one()
  -- The first picture's voice starts 1.4 s of game time (0.4 s fade-in, 1 s pause) after the
  -- comic is attached; each of the queue's three steps may end two frames late.
  local edition = io.open("Resources/xml/editions/" .. os.getenv("ORX_GAME") .. "/comics/start.xml")
  local comic = (edition or io.open("Resources/xml/comics/start.xml")):read("*a")
  local voice = comic:match('audio="([^"]+)"')
  lib.wait_for(function() return orx.find("comic_end") ~= nil end, 10, "the comic")
  local clock, largest = 0, 0
  while not g_SoundManager:IsPlaying(voice) do
    orx.wait_frames(1)
    clock = clock + orx.frame_delta()
    largest = math.max(largest, orx.frame_delta())
    orx.check(clock < 3, "the voice " .. voice .. " starts")
  end
  orx.check(clock >= 1.4 - largest and clock <= 1.4 + 6 * largest,
            "the voice starts 1.4 s after the comic, got " .. clock)
  lib.find_ready("comic_end", 5)
  lib.shot("comic")
  lib.click("comic_next")
  orx.wait_seconds(0.5)
  -- A second press while the comic fades out does nothing more: one level starts.
  local ending = lib.find_ready("comic_end")
  orx.click_widget(ending)
  orx.click_widget(ending)
  local scenes, last = 0, orx.scene()
  for _ = 1, 90 do
    orx.wait_seconds(1 / 60)
    if orx.scene() ~= last then scenes, last = scenes + 1, orx.scene() end
  end
  orx.check(orx.scene_name() ~= "title" and scenes == 1, "one press started one level, scenes " .. scenes)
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

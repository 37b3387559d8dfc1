-- Options: music volume, fullscreen off and on, and the tile set survive a restart.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()

if lib.run == 1 then
  lib.name_first_player("Ann")
  lib.click("options")
  lib.shot("options")
  -- Drag the music knob from the middle to a fifth of the bar.
  local slider = lib.find_ready("music_volume")
  local x, y, w, h = orx.box(slider)
  local knob = slider:GetChildren()[#slider:GetChildren()]
  local kx, ky = orx.center(knob)
  orx.mouse_move(kx, ky); orx.wait_frames(1)
  orx.mouse_down(); orx.wait_frames(1)
  orx.mouse_move(kx - w * 0.3, ky); orx.wait_frames(1)
  orx.mouse_up(); orx.wait_frames(2)
  local music = orx.shell.profile().music
  orx.check(music > 10 and music < 35, "the music volume follows the knob, got " .. music)
  -- By keyboard: the ring reaches the slider, and right and left move it by steps of 5.
  local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
  K.focus("music_volume")
  K.press(K.RIGHT)
  K.press(K.RIGHT)
  local louder = orx.shell.profile().music
  orx.check(math.abs(louder - (music + 10)) < 0.5, "two steps right: " .. music .. " -> " .. louder)
  K.press(K.LEFT)
  orx.check(math.abs(orx.shell.profile().music - (music + 5)) < 0.5, "one step back left")
  orx.check(K.focused_name() == "music_volume", "the arrows moved the value, not the ring")
  -- The sound slider changes nothing while dragged; its release sets the volume and plays the
  -- click at it.
  lib.wait_for(function() return not g_SoundManager:IsPlaying("button_click") end, 5, "a quiet moment")
  local sound_slider = lib.find_ready("sound_volume")
  local sound_knob = sound_slider:GetChildren()[#sound_slider:GetChildren()]
  local sx, sy = orx.center(sound_knob)
  local sound = orx.shell.profile().sound
  orx.mouse_move(sx, sy); orx.wait_frames(1)
  orx.mouse_down(); orx.wait_frames(1)
  orx.mouse_move(sx - w * 0.3, sy); orx.wait_frames(2)
  orx.check(orx.shell.profile().sound == sound and not g_SoundManager:IsPlaying("button_click"),
            "dragging the sound knob changes nothing yet")
  orx.mouse_up(); orx.wait_frames(2)
  local quieter = orx.shell.profile().sound
  orx.check(quieter < sound - 10, "the release sets the sound volume: " .. sound .. " -> " .. quieter)
  orx.check(g_SoundManager:IsPlaying("button_click"), "the release plays the click")
  -- The cursor box swaps the system pointer for the game's own picture, and back.
  local custom = orx.shell.profile().cursor
  orx.check(orx.shell.profile().cursor_shown == custom, "the game's cursor follows the setting")
  for _, on in ipairs({not custom, custom}) do
    lib.click("custom_cursor")
    local profile = orx.shell.profile()
    orx.check(profile.cursor == on and profile.cursor_shown == on, "the game's cursor " .. (on and "on" or "off"))
  end
  -- A new player plays fullscreen: off, on, and off again.
  orx.check(orx.shell.profile().fullscreen, "a new player starts fullscreen")
  lib.click("fullscreen")
  orx.check(not orx.shell.profile().fullscreen, "fullscreen off")
  orx.wait_seconds(0.5)
  lib.click("fullscreen")
  orx.check(orx.shell.profile().fullscreen and orx.shell.profile().window_fullscreen, "fullscreen on")
  orx.wait_seconds(0.5)
  lib.click("fullscreen")
  orx.check(not orx.shell.profile().fullscreen, "fullscreen off again")
  orx.wait_seconds(0.5)
  if orx.find("tile_set_2") and orx.find("tile_set_2"):IsVisible() then
    lib.click("tile_set_2")
    orx.check(orx.shell.profile().tile_set == 2, "tile set 2 chosen")
  end
  lib.click("options_close")
  orx.wait_seconds(0.5)
  orx.quit(0)
else
  local profile = orx.shell.profile()
  orx.check(profile.music > 10 and profile.music < 35, "the music volume holds, got " .. profile.music)
  orx.check(not profile.fullscreen and not profile.window_fullscreen, "the game starts in a window")
  if os.getenv("ORX_GAME") == "mahjong" then
    orx.check(profile.tile_set == 2, "tile set 2 holds")
  end
  orx.quit(0)
end

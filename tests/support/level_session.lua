-- Steps around a level that both games share, driven by real clicks and keys: the pause
-- window and its questions, the level selection opened from the game, and a watch that the
-- game never passes through the title on the way from one level to another.
local L = {}

L.ESCAPE = 27

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local W = dofile(here .. "widgets.lua")
local ready = W.ready
L.find_ready = W.find_ready

function L.click(name)
  W.click(name)
  orx.wait_frames(2)
end

function L.gone(name, seconds)
  orx.wait_until(function()
    local w = orx.find(name)
    return w == nil or not ready(w)
  end, seconds or 5, name .. " to close")
  orx.wait_seconds(0.2)
end

function L.open_pause()
  orx.key_press(L.ESCAPE)
  return L.find_ready("pause_resume")
end

-- A pause button that leaves asks first; "no" keeps the pause window and the level.
function L.ask(button, answer)
  L.click(button)
  L.click(answer and "dialog_yes" or "dialog_no")
  L.gone(answer and "dialog_yes" or "dialog_no")
end

-- Waits until until() holds while the scene stays scene_name all the way (never the title).
function L.wait_in_scene(scene_name, until_, what)
  orx.wait_until(function()
    orx.check(orx.scene_name() == scene_name, what .. ": the game went to " .. orx.scene_name())
    return until_()
  end, 20, what)
end

-- The level window opened from the game shows this pack; choosing a level leaves for it.
function L.choose_level(level_in_pack)
  local button = L.find_ready("level_" .. level_in_pack)
  orx.check(not button:IsDisabled(), "level " .. level_in_pack .. " is open")
  orx.click_widget(button)
  orx.wait_frames(2)
end

return L

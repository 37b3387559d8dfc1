-- Steps the shell display tests share: they drive the game only through clicks and keys.
local lib = {}

lib.run = tonumber(os.getenv("ORX_RUN") or "1")
lib.shots = os.getenv("ORX_SHOTS")

lib.wait_for = orx.wait_until

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local W = dofile(here .. "../../support/widgets.lua")
lib.ready = W.ready
lib.find_ready = W.find_ready
lib.click = W.click

function lib.shot(name)
  if lib.shots then orx.screenshot(lib.shots .. "/" .. name .. ".png") end
end

-- Splash (a click skips each step), preloader, then the title with its curtain lifted.
function lib.reach_title(shoot)
  if shoot then orx.wait_seconds(1.6); lib.shot("splash") end
  lib.wait_for(function()
    if orx.scene_name() == "splash" then orx.click(0, 0) end
    return orx.scene_name() == "preloader" or orx.scene_name() == "title"
  end, 30, "the preloader")
  if shoot and orx.scene_name() == "preloader" then orx.wait_seconds(0.6); lib.shot("preloader") end
  lib.wait_for(function() return orx.scene_name() == "title" end, 30, "the title")
  orx.wait_seconds(0.6)
end

-- Clicks a button and waits until a widget of the window it opens is ready.
function lib.open(button, ready)
  lib.click(button)
  lib.find_ready(ready)
end

function lib.type_name(name)
  local input = lib.find_ready("player_name")
  orx.click_widget(input)
  for _ = 1, 14 do orx.key_press(8) end -- Backspace whatever the field held
  orx.type_text(name)
  orx.check(input:GetText() == name, "the field shows " .. name .. ", not " .. input:GetText())
end

-- The first start's name window: the name typed, Enter, and the one player it makes.
function lib.name_first_player(name)
  lib.type_name(name)
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
  orx.wait_seconds(0.5)
end

function lib.player_name_text()
  local text = orx.find(400, orx.scene())
  return text and text:GetText() or ""
end

-- The names in the players window's rows that are shown, in slot order.
function lib.player_rows()
  local names = {}
  for slot = 0, 6 do
    local row = orx.find("player_row_" .. slot)
    if row and row:IsVisible() then
      names[#names + 1] = row:GetChildByTag(0, true):GetText()
    end
  end
  return names
end

return lib

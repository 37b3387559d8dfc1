-- By keyboard alone, from a fresh save folder: name the first player, open the first level
-- through the focus ring, decline the tutorial, and solve the picture with the cell cursor
-- (number keys choose colours, Space paints, Shift+arrows paint runs as a drag does). No
-- mouse event is sent.
local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

K.name_first_player("Kay")
K.activate("play")
K.activate("pack_1")
K.activate("level_1")
K.activate("comic_end")
orx.wait_until(function() return orx.scene_name() == "nonograms" end, 20, "the game")
orx.wait_until(function()
  local ok, s = pcall(orx.nonograms.state)
  return ok and s.window == "tutorial_offer"
end, 10, "the tutorial offer")
K.activate("tutorial_no")
orx.wait_until(function() return orx.nonograms.state().window == "" end, 5, "play")
orx.wait_seconds(0.5) -- the offer's closing animation

local s = orx.nonograms.state()
local shot_taken = false
for index = 0, #orx.nonograms.palette() - 1 do
  K.press(string.byte("1") + index)
  orx.check(orx.nonograms.palette()[index + 1].selected, "key " .. (index + 1) .. " chose colour " .. index)
  for y = 0, s.height - 1 do
    local x = 0
    while x < s.width do
      if orx.nonograms.cell(x, y).color == index and orx.nonograms.cell(x, y).state == "unknown" then
        local last = x
        while last + 1 < s.width and orx.nonograms.cell(last + 1, y).color == index do last = last + 1 end
        K.nonograms_cursor_to(x, y)
        if last > x then K.nonograms_cursor_to(last, y, true) end
        if shots and not shot_taken and last > x then
          orx.screenshot(shots .. "/nonograms_keyboard_line.png")
          shot_taken = true
        end
        K.press(K.SPACE)
        orx.wait_seconds(0.3)
        x = last + 1
      else
        x = x + 1
      end
    end
  end
end
s = orx.nonograms.state()
orx.check(s.won and s.mistakes == 0, "the picture was solved by keyboard without a mistake")
-- As a click after the win animation, Space opens the win window.
orx.wait_until(function()
  if orx.nonograms.state().window == "win" then return true end
  K.press(K.SPACE)
  orx.wait_seconds(0.5)
  return false
end, 15, "the win window")
K.focus("win_next")
if shots then orx.screenshot(shots .. "/nonograms_keyboard_focus_win.png") end
orx.check(orx.nonograms.progress().stars[1] == 3, "three stars in the profile")
orx.quit(0)

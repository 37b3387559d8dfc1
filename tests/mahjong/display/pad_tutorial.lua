-- The first lesson names the buttons of the device used last: the mouse's until a game
-- controller is used, the controller's from then on, the mouse's again once the mouse moves;
-- the controller then takes the lit pair with the d-pad and A.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local P = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/pad.lua")

local function text() return orx.find("tutorial"):GetChildByTag(1, true):GetText() end
local function says(words, what)
  orx.check(text():find(words, 1, true) ~= nil, what .. ": \"" .. text() .. "\"")
end

orx.wait_frames(3)
orx.seed_rules(1)
orx.start_level(1, 1, "normal")
orx.wait_frames(2)
M.wait_until(function() return orx.find("dialog_yes") ~= nil and orx.mahjong.state().window_open end, 20, "the tutorial offer")
orx.wait_seconds(0.4)
orx.click_widget(orx.find("dialog_yes"))
M.wait_until(function() return orx.find("goals_play") ~= nil and orx.find("goals_play"):IsVisible() and orx.mahjong.state().window_open end, 5, "the goals window")
orx.wait_seconds(0.4)
orx.click_widget(orx.find("goals_play"))
M.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
orx.check(orx.mahjong.state().tutorial_step == 0, "the first lesson")
says("Click two matching free tiles", "the mouse's words")

P.attach()
says("Click two matching free tiles", "a controller plugged in is not yet used")
P.press(P.RIGHT)
says("Move to two matching free tiles with the d-pad and press A", "the controller's words once it is used")
orx.mouse_move(30, 30)
orx.wait_frames(2)
says("Click two matching free tiles", "the mouse's words again once it moved")
P.press(P.LEFT)
says("press A on each", "the controller's words again")

-- The lit pair, with the controller alone.
local free = {}
for _, t in ipairs(orx.mahjong.tiles()) do
  if t.free then free[#free + 1] = t.index end
end
orx.check(#free == 2, "the lesson leaves two tiles free, not " .. #free)
for _, index in ipairs(free) do
  P.mahjong_cursor_to(index)
  P.press(P.A)
end
M.wait_until(function() return orx.mahjong.state().tutorial_step == 1 end, 5, "the next lesson")
says("Well done!", "the next lesson's text")
orx.quit(0)

-- The lessons name the buttons of the device used last: the mouse's until a game controller
-- is used, the controller's from then on, the mouse's again once the mouse moves. The
-- controller alone then takes the first two pairs (d-pad and A) and presses the darkening
-- button (Back to the buttons, the d-pad, A, Back round to the board). Every text shown fits
-- its panel in the language the game runs in (LC_ALL); the exact words are checked in English.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local P = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/pad.lua")
local english = (os.getenv("LC_ALL") or "en"):sub(1, 2) == "en"
local shots = os.getenv("ORX_TEST_SHOTS")

local function label() return orx.find("tutorial"):GetChildByTag(1, true) end
local function text() return label():GetText() end
local function says(words, what)
  local _, _, w, h = orx.box(label())
  local _, _, pw, ph = orx.box(orx.find("tutorial"))
  orx.check(w <= pw and h <= ph, string.format("%s: the text (%d x %d) fits its panel (%d x %d)", what, w, h, pw, ph))
  if english then orx.check(text():find(words, 1, true) ~= nil, what .. ": \"" .. text() .. "\"") end
end

-- The tiles the lesson leaves free, taken with the controller.
local function take_free_pair()
  local free = {}
  for _, t in ipairs(orx.mahjong.tiles()) do
    if t.free then free[#free + 1] = t.index end
  end
  orx.check(#free == 2, "the lesson leaves two tiles free, not " .. #free)
  for _, index in ipairs(free) do
    P.mahjong_cursor_to(index)
    P.press(P.A)
  end
end

orx.wait_frames(3)
M.start_tutorial()
orx.check(orx.mahjong.state().tutorial_step == 0, "the first lesson")
says("Click two matching free tiles", "the mouse's words")
local mouse = text()

P.attach()
orx.check(text() == mouse, "a controller plugged in is not yet used")
P.press(P.RIGHT)
orx.check(text() ~= mouse, "the controller's words once it is used")
says("Move to two matching free tiles with the d-pad and press A", "the controller's words")
orx.mouse_move(30, 30)
orx.wait_frames(2)
orx.check(text() == mouse, "the mouse's words again once it moved")
P.press(P.LEFT)
says("press A on each", "the controller's words again")

take_free_pair()
M.wait_until(function() return orx.mahjong.state().tutorial_step == 1 end, 5, "the second lesson")
says("Well done!", "the second lesson")
take_free_pair()
M.wait_until(function() return orx.mahjong.state().tutorial_step == 2 end, 5, "the darkening lesson")
says("Back takes you to the buttons", "the darkening lesson in the controller's words")
if shots then orx.screenshot(shots .. "/mahjong_pad_tutorial_" .. (os.getenv("LC_ALL") or "en"):sub(1, 2) .. ".png") end
P.press(P.BACK)
orx.check(orx.focused() ~= nil, "Back leaves the board for its buttons")
P.focus("darken")
P.press(P.A)
M.wait_until(function() return orx.mahjong.state().tutorial_step ~= 2 end, 5, "the lesson after the darkening")
for _ = 1, 10 do
  if orx.focused() == nil then break end
  P.press(P.BACK)
end
orx.check(orx.focused() == nil, "Back comes round to the board")
P.press(P.RIGHT)
orx.check(orx.mahjong.state().cursor >= 0, "the d-pad moves the tile cursor again")
orx.quit(0)

-- The tutorial names the buttons of the device used last: the mouse's until a game controller
-- is used, the controller's from then on (its A goes on from a text step, the d-pad and A paint
-- an action step's cells), the mouse's again once the mouse moves. Every text fits its panel
-- in the language the game runs in (LC_ALL); the exact words are checked in English.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local P = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/pad.lua")
local english = (os.getenv("LC_ALL") or "en"):sub(1, 2) == "en"

local function step() return orx.nonograms.tutorial().step end
local function text() return orx.find("tutorial_text"):GetText() end
local function says(words, what)
  if english then orx.check(text():find(words, 1, true) ~= nil, what .. ": \"" .. text() .. "\"") end
end

orx.wait_frames(3)
t.start_tutorial()
orx.check(step() == 0, "the first step")
says("(Click to continue.)", "the mouse's words before a controller is used")
local mouse = text()

P.attach()
orx.check(text() == mouse, "a controller plugged in is not yet used")
P.press(P.RIGHT) -- nothing to move on a text step: only the device changes
orx.check(step() == 0, "the d-pad does not go on from a text step")
orx.check(text() ~= mouse, "the text changed to the controller's words")
says("(Press A to continue.)", "the controller's words on the step shown")
t.tutorial_text_fits()
P.press(P.A)
orx.check(step() == 1, "A goes on from a text step")
P.press(P.A)
orx.check(step() == 2, "A goes on again")
says("A paints a cell in the selected colour, B marks it empty.", "the tools named by their buttons")
t.tutorial_text_fits()
local pad = text()

orx.mouse_move(200, 700)
orx.wait_frames(2)
orx.check(text() ~= pad, "the mouse moved: its words again")
says("Left button paints a cell", "the mouse's buttons")
says("(Click to continue.)", "a click goes on")
orx.click(200, 700)
orx.wait_frames(3)
orx.check(step() == 3, "a click goes on")

P.press(P.A)
orx.check(step() == 4, "the first action step, by the controller")
says("move to each with the d-pad and press A", "the action step in the controller's words")
t.tutorial_text_fits()
for x = 0, 4 do
  P.nonograms_cursor_to(x, 3)
  P.press(P.A)
end
orx.check(step() == 5, "the hull row painted with the controller finishes step 4")
orx.quit(t.PASSED)

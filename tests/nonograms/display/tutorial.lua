-- Pack 1 level 1 offers the tutorial; accepted, it runs through its twelve steps by clicks on
-- the screen and the operations each action step asks for (a cell outside the step is refused,
-- and so is a cell of another colour than the one selected), and then the level is finished to
-- the win. Every step's text fits its panel in the language the game runs in (LC_ALL).
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local shots = os.getenv("ORX_TEST_SHOTS")

local function step() return orx.nonograms.tutorial().step end

local text_fits = t.tutorial_text_fits

local function click_through(expected)
  orx.check(step() == expected, "at step " .. expected .. ", not " .. step())
  text_fits()
  orx.click(200, 700) -- anywhere the field and panel do not take
  orx.wait_frames(3)
end

orx.wait_frames(3)
t.start_tutorial()
orx.check(orx.find("tutorial_text"):IsVisible(), "the tutorial text shows")
for s = 0, 3 do click_through(s) end
orx.check(step() == 4, "the first action step")
orx.wait_seconds(0.3)
if shots then orx.screenshot(shots .. "/nonograms_tutorial.png") end
t.click_cell(0, 4) -- not one of the step's cells
orx.check(orx.nonograms.cell(0, 4).state == "unknown", "a cell outside the step is refused")
click_through(4)
orx.check(step() == 4, "a click does not skip an action step")
t.drag(0, 3, 4, 3)
orx.check(step() == 5, "the dragged hull row finishes step 4")
click_through(5)
text_fits()
t.drag(2, 0, 2, 4) -- over the hull cell painted before
orx.check(step() == 7, "the mast finishes step 6")
text_fits()
t.click_cell(1, 4)
text_fits()
t.click_cell(3, 4)
orx.check(step() == 9, "steps 7 and 8")
text_fits()
t.click_cell(4, 2) -- painting is refused here
orx.check(orx.nonograms.cell(4, 2).state == "unknown" and step() == 9, "step 9 wants the right button")
t.click_cell(4, 2, 2)
orx.check(orx.nonograms.cell(4, 2).state == "empty" and step() == 10, "marked empty")
text_fits()
t.click_cell(0, 2) -- the sail colour is not selected yet
orx.check(orx.nonograms.cell(0, 2).state == "unknown" and step() == 10, "step 10 wants the sail colour")
t.select_color(1)
t.drag(0, 2, 1, 2)
orx.check(step() == 11, "step 10")
click_through(11)
local tut = orx.nonograms.tutorial()
orx.check(tut.finished and not tut.active, "the tutorial is over after step 11")
orx.check(orx.nonograms.state().mistakes == 0, "the tutorial made no mistakes")

t.solve()
orx.check(orx.nonograms.state().won, "the level is won after the tutorial")
t.open_win_window()
orx.quit(t.PASSED)

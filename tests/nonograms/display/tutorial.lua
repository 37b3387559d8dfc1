-- Pack 1 level 1 offers the tutorial; accepted, it runs through its twelve steps by clicks on
-- the screen and the operations each action step asks for (a cell outside the step is refused),
-- and then the level is finished to the win.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local shots = os.getenv("ORX_TEST_SHOTS")

local function step() return orx.nonograms.tutorial().step end

local function click_through(expected)
  orx.check(step() == expected, "at step " .. expected .. ", not " .. step())
  orx.click(200, 700) -- anywhere the field and panel do not take
  orx.wait_frames(3)
end

orx.wait_frames(3)
orx.start_level(1, 1)
t.wait_until(function() return orx.nonograms.state().window == "tutorial_offer" end, 5, "the tutorial offer")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("tutorial_yes"))
t.wait_until(function() return orx.nonograms.tutorial().active end, 3, "the tutorial")
orx.wait_seconds(0.5)
orx.check(orx.find("tutorial_text"):IsVisible(), "the tutorial text shows")
for s = 0, 3 do click_through(s) end
orx.check(step() == 4, "the first action step")
orx.wait_seconds(0.3)
if shots then orx.screenshot(shots .. "/nonograms_tutorial.png") end
t.click_cell(2, 2) -- not one of the step's cells
orx.check(orx.nonograms.cell(2, 2).state == "unknown", "a cell outside the step is refused")
click_through(4)
orx.check(step() == 4, "a click does not skip an action step")
t.drag(0, 4, 4, 4)
orx.check(step() == 5, "the dragged row finishes step 4")
click_through(5)
t.drag(3, 3, 3, 1)
orx.check(step() == 7, "the column of three finishes step 6")
t.click_cell(2, 2)
t.click_cell(2, 3)
orx.check(step() == 9, "steps 7 and 8")
t.click_cell(1, 1) -- painting is refused here
orx.check(orx.nonograms.cell(1, 1).state == "unknown" and step() == 9, "step 9 wants the right button")
t.click_cell(1, 1, 2)
orx.check(orx.nonograms.cell(1, 1).state == "empty" and step() == 10, "marked empty")
t.click_cell(4, 1)
orx.check(step() == 11, "step 10")
click_through(11)
local tut = orx.nonograms.tutorial()
orx.check(tut.finished and not tut.active, "the tutorial is over after step 11")
orx.check(orx.nonograms.state().mistakes == 0, "the tutorial made no mistakes")

t.solve()
orx.check(orx.nonograms.state().won, "the level is won after the tutorial")
t.wait_until(function() return orx.nonograms.state().window == "win" end, 8, "the win window")
orx.quit(t.PASSED)

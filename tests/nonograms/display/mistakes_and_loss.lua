-- A wrong paint costs a life and reveals the cell; painting empty cells until every life is
-- gone shows the lost window, and its Replay button starts the level afresh.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local shots = os.getenv("ORX_TEST_SHOTS")

orx.wait_frames(3)
local s = t.start(1, 12)
local lives = s.lives
orx.check(lives == 3, "the level starts with three lives")

local x, y = t.find_empty_cell()
orx.check(x ~= nil, "an empty cell to paint")
t.click_cell(x, y)
orx.wait_seconds(0.4)
s = orx.nonograms.state()
orx.check(orx.nonograms.cell(x, y).state == "revealed", "the wrong paint reveals the cell")
orx.check(s.lives == lives - 1 and s.mistakes == 1, "the wrong paint costs a life")
if shots then orx.screenshot(shots .. "/nonograms_mistake.png") end

-- A right click on a coloured cell is a mistake too.
for cy = 0, s.height - 1 do
  local found = false
  for cx = 0, s.width - 1 do
    local c = orx.nonograms.cell(cx, cy)
    if c.color >= 0 and c.state == "unknown" then
      t.click_cell(cx, cy, 2)
      orx.check(orx.nonograms.cell(cx, cy).state == "revealed", "marking a coloured cell empty reveals its colour")
      found = true
      break
    end
  end
  if found then break end
end
orx.check(orx.nonograms.state().mistakes == 2, "two mistakes")

while not orx.nonograms.state().lost do
  local ex, ey = t.find_empty_cell()
  orx.check(ex ~= nil, "an empty cell to paint")
  t.click_cell(ex, ey)
end
orx.check(orx.nonograms.state().mistakes == lives + 1, "the mistake after the last life loses")
t.wait_until(function() return orx.nonograms.state().window == "lost" end, 5, "the lost window")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("lost_replay"))
t.wait_until(function()
  local st = orx.nonograms.state()
  return not st.lost and st.window == ""
end, 5, "a fresh start of the level")
s = orx.nonograms.state()
orx.check(s.lives == lives and s.mistakes == 0, "replay gives every life back")
orx.check(orx.nonograms.cell(x, y).state == "unknown", "replay hides the revealed cells again")
orx.check(s.pack == 1 and s.level == 12, "replay plays the same level")
orx.quit(t.PASSED)

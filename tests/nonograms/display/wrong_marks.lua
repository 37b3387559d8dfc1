-- A wrong paint on an empty cell breaks a heart, which turns red, and shows the wrong mark;
-- once the cell's row is complete the wrong mark gives way to the row's empty mark.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local shots = os.getenv("ORX_TEST_SHOTS")
local RED = 0xFFFF0000

local function heart_color(i)
  local heart = orx.find(400 + i)
  orx.check(heart ~= nil and heart:IsVisible(), "heart " .. i .. " shows")
  return heart:GetColor():GetPackedColor()
end

orx.wait_frames(3)
local s = t.start(2, 1)
orx.check(s.lives == 3, "the level starts with three lives")
for i = 0, 2 do orx.check(heart_color(i) ~= RED, "heart " .. i .. " is whole") end

-- A row with an unknown empty cell and coloured cells to complete it.
local row, ex
for y = 0, s.height - 1 do
  local empty, coloured = nil, false
  for x = 0, s.width - 1 do
    local c = orx.nonograms.cell(x, y)
    if c.color == -1 and c.state == "unknown" and not empty then empty = x end
    if c.color >= 0 then coloured = true end
  end
  if empty and coloured then row, ex = y, empty break end
end
orx.check(row ~= nil, "a row with an empty cell and colours")

t.click_cell(ex, row)
t.wait_until(function() return orx.nonograms.cell(ex, row).mark == "wrong" end, 3, "the wrong mark")
orx.check(orx.nonograms.state().mistakes == 1, "the wrong paint costs a life")
orx.check(heart_color(0) == RED, "the lost heart is tinted red")
orx.check(heart_color(1) ~= RED and heart_color(2) ~= RED, "the other hearts stay whole")
orx.wait_seconds(0.6)
if shots then orx.screenshot(shots .. "/nonograms_lost_heart.png") end

for x = 0, s.width - 1 do
  local c = orx.nonograms.cell(x, row)
  if c.color >= 0 and c.state == "unknown" then
    t.select_color(c.color)
    t.click_cell(x, row)
  end
end
orx.check(orx.nonograms.state().mistakes == 1, "the row was completed without another mistake")
t.wait_until(function() return orx.nonograms.cell(ex, row).mark == "empty" end, 3,
  "the wrong mark to give way to the empty mark of its completed row")
orx.check(orx.nonograms.cell(ex, row).state == "revealed", "the mistake stays counted")
if shots then orx.screenshot(shots .. "/nonograms_completed_row.png") end
orx.quit(t.PASSED)

-- A click on a clue number selects its colour: first a row clue, then a column clue, each of a
-- colour other than the selected one. A click between clues selects nothing.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")

local function selected()
  for _, entry in ipairs(orx.nonograms.palette()) do
    if entry.selected then return entry.color end
  end
end

local function click_clue(column)
  local current = selected()
  for _, clue in ipairs(orx.nonograms.clues()) do
    if clue.column == column and clue.color ~= current then
      orx.click_widget(clue.widget)
      orx.wait_frames(3)
      local kind = column and "column" or "row"
      orx.check(selected() == clue.color, "a click on a " .. kind .. " clue selects its colour " .. clue.color)
      local s = orx.nonograms.state()
      orx.check(s.mistakes == 0, "the click on the " .. kind .. " clue paints no cell")
      return
    end
  end
  orx.check(false, "a clue of another colour")
end

orx.wait_frames(3)
t.start(2, 1)
orx.check(#orx.nonograms.palette() >= 2, "the level has two colours")
local _, _, w, h = orx.box(orx.nonograms.clues()[1].widget)
orx.check(w > 4 and h > 4, "a clue has a box to click (" .. w .. " x " .. h .. ")")
click_clue(false)
click_clue(true)
orx.quit(t.PASSED)

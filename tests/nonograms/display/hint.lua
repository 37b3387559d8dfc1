-- The hint is ready at the start; its button sends a spark that paints one unresolved coloured
-- cell and spends the charge; ten right moves charge it again.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")

local function painted_cells(s)
  local n = 0
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do
      if orx.nonograms.cell(x, y).state == "painted" then n = n + 1 end
    end
  end
  return n
end

orx.wait_frames(3)
local s = t.start(2, 14)
orx.check(s.hint_ready and s.hint_charge == 10, "the hint is charged at the start")
local hint = orx.find("hint")
orx.check(hint ~= nil and hint:IsVisible(), "the hint button shows")
orx.check(painted_cells(s) == 0, "nothing is painted yet")
orx.click_widget(hint)
orx.wait_frames(2)
s = orx.nonograms.state()
orx.check(s.hint_charge == 0 and not s.hint_ready, "the hint spends its charge")
orx.check(not hint:IsVisible(), "the hint button hides while it charges")
orx.check(orx.find("hint_meter"):IsVisible(), "the hint meter shows instead")
t.wait_until(function() return painted_cells(orx.nonograms.state()) == 1 end, 3, "the hinted cell")
s = orx.nonograms.state()
orx.check(s.mistakes == 0 and s.lives == 3, "a hint costs no life")

-- Ten right paints charge it again.
local moves = 0
for y = 0, s.height - 1 do
  for x = 0, s.width - 1 do
    local c = orx.nonograms.cell(x, y)
    if moves < 10 and c.color >= 0 and c.state == "unknown" then
      t.select_color(c.color)
      t.click_cell(x, y)
      moves = moves + 1
      if moves < 10 then
        orx.check(not orx.nonograms.state().hint_ready, "not ready after " .. moves .. " moves")
      end
    end
  end
end
s = orx.nonograms.state()
orx.check(s.hint_ready and s.hint_charge == 10, "ten right moves charge the hint again")
orx.check(hint:IsVisible(), "the hint button is back")

-- Escape pauses; the pause window's Resume goes back to the same game.
orx.key_press(27)
t.wait_until(function() return orx.nonograms.state().window == "pause" end, 3, "the pause window")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("pause_resume"))
t.wait_until(function() return orx.nonograms.state().window == "" end, 3, "the pause window to close")
s = orx.nonograms.state()
orx.check(s.hint_ready and s.mistakes == 0, "resume keeps the game as it was")
orx.quit(t.PASSED)

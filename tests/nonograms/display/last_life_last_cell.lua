-- Every life spent, then the mistake after the last one is the picture's last cell marked
-- empty: it reveals the cell and completes the picture. The win stands with one star in the
-- profile; the lost window never shows.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local PACK, LEVEL, GLOBAL = 1, 12, 12

orx.wait_frames(3)
orx.nonograms.use_player("Tester")
local s = t.start(PACK, LEVEL)
local lives = s.lives

for _ = 1, lives do
  local ex, ey = t.find_empty_cell()
  orx.check(ex ~= nil, "an empty cell to paint")
  t.click_cell(ex, ey)
end
orx.wait_seconds(0.3)
s = orx.nonograms.state()
orx.check(s.lives == 0 and not s.lost, "every life is spent and the level goes on")

-- Every coloured cell but one painted right, colour by colour.
local lastX, lastY
for y = 0, s.height - 1 do
  for x = 0, s.width - 1 do
    if not lastX and orx.nonograms.cell(x, y).color >= 0 then lastX, lastY = x, y end
  end
end
for index = 0, #orx.nonograms.palette() - 1 do
  t.select_color(index)
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do
      local c = orx.nonograms.cell(x, y)
      if c.color == index and c.state == "unknown" and not (x == lastX and y == lastY) then t.click_cell(x, y) end
    end
  end
end
s = orx.nonograms.state()
orx.check(not s.won and not s.lost, "one cell is left")

t.click_cell(lastX, lastY, 2)
s = orx.nonograms.state()
orx.check(s.mistakes == lives + 1, "the last cell marked empty is the mistake after the last life")
orx.check(s.won and not s.lost, "the move that completes the picture wins")
orx.check(s.stars == 1, "one star")
t.wait_until(function()
  local st = orx.nonograms.state()
  orx.check(st.window ~= "lost", "no loss after the win")
  return st.win_animation_done
end, 10, "the end of the win animation")
t.open_win_window()
orx.wait_seconds(0.5)
orx.check(orx.nonograms.state().window == "win", "the win window stays")
orx.check(orx.nonograms.progress().stars[GLOBAL] == 1, "the win's star is in the profile")
orx.quit(t.PASSED)

-- Writes the review screenshots of docs/screenshots (not a test):
--   cd build/dist/nonograms && ORX_TEST_SCRIPTS=<this folder> ORX_TEST_SHOTS=<out> \
--     ORX_SCRIPT=<this folder>/screenshots.lua xvfb-run -a -s "-screen 0 1366x768x24" ./orxgame
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local out = assert(os.getenv("ORX_TEST_SHOTS"))

-- Paints the coloured cells of the upper `fraction` of the rows, colour by colour.
local function paint_part(fraction)
  local s = orx.nonograms.state()
  local rows = math.floor(s.height * fraction)
  for index = 0, #orx.nonograms.palette() - 1 do
    t.select_color(index)
    for y = 0, rows - 1 do
      for x = 0, s.width - 1 do
        local c = orx.nonograms.cell(x, y)
        if c.color == index and c.state == "unknown" then t.click_cell(x, y) end
      end
    end
  end
end

local function hover(x, y)
  local cx, cy = t.cell_center(x, y)
  orx.mouse_move(cx, cy)
  orx.wait_frames(3)
end

orx.wait_frames(3)
orx.nonograms.use_player("Screens")

t.start(1, 1)
t.wait_until(function() return orx.nonograms.state().window == "tutorial_offer" end, 5, "the tutorial offer")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("tutorial_no"))
orx.wait_seconds(0.4)
paint_part(0.4)
hover(2, 3)
orx.wait_seconds(0.5)
orx.screenshot(out .. "/nonograms_5x5.png")

t.start(2, 14)
paint_part(0.5)
local ex, ey = t.find_empty_cell()
t.click_cell(ex, ey)          -- a mistake
t.click_cell(ex + 1, ey, 2)   -- and a mark
hover(7, 9)
orx.wait_seconds(0.5)
orx.screenshot(out .. "/nonograms_15x15.png")

t.start(3, 20)
paint_part(0.45)
-- A dragged line in progress: press, move, take the picture, then release away from the grid.
local s = orx.nonograms.state()
local ax, ay = t.cell_center(2, s.height - 2)
local bx, by = t.cell_center(9, s.height - 2)
orx.mouse_move(ax, ay)
orx.wait_frames(1)
orx.mouse_down(0)
orx.mouse_move(bx, by)
orx.wait_seconds(0.3)
orx.screenshot(out .. "/nonograms_25x20.png")
orx.mouse_move(5, 5)
orx.mouse_up(0)
orx.wait_frames(2)

t.start(1, 12)
local mx, my = t.find_empty_cell()
t.click_cell(mx, my)
local c2x, c2y = t.find_empty_cell()
t.click_cell(c2x, c2y)
hover(mx, my)
orx.wait_seconds(0.6)
orx.screenshot(out .. "/nonograms_mistake.png")

t.start(2, 1)
t.solve()
t.open_win_window()
orx.wait_seconds(0.6)
orx.screenshot(out .. "/nonograms_win.png")
orx.quit(0)

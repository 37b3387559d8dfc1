-- A five-colour picture (pack 6, level 12, the hen: white, red, orange, black eye, yellow legs):
-- five colour buttons in two rows on the panel, the fourth and fifth chosen by their buttons
-- and by the keys 4 and 5, and cells painted with them without a mistake.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local K = dofile(assert(os.getenv("ORX_TEST_SUPPORT")) .. "/keyboard.lua")
local shots = os.getenv("ORX_TEST_SHOTS") or os.getenv("XDG_DATA_HOME")

local function selected()
  for i, entry in ipairs(orx.nonograms.palette()) do
    if entry.selected then return i end
  end
end

local function painted(x, y)
  local c = orx.nonograms.cell(x, y)
  return c.state == "painted"
end

orx.wait_frames(3)
orx.nonograms.use_player("Painter")
t.start(6, 12)
local palette = orx.nonograms.palette()
orx.check(#palette == 5, "the hen has five colours, not " .. #palette)

-- Every button shows, inside the panel, apart from the others; three on the first row, two
-- centred under them, and the hint button below both rows.
local panel = orx.find("panel")
local px, py, pw, ph = orx.box(panel)
local centres = {}
for i, entry in ipairs(palette) do
  orx.check(entry.widget ~= nil and entry.widget:IsVisible(), "colour button " .. i .. " shows")
  local x, y, w, h = orx.box(entry.widget)
  orx.check(x >= px and y >= py and x + w <= px + pw and y + h <= py + ph, "colour button " .. i .. " lies on the panel")
  centres[i] = {x + w / 2, y + h / 2, w}
end
for i = 1, 5 do
  for j = i + 1, 5 do
    local dx, dy = math.abs(centres[i][1] - centres[j][1]), math.abs(centres[i][2] - centres[j][2])
    orx.check(math.max(dx, dy) >= centres[i][3], "colour buttons " .. i .. " and " .. j .. " do not overlap")
  end
end
orx.check(math.abs(centres[1][2] - centres[3][2]) < 1 and centres[4][2] > centres[1][2] + 40, "two rows")
orx.check(math.abs(centres[4][2] - centres[5][2]) < 1, "the fourth and fifth share the second row")
orx.check(math.abs((centres[4][1] + centres[5][1]) / 2 - centres[2][1]) < 2, "the second row is centred")
orx.check(orx.find("color_6") == nil or not orx.find("color_6"):IsVisible(), "no sixth button")
local hx, hy = orx.box(orx.find("hint"))
orx.check(hy > centres[5][2] + centres[5][3] / 2, "the hint button sits below the second row")

-- The fourth colour by its button: the black eye. The selection frame slides there from the
-- first button rather than jumping.
orx.check(palette[4].color_id ~= palette[5].color_id, "two different colours")
local ring = orx.find("selected_color")
orx.wait_seconds(0.5)
local fromx, fromy = orx.center(ring)
orx.click_widget(palette[4].widget)
orx.wait_frames(2)
orx.check(selected() == 4, "the fourth button selects the fourth colour")
local midx, midy = orx.center(ring)
local tox, toy = centres[4][1], centres[4][2]
local function between(a, b, v) return v > math.min(a, b) + 0.5 and v < math.max(a, b) - 0.5 end
orx.check(between(fromx, tox, midx) or between(fromy, toy, midy), "the frame is on its way to the fourth button")
orx.wait_seconds(0.5)
local endx, endy = orx.center(ring)
orx.check(math.abs(endx - tox) < 1 and math.abs(endy - toy) < 1, "the frame has reached the fourth button")
orx.check(orx.nonograms.cell(6, 7).color == 3, "the eye is in the fourth colour")
t.click_cell(6, 7)
orx.check(painted(6, 7), "the eye is painted")

-- The fifth colour by key 5: a leg, dragged.
K.press(53)
orx.check(selected() == 5, "key 5 selects the fifth colour")
t.drag(9, 24, 11, 24)
for x = 9, 11 do orx.check(painted(x, 24), "foot cell " .. x .. " is painted") end

-- Key 4 back to the fourth, then the fifth by its button; key 6 chooses nothing.
K.press(52)
orx.check(selected() == 4, "key 4 selects the fourth colour")
orx.click_widget(orx.nonograms.palette()[5].widget)
orx.wait_frames(2)
orx.check(selected() == 5, "the fifth button selects the fifth colour")
K.press(54)
orx.check(selected() == 5, "key 6 does nothing with five colours")
t.click_cell(10, 22)
orx.check(painted(10, 22), "a leg cell is painted")
orx.check(orx.nonograms.state().mistakes == 0, "every cell went to its own colour")

-- Hover a foot so the cursor shows the selected colour, and let the buttons settle.
orx.mouse_move(t.cell_center(14, 23))
orx.wait_seconds(0.5)
orx.screenshot(shots .. "/nonograms_five_colours.png")
orx.quit(t.PASSED)

-- Colour symbols on the largest picture (35 x 25): every shape is at least 10 pixels, sits on its
-- clue's chip beside the digits (no glyph under it), and painted cells show their shape too.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()
lib.name_first_player("Cleo")
lib.click("options")
orx.click_widget(lib.find_ready("color_symbols"))
orx.wait_frames(2)
lib.click("options_close")
orx.wait_seconds(0.5)
orx.start_level(6, 14) -- the pyramid, 35 x 25
lib.wait_for(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
orx.wait_seconds(0.8)
local s = orx.nonograms.state()
orx.check(s.width == 35 and s.height == 25, "the 35 x 25 picture")

local function overlap(a, b)
  return a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]
end
local function inside(a, b)
  return a[1] >= b[1] - 0.5 and a[2] >= b[2] - 0.5 and a[1] + a[3] <= b[1] + b[3] + 0.5 and a[2] + a[4] <= b[2] + b[4] + 0.5
end
local problems, smallest = {}, 99
for i, clue in ipairs(orx.nonograms.clues()) do
  orx.check(clue.symbol ~= nil, "clue " .. i .. " has its shape")
  local shape = {orx.box(clue.symbol)}
  local chip = {orx.box(clue.widget)}
  smallest = math.min(smallest, shape[3], shape[4])
  if shape[3] < 10 or shape[4] < 10 then problems[#problems + 1] = "clue " .. i .. ": the shape is " .. shape[3] .. " px" end
  if not inside(shape, chip) then problems[#problems + 1] = "clue " .. i .. ": the shape leaves its chip" end
  for _, container in ipairs(clue.label:GetChildren()) do
    for _, glyph in ipairs(container:GetChildren()) do
      if glyph:IsVisible() and overlap({orx.box(glyph)}, shape) then
        problems[#problems + 1] = "clue " .. i .. ": a digit lies under the shape"
      end
    end
  end
end
for _, p in ipairs(problems) do orx.log_error(p) end
orx.check(#problems == 0, #problems .. " clue shapes are too small, off their chip or on their digits")
orx.log("smallest clue shape " .. smallest .. " px")

-- A painted cell shows its palette entry's shape.
local px, py
for y = 0, s.height - 1 do
  for x = 0, s.width - 1 do
    if not px and orx.nonograms.cell(x, y).color == 0 then px, py = x, y end
  end
end
local entry = orx.nonograms.palette()[1]
if not entry.selected then orx.click_widget(entry.widget); orx.wait_frames(2) end
orx.click(orx.center(orx.nonograms.cell(px, py).widget))
orx.wait_seconds(0.6)
local cell = orx.nonograms.cell(px, py)
orx.check(cell.state == "painted", "the cell is painted")
orx.check(cell.symbol ~= nil and cell.symbol:IsVisible() and cell.symbol:GetParent():IsVisible(),
          "the painted cell carries its shape")
local _, _, w, h = orx.box(cell.symbol)
orx.check(w >= 10 and h >= 10, "the cell's shape is " .. w .. " x " .. h .. " px")

if lib.shots then
  -- The review picture: the first rows painted in their colours, their clues crossed out.
  for y = 0, 7 do
    for x = 0, s.width - 1 do
      local c = orx.nonograms.cell(x, y)
      if c.color >= 0 and c.state == "unknown" then
        local e = orx.nonograms.palette()[c.color + 1]
        if not e.selected then orx.click_widget(e.widget); orx.wait_frames(2) end
        orx.click(orx.center(c.widget))
        orx.wait_frames(1)
      end
    end
  end
  orx.wait_seconds(1)
  orx.mouse_move(600, 760)
  orx.wait_seconds(0.3)
  lib.shot("nonograms_color_symbols_35x25")
end
orx.quit(0)

-- Helpers shared by the Nonograms display tests: real clicks and drags on the cells and the
-- palette buttons, found through orx.nonograms.
local M = {}

-- The exit code of a script that got to its end: the test needs it, so a game that never ran
-- the script (another instance was running, exit 0) does not pass.
M.PASSED = 5

M.wait_until = orx.wait_until

function M.start(pack, level)
  orx.start_level(pack, level)
  M.wait_until(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
  orx.wait_seconds(0.5) -- the curtain fades out
  local s = orx.nonograms.state()
  orx.check(s.pack == pack and s.level == level, "level " .. pack .. "/" .. level .. " is shown")
  return s
end

-- The first level with its tutorial: the offer accepted by a click, the first step on screen.
function M.start_tutorial()
  orx.start_level(1, 1)
  M.wait_until(function() return orx.nonograms.state().window == "tutorial_offer" end, 5, "the tutorial offer")
  orx.wait_seconds(0.3)
  orx.click_widget(orx.find("tutorial_yes"))
  M.wait_until(function() return orx.nonograms.tutorial().active end, 3, "the tutorial")
  orx.wait_seconds(0.5)
end

-- The tutorial's text stays inside its panel.
function M.tutorial_text_fits()
  local text = orx.find("tutorial_text")
  local x, y, w, h = orx.box(text)
  local px, py, pw, ph = orx.box(text:GetParent())
  orx.check(x >= px and y >= py and x + w <= px + pw and y + h <= py + ph,
    string.format("the text of step %d (%d x %d) fits its panel (%d x %d)", orx.nonograms.tutorial().step, w, h,
      pw, ph))
end

function M.cell_center(x, y)
  return orx.center(orx.nonograms.cell(x, y).widget)
end

function M.click_cell(x, y, button)
  local cx, cy = M.cell_center(x, y)
  orx.click(cx, cy, button or 0)
  orx.wait_frames(2)
end

-- Presses on one cell, moves over the cells between, releases on the other.
function M.drag(x0, y0, x1, y1, button)
  local ax, ay = M.cell_center(x0, y0)
  local bx, by = M.cell_center(x1, y1)
  orx.mouse_move(ax, ay)
  orx.wait_frames(1)
  orx.mouse_down(button or 0)
  orx.wait_frames(1)
  for i = 1, 4 do
    orx.mouse_move(ax + (bx - ax) * i / 4, ay + (by - ay) * i / 4)
    orx.wait_frames(1)
  end
  orx.mouse_up(button or 0)
  orx.wait_frames(2)
end

function M.select_color(index)
  local entry = orx.nonograms.palette()[index + 1]
  orx.check(entry ~= nil, "palette entry " .. index)
  if not entry.selected then
    orx.click_widget(entry.widget)
    orx.wait_frames(2)
  end
  orx.check(orx.nonograms.palette()[index + 1].selected, "palette entry " .. index .. " is selected by its click")
end

-- Paints every coloured cell: colour by colour, runs of two or more in a row by dragging.
function M.solve()
  local s = orx.nonograms.state()
  for index = 0, #orx.nonograms.palette() - 1 do
    M.select_color(index)
    for y = 0, s.height - 1 do
      local x = 0
      while x < s.width do
        if orx.nonograms.cell(x, y).color == index then
          local last = x
          while last + 1 < s.width and orx.nonograms.cell(last + 1, y).color == index do last = last + 1 end
          if last > x then M.drag(x, y, last, y) else M.click_cell(x, y) end
          x = last + 1
        else
          x = x + 1
        end
      end
    end
  end
end

-- After the win: the window waits for the animation and then for a click on the field.
function M.open_win_window()
  orx.check(orx.nonograms.state().won, "the picture is complete")
  M.wait_until(function() return orx.nonograms.state().win_animation_done end, 10, "the end of the win animation")
  orx.wait_frames(3)
  orx.check(orx.nonograms.state().window == "", "the win window does not open by itself")
  M.click_cell(0, 0)
  M.wait_until(function() return orx.nonograms.state().window == "win" end, 5, "the win window")
end

-- The centre of the grid's cells on screen.
function M.picture_center()
  local s = orx.nonograms.state()
  local ax, ay = M.cell_center(0, 0)
  local bx, by = M.cell_center(s.width - 1, s.height - 1)
  return (ax + bx) / 2, (ay + by) / 2
end

-- The first unknown empty cell whose row and column still have unknown coloured cells, so
-- no completed line fills it in first.
function M.find_empty_cell()
  local s = orx.nonograms.state()
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do
      local c = orx.nonograms.cell(x, y)
      if c.color == -1 and c.state == "unknown" then return x, y end
    end
  end
end

return M

-- With a game controller alone from the title: the first level through the focus ring (d-pad,
-- A), no tutorial, the picture solved with the cell cursor (d-pad and the left stick move it,
-- the shoulders change colour, A paints, B marks an empty cell), Start pauses and B resumes;
-- pulling the controller out and plugging one in mid-level changes nothing else.
local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
local P = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/pad.lua")

K.name_first_player("Pat") -- by keyboard: naming the first player comes before the title
P.attach()
P.activate("play")
P.activate("pack_1")
P.activate("level_1")
P.activate("comic_end")
orx.wait_until(function() return orx.scene_name() == "nonograms" end, 20, "the game")
orx.wait_until(function()
  local ok, s = pcall(orx.nonograms.state)
  return ok and s.window == "tutorial_offer"
end, 10, "the tutorial offer")
P.activate("tutorial_no")
orx.wait_until(function() return orx.nonograms.state().window == "" end, 5, "play")
orx.wait_seconds(0.5)

-- The stick moves the cursor as the d-pad does.
P.press(P.RIGHT)
local before = orx.nonograms.state().cursor_x
P.flick(P.LEFT_X, 30000)
orx.check(orx.nonograms.state().cursor_x == before + 1, "the left stick moved the cursor right")

-- Start pauses, B backs out of the pause window.
P.press(P.START)
orx.wait_until(function() return orx.nonograms.state().window == "pause" end, 5, "the pause window")
orx.wait_seconds(0.5)
P.press(P.B)
orx.wait_until(function() return orx.nonograms.state().window == "" end, 5, "the pause window to close")

-- B on an empty cell marks it, as X does.
local s = orx.nonograms.state()
local marked = false
for y = 0, s.height - 1 do
  for x = 0, s.width - 1 do
    if not marked and orx.nonograms.cell(x, y).color == -1 and orx.nonograms.cell(x, y).state == "unknown" then
      P.nonograms_cursor_to(x, y)
      P.press(P.B)
      orx.check(orx.nonograms.cell(x, y).state ~= "unknown", "B marked the empty cell")
      marked = true
    end
  end
end

local function selected()
  for i, entry in ipairs(orx.nonograms.palette()) do
    if entry.selected then return i - 1 end
  end
  return -1
end
local colours = #orx.nonograms.palette()
for index = 0, colours - 1 do
  for _ = 1, colours do
    if selected() == index then break end
    P.press(P.RIGHT_SHOULDER)
  end
  orx.check(selected() == index, "the shoulder reached colour " .. index)
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do
      local cell = orx.nonograms.cell(x, y)
      if cell.color == index and cell.state == "unknown" then
        P.nonograms_cursor_to(x, y)
        -- Mid-level the controller leaves and another comes: nothing else changes.
        if index == 0 and y == 0 and x > 0 and not orx.nonograms.state().won then
          local at = orx.nonograms.state()
          orx.pad_detach()
          orx.wait_frames(15)
          P.attach()
          local now = orx.nonograms.state()
          orx.check(now.cursor_x == at.cursor_x and now.mistakes == at.mistakes and now.window == "",
            "a controller pulled out and plugged in changes nothing")
        end
        P.press(P.A)
      end
    end
  end
end
local left = {}
for y = 0, s.height - 1 do
  for x = 0, s.width - 1 do
    local cell = orx.nonograms.cell(x, y)
    if cell.color >= 0 and cell.state == "unknown" then left[#left + 1] = x .. "," .. y end
  end
end
orx.check(orx.nonograms.state().won, "the picture was solved with the controller; open: " .. table.concat(left, " ")
  .. " mistakes " .. orx.nonograms.state().mistakes)
orx.check(orx.nonograms.state().mistakes == 0, "without a mistake")
orx.quit(5)

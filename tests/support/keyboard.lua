-- Keyboard-only steps for display tests: the focus ring (Tab, Enter) and the board cursors of
-- both games. No mouse event is sent.
local K = {}

K.TAB, K.ENTER, K.SPACE, K.SHIFT = 9, 13, 32, 16
K.LEFT, K.UP, K.RIGHT, K.DOWN = 37, 38, 39, 40

function K.press(vk)
  orx.key_press(vk)
  orx.wait_frames(2)
end

function K.shifted(vk)
  orx.key_down(K.SHIFT)
  K.press(vk)
  orx.key_up(K.SHIFT)
  orx.wait_frames(1)
end

-- The name of the widget in the focus ring, or "".
function K.focused_name()
  local f = orx.focused()
  return f and f:GetName() or ""
end

-- Tabs until the ring is on the named widget (waiting for it to appear first).
function K.focus(name, seconds)
  orx.wait_until(function()
    local w = orx.find(name)
    return w ~= nil and w:IsVisible()
  end, seconds or 20, name)
  orx.wait_seconds(0.4) -- a window's opening animation
  for _ = 1, 40 do
    if K.focused_name() == name then return end
    K.press(K.TAB)
  end
  orx.check(false, "Tab never reached " .. name .. " (the ring is on '" .. K.focused_name() .. "')")
end

-- The first start by keyboard: the name typed into its window and Enter, then the title.
function K.name_first_player(name)
  orx.wait_until(function() return orx.find("player_name") ~= nil and orx.find("player_name"):IsVisible() end,
    60, "the first start's name window")
  orx.wait_seconds(0.5)
  orx.type_text(name)
  K.press(K.ENTER)
  orx.wait_until(function() return orx.scene_name() == "title" and orx.find("play") ~= nil end, 20, "the title")
  orx.wait_seconds(0.8)
end

-- Focus and press with Enter.
function K.activate(name, seconds)
  K.focus(name, seconds)
  K.press(K.ENTER)
end

-- Mahjong: arrows until the cursor is on the tile. Left and right walk the free tiles in
-- reading order (rows a tile high, left to right, wrapping), so pressing one of them the shorter
-- way round reaches any free tile.
local function reading_key(t)
  return {math.floor(t.y / 2), t.x, t.y, t.floor, t.index}
end
local function before(a, b)
  for i = 1, #a do
    if a[i] ~= b[i] then return a[i] < b[i] end
  end
  return false
end
function K.mahjong_cursor_to(index)
  if orx.mahjong.state().cursor < 0 then K.press(K.RIGHT) end -- shows the cursor
  local tiles = orx.mahjong.tiles()
  local free = {}
  for _, t in ipairs(tiles) do
    if t.free then free[#free + 1] = t end
  end
  table.sort(free, function(a, b) return before(reading_key(a), reading_key(b)) end)
  local function position(i)
    for n, t in ipairs(free) do
      if t.index == i then return n end
    end
    orx.check(false, "tile " .. i .. " is not free")
  end
  local ahead = (position(index) - position(orx.mahjong.state().cursor)) % #free
  local key, presses = K.RIGHT, ahead
  if ahead > #free / 2 then key, presses = K.LEFT, #free - ahead end
  for _ = 1, presses do K.press(key) end
  orx.check(orx.mahjong.state().cursor == index,
    "the cursor reached tile " .. index .. " (it is on " .. orx.mahjong.state().cursor .. ")")
end

-- Nonograms: arrows until the cell cursor is on (x, y); Shift held stretches a line.
function K.nonograms_cursor_to(x, y, shift)
  local press = shift and K.shifted or K.press
  local s = orx.nonograms.state()
  if s.cursor_x < 0 then press(K.RIGHT) end
  for _ = 1, 100 do
    s = orx.nonograms.state()
    if s.cursor_x == x and s.cursor_y == y then return end
    if s.cursor_x < x then press(K.RIGHT)
    elseif s.cursor_x > x then press(K.LEFT)
    elseif s.cursor_y < y then press(K.DOWN)
    else press(K.UP) end
  end
  orx.check(false, "the cell cursor never reached " .. x .. "," .. y)
end

return K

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

-- Focus and press with Enter.
function K.activate(name, seconds)
  K.focus(name, seconds)
  K.press(K.ENTER)
end

-- Mahjong: arrows until the cursor is on the tile, by the larger distance first.
function K.mahjong_cursor_to(index)
  local tiles = orx.mahjong.tiles()
  local tx, ty = orx.center(tiles[index + 1].widget)
  local last, swap, seen = -2, false, {}
  for _ = 1, 80 do
    local at = orx.mahjong.state().cursor
    if at == index then return end
    local key = K.RIGHT
    if at >= 0 then
      local cx, cy = orx.center(tiles[at + 1].widget)
      local dx, dy = tx - cx, ty - cy
      local horizontal = math.abs(dx) >= math.abs(dy)
      -- That way led nowhere or back to a tile already passed: try the other axis.
      if at == last or seen[at] then swap = not swap end
      seen[at] = true
      if swap then horizontal = not horizontal end
      if horizontal then key = dx > 0 and K.RIGHT or K.LEFT else key = dy > 0 and K.DOWN or K.UP end
    end
    last = at
    K.press(key)
  end
  -- "Nearest in the arrow's direction" can leave the direct way in a loop on some layouts; a
  -- walk in every direction still reaches any free tile through the others.
  local keys = {K.RIGHT, K.DOWN, K.LEFT, K.UP}
  for step = 1, 400 do
    if orx.mahjong.state().cursor == index then return end
    K.press(keys[math.random(4)])
  end
  orx.check(false, "the cursor never reached tile " .. index)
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

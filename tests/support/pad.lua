-- Game-controller steps for display tests, through the window layer's virtual controller (SDL's
-- virtual joystick): the focus ring and the board cursors moved with the d-pad, A to press,
-- B to back out or mark empty, X to undo, the shoulders for colours, Start to pause, Back to go
-- from a board to its buttons.
local P = {}

-- SDL's game controller numbering.
P.A, P.B, P.X, P.Y, P.BACK, P.START = 0, 1, 2, 3, 4, 6
P.LEFT_SHOULDER, P.RIGHT_SHOULDER = 9, 10
P.UP, P.DOWN, P.LEFT, P.RIGHT = 11, 12, 13, 14
P.LEFT_X, P.LEFT_Y = 0, 1

function P.attach()
  orx.check(orx.pad_attach(), "a virtual game controller")
  orx.wait_frames(15) -- its arrival events (the window layer takes one event a frame)
end

function P.press(button)
  orx.pad_button(button, true)
  orx.wait_frames(2)
  orx.pad_button(button, false)
  orx.wait_frames(2)
end

-- The left stick pushed one way and let go.
function P.flick(axis, value)
  orx.pad_axis(axis, value)
  orx.wait_frames(2)
  orx.pad_axis(axis, 0)
  orx.wait_frames(2)
end

local function centre(widget)
  local x, y, w, h = orx.box(widget)
  return x + w / 2, y + h / 2
end

-- D-pad steps towards the named widget until the ring is on it.
function P.focus(name, seconds)
  orx.wait_until(function()
    local w = orx.find(name)
    return w ~= nil and w:IsVisible()
  end, seconds or 20, name)
  orx.wait_seconds(0.4) -- a window's opening animation
  local target = orx.find(name)
  for _ = 1, 40 do
    local focused = orx.focused()
    if focused and focused:GetName() == name then return end
    if not focused then
      P.press(P.DOWN) -- shows the ring
    else
      local fx, fy = centre(focused)
      local tx, ty = centre(target)
      if math.abs(tx - fx) > math.abs(ty - fy) then
        P.press(tx > fx and P.RIGHT or P.LEFT)
      else
        P.press(ty > fy and P.DOWN or P.UP)
      end
    end
  end
  local focused = orx.focused()
  orx.check(false, "the d-pad never reached " .. name .. " (the ring is on '" .. (focused and focused:GetName() or "") .. "')")
end

function P.activate(name, seconds)
  P.focus(name, seconds)
  P.press(P.A)
end

-- Nonograms: the d-pad until the cell cursor is on (x, y).
function P.nonograms_cursor_to(x, y)
  local s = orx.nonograms.state()
  if s.cursor_x < 0 then P.press(P.RIGHT) end
  for _ = 1, 100 do
    s = orx.nonograms.state()
    if s.cursor_x == x and s.cursor_y == y then return end
    if s.cursor_x < x then P.press(P.RIGHT)
    elseif s.cursor_x > x then P.press(P.LEFT)
    elseif s.cursor_y < y then P.press(P.DOWN)
    else P.press(P.UP) end
  end
  orx.check(false, "the cell cursor never reached " .. x .. "," .. y)
end

-- Mahjong: the d-pad walks the free tiles as the keyboard's arrows do.
function P.mahjong_cursor_to(index)
  local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
  local arrows = {[K.LEFT] = P.LEFT, [K.RIGHT] = P.RIGHT, [K.UP] = P.UP, [K.DOWN] = P.DOWN}
  K.press = function(vk) P.press(arrows[vk]) end
  K.mahjong_cursor_to(index)
end

return P

-- Checks of what a player sees on a screen of any size: a widget lies inside the visible area,
-- does not cover the play field, and the real pointer (X events through xdotool, the window
-- layer and the screen fit) reaches it at its visible centre.
local S = {}

local window_id

-- What a shell command prints (its errors dropped).
function S.run(command)
  local pipe = io.popen(command .. " 2>/dev/null")
  local out = pipe and pipe:read("*a") or ""
  if pipe then pipe:close() end
  return out
end
local run = S.run

-- The game's X window: the only visible one on its own virtual screen.
function S.window()
  if not window_id then
    orx.wait_until(function()
      window_id = run("xdotool search --onlyvisible --name ."):match("(%d+)")
      return window_id ~= nil
    end, 10, "the game's X window")
  end
  return window_id
end

-- The window pixel of a design point (origin at the window's centre).
function S.to_pixels(x, y)
  local s = orx.screen()
  return math.floor(x * s.scale_x + s.window_width / 2 + 0.5), math.floor(y * s.scale_y + s.window_height / 2 + 0.5)
end

function S.describe()
  local s = orx.screen()
  return string.format("%gx%g pixels, %gx%g visible", s.window_width, s.window_height, s.width, s.height)
end

-- The part of a widget's box that is on screen must be all of it.
function S.check_inside(widget, what)
  local x, y, w, h = orx.box(widget)
  local s = orx.screen()
  local e = 0.5
  orx.check(x >= -s.width / 2 - e and y >= -s.height / 2 - e and x + w <= s.width / 2 + e and y + h <= s.height / 2 + e,
            string.format("%s (%.0f, %.0f, %.0f x %.0f) is inside the visible area on %s", what, x, y, w, h,
                          S.describe()))
end

-- A backdrop leaves no edge of the visible area bare.
function S.check_covers(widget, what)
  local x, y, w, h = orx.box(widget)
  local s = orx.screen()
  local e = 0.5
  orx.check(x <= -s.width / 2 + e and y <= -s.height / 2 + e and x + w >= s.width / 2 - e and y + h >= s.height / 2 - e,
            string.format("%s (%.0f, %.0f, %.0f x %.0f) covers the visible area on %s", what, x, y, w, h, S.describe()))
end

function S.overlaps(a, b)
  local ax, ay, aw, ah = orx.box(a)
  local bx, by, bw, bh = orx.box(b)
  return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah
end

function S.check_apart(widget, field, what)
  orx.check(not S.overlaps(widget, field), what .. " stays off the field on " .. S.describe())
end

-- Moves the real pointer to a design point, over the X server.
function S.pointer(x, y)
  local px, py = S.to_pixels(x, y)
  run(string.format("xdotool mousemove --window %s %d %d", S.window(), px, py))
end

-- A real click of an X button (1 left, 3 right, 5 the wheel down) at a design point.
function S.click_at(x, y, button)
  S.pointer(x, y)
  orx.wait_frames(3)
  run(string.format("xdotool click --window %s %d", S.window(), button or 1))
end

-- The real pointer at the widget's visible centre makes it hovered: the screen fit and the
-- widget tree both lead there (nothing above it takes the pointer).
function S.check_reached(widget, what)
  S.check_inside(widget, what)
  local s = orx.screen()
  S.pointer(-s.width / 2 + 1, -s.height / 2 + 1) -- away first, so that coming in is an entry
  orx.wait_frames(3)
  local entered = false
  widget:AddListener(5, function() entered = true end)
  local x, y = orx.center(widget)
  S.pointer(x, y)
  orx.wait_until(function() return entered end, 10, what .. " hovered by the real pointer on " .. S.describe())
end

-- A real click (press and release of the X pointer) at the widget's visible centre.
function S.click(widget, what)
  S.check_reached(widget, what)
  local clicked = false
  widget:AddListener(1, function() clicked = true end)
  run("xdotool click --window " .. S.window() .. " 1")
  orx.wait_until(function() return clicked end, 10, what .. " clicked by the real pointer on " .. S.describe())
end

-- Each named widget (orx.find names) is reached; the table gives the ones to look at.
function S.check_all(names, field)
  for _, name in ipairs(names) do
    local widget = orx.find(name)
    orx.check(widget ~= nil, name .. " exists")
    if field then S.check_apart(widget, field, name) end
    S.check_reached(widget, name)
  end
end

return S

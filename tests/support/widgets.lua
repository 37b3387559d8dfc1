-- Waiting for widgets the way a player does: shown, enabled, inside a window that is fully open.
local W = {}

-- The widget is there, shown and enabled, and every parent too (a window fully open).
function W.ready(widget)
  local w = widget
  while w do
    if not w:IsVisible() or w:IsDisabled() then return false end
    w = w:GetParent()
  end
  return true
end

function W.find_ready(name, seconds)
  local found
  orx.wait_until(function()
    found = orx.find(name)
    return found ~= nil and W.ready(found)
  end, seconds or 10, name)
  orx.wait_seconds(0.3) -- the opening animation ends
  return found
end

function W.click(name)
  orx.click_widget(W.find_ready(name))
end

return W

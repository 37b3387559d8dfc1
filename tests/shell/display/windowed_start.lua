-- A windowed player on a desktop smaller than the preferred window: run 1 leaves fullscreen,
-- run 2 starts windowed and its whole window, frame included, is on the desktop.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local S = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/screens.lua")

local run = S.run

lib.reach_title()
if lib.run == 1 then
  lib.name_first_player("Ann")
  lib.open("options", "fullscreen")
  lib.click("fullscreen")
  lib.wait_for(function() return not orx.shell.profile().window_fullscreen end, 10, "windowed mode")
  lib.click("options_close")
  orx.wait_seconds(0.5)
  orx.quit(0)
end

orx.check(not orx.shell.profile().window_fullscreen, "the second start is windowed")
orx.wait_seconds(0.5)
local info = run("xwininfo -id " .. S.window())
local x = tonumber(info:match("Absolute upper%-left X:%s*(%-?%d+)"))
local y = tonumber(info:match("Absolute upper%-left Y:%s*(%-?%d+)"))
local w = tonumber(info:match("Width:%s*(%d+)"))
local h = tonumber(info:match("Height:%s*(%d+)"))
local extents = run("xprop -id " .. S.window() .. " _NET_FRAME_EXTENTS")
local left, right, top, bottom = extents:match("=%s*(%d+),%s*(%d+),%s*(%d+),%s*(%d+)")
left, right, top, bottom = tonumber(left or 0), tonumber(right or 0), tonumber(top or 0), tonumber(bottom or 0)
local root = run("xwininfo -root")
local dw = tonumber(root:match("Width:%s*(%d+)"))
local dh = tonumber(root:match("Height:%s*(%d+)"))
orx.check(x and y and w and h and dw and dh, "the window's geometry: " .. info)
orx.log(string.format("window %dx%d at %d,%d, frame %d %d %d %d, desktop %dx%d", w, h, x, y, left, right, top, bottom, dw, dh))
orx.check(x - left >= 0 and y - top >= 0 and x + w + right <= dw and y + h + bottom <= dh,
          string.format("the window (%dx%d at %d,%d) with its frame is on the %dx%d desktop", w, h, x, y, dw, dh))
S.check_reached(orx.find("play"), "play")
orx.quit(0)

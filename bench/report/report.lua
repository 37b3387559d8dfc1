-- The figures of bench/game_report.sh, measured from inside the running game. ORX_REPORT_PART
-- names the part: "title" (start-up, then the title), "mahjong" (the 144-tile level 3-20) or
-- "nonograms" (the 35 x 25 level 6-20). Results go to ORX_BENCH_OUT as "key value" lines.
local part = os.getenv("ORX_REPORT_PART") or "title"
local idle_seconds = tonumber(os.getenv("ORX_REPORT_IDLE") or "20")
local out = assert(io.open(assert(os.getenv("ORX_BENCH_OUT"), "ORX_BENCH_OUT is not set"), "w"))

local function put(key, value)
  out:write(key, " ", tostring(value), "\n")
  out:flush()
end

local function read_file(path)
  local file = io.open(path, "r")
  if not file then return "" end
  local text = file:read("*a")
  file:close()
  return text
end

local function now() return tonumber(io.popen("date +%s.%N"):read("*l")) end
local function uptime() return tonumber(read_file("/proc/uptime"):match("^(%S+)")) end
local ticks_per_second = tonumber(io.popen("getconf CLK_TCK"):read("*l")) or 100

-- User and system CPU of the whole process (all threads, the software renderer's too), seconds.
local function cpu()
  local after_name = read_file("/proc/self/stat"):match("%) (.*)$")
  local fields = {}
  for field in after_name:gmatch("%S+") do fields[#fields + 1] = field end
  -- utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  return (tonumber(fields[12]) + tonumber(fields[13])) / ticks_per_second
end

local function memory(prefix)
  local status = read_file("/proc/self/status")
  local rollup = read_file("/proc/self/smaps_rollup")
  put(prefix .. "_rss_kb", status:match("VmRSS:%s+(%d+)") or 0)
  put(prefix .. "_pss_anon_kb", rollup:match("Pss_Anon:%s+(%d+)") or 0)
  put(prefix .. "_private_dirty_kb", rollup:match("Private_Dirty:%s+(%d+)") or 0)
end

local function stats()
  if orx.frame_stats then return orx.frame_stats() end
  return nil -- an engine from before the frame filter
end

local function draw_calls()
  local s = stats()
  if s then return s.draw_calls end
  if orx.mahjong then return orx.mahjong.state().draw_calls end
  if orx.nonograms then return orx.nonograms.render_stats().draw_calls end
  return 0
end

-- Times the main thread went to sleep (it is the thread this script runs on).
local function wakeups()
  return tonumber(read_file("/proc/self/status"):match("\nvoluntary_ctxt_switches:%s+(%d+)")) or 0
end

-- Pixels drawn per presented frame between two frame_stats; nil for an engine that does not count them.
local function pixels_per_frame(s0, s1)
  if not (s0 and s1 and s0.pixels and s1.pixels) or s1.presented == s0.presented then return nil end
  return (s1.pixels - s0.pixels) / (s1.presented - s0.presented)
end

-- CPU, frames presented and pixels drawn per frame over a stretch; `step` runs once a frame
-- (input), or the game is left alone for `seconds` of game time.
local function activity(prefix, seconds, step)
  local s0, c0, t0, w0 = stats(), cpu(), uptime(), wakeups()
  local game = 0
  if step then
    local frame = 0
    while uptime() - t0 < seconds do
      frame = frame + 1
      step(frame)
      orx.wait_frames(1)
      game = game + orx.frame_delta()
    end
  else
    orx.wait_seconds(seconds)
    game = seconds
  end
  local s1, c1, t1, w1 = stats(), cpu(), uptime(), wakeups()
  local wall = t1 - t0
  put(prefix .. "_cpu_percent", string.format("%.1f", 100 * (c1 - c0) / wall))
  put(prefix .. "_wakeups_per_second", string.format("%.1f", (w1 - w0) / wall))
  if s0 and s1 then
    put(prefix .. "_presented_per_second", string.format("%.1f", (s1.presented - s0.presented) / wall))
  end
  local pixels = pixels_per_frame(s0, s1)
  if pixels then put(prefix .. "_pixels_per_frame", string.format("%.0f", pixels)) end
  return game, wall
end

-- CPU share of one core, wake-ups and frames presented while nothing is touched.
local function idle(prefix, seconds)
  orx.wait_seconds(2) -- what the last input started settles
  activity(prefix .. "_idle", seconds or idle_seconds)
end

-- An animation started by `start`, until `busy` says it is over: frames, CPU and game time
-- against wall time (game time falls behind when frames come slower than 25 a second).
local function animation(prefix, start, busy)
  local s0, c0, t0 = stats(), cpu(), uptime()
  start()
  local game = 0
  repeat
    orx.wait_frames(1)
    game = game + orx.frame_delta()
  until not busy() or uptime() - t0 > 60
  local s1, c1, t1 = stats(), cpu(), uptime()
  put(prefix .. "_cpu_seconds", string.format("%.2f", c1 - c0))
  put(prefix .. "_game_seconds", string.format("%.2f", game))
  put(prefix .. "_wall_seconds", string.format("%.2f", t1 - t0))
  if s0 and s1 then
    put(prefix .. "_presented_per_second", string.format("%.1f", (s1.presented - s0.presented) / (t1 - t0)))
  end
  local pixels = pixels_per_frame(s0, s1)
  if pixels then put(prefix .. "_pixels_per_frame", string.format("%.0f", pixels)) end
end

-- The pointer moved along a line through `x0, y0` and `x1, y1` and back, a step a frame.
local function sweep(prefix, x0, y0, x1, y1)
  activity(prefix, 3, function(frame)
    local f = (frame % 120) / 60
    if f > 1 then f = 2 - f end
    orx.mouse_move(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)
  end)
  orx.mouse_move(-670, 370)
end

-- The cost of a frame that changed: every frame redrawn for three seconds.
local function frame_cost(prefix)
  put(prefix .. "_draw_calls", draw_calls())
  local c0, t0, frames = cpu(), uptime(), 0
  local s0 = stats()
  while uptime() - t0 < 3 do
    if orx.redraw then orx.redraw() end
    orx.wait_frames(1)
    frames = frames + 1
  end
  local s1 = stats()
  local drawn = (s0 and s1) and (s1.presented - s0.presented) or frames
  local seconds = uptime() - t0
  put(prefix .. "_frame_cpu_ms", string.format("%.2f", 1000 * (cpu() - c0) / math.max(1, drawn)))
  put(prefix .. "_redraw_fps", string.format("%.1f", drawn / seconds))
end

if part == "title" then
  put("first_update", string.format("%.3f", now()))
  local splash_start, splash_end
  orx.wait_until(function()
    local name = orx.scene_name()
    if name == "splash" and not splash_start then splash_start = now() end
    if name ~= "splash" and splash_start and not splash_end then splash_end = now() end
    if name == "title" then
      local curtain = orx.find(200, orx.scene())
      return curtain and (not curtain:IsVisible() or curtain:GetColor():GetA() == 0)
    end
    return false
  end, 120, "an interactive title")
  put("title_interactive", string.format("%.3f", now()))
  put("splash_seconds", string.format("%.2f", (splash_end or 0) - (splash_start or 0)))
  idle("title")
  memory("title")
  frame_cost("title")
elseif part == "mahjong" then
  orx.wait_frames(3)
  orx.start_level(3, 20, "normal")
  orx.wait_until(function() local s = orx.mahjong.state() return s and s.ready and s.window_open end, 60,
                 "the goals window")
  orx.wait_seconds(0.5)
  orx.click_widget(orx.find("goals_play"))
  orx.wait_until(function() return not orx.mahjong.state().window_open end, 10, "the goals window to close")
  orx.mouse_move(-670, 370) -- the pointer off the board: no tile is lit
  -- The game shows a pulsing hint after 10 s without a move: the board is still before it.
  idle("mahjong", 7)
  idle("mahjong_hint")
  memory("mahjong")
  frame_cost("mahjong")
  -- The pointer over the board, lighting the tiles it passes.
  sweep("mahjong_sweep", -450, -150, 450, 150)
  orx.wait_seconds(1)
  -- A take: two free matching tiles fly off.
  local helpers = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  local a, b = helpers.find_pair(false)
  if a then
    orx.click_widget(a.widget)
    orx.wait_frames(2)
    animation("mahjong_take", function() orx.click_widget(b.widget) end,
              function() return orx.mahjong.state().busy end)
  end
  orx.wait_seconds(1)
  -- The shuffle: every tile flies to a new place.
  local shuffle = orx.find("shuffle")
  if shuffle and orx.mahjong.state().shuffle_ready then
    animation("mahjong_shuffle", function() orx.click_widget(shuffle) orx.wait_frames(3) end,
              function() return orx.mahjong.state().busy end)
  end
elseif part == "nonograms" then
  orx.wait_frames(3)
  orx.start_level(6, 20)
  orx.wait_until(function() return orx.scene_name() == "nonograms" end, 30, "the nonograms scene")
  orx.wait_seconds(1)
  orx.mouse_move(-670, 370)
  idle("nonograms")
  memory("nonograms")
  frame_cost("nonograms")
  local s = orx.nonograms.state()
  local function center(x, y) return orx.center(orx.nonograms.cell(x, y).widget) end
  local ax, ay = center(0, 0)
  local bx, by = center(s.width - 1, s.height - 1)
  sweep("nonograms_sweep", ax, ay, bx, by)
  orx.wait_seconds(1)
  -- A drag that marks a row (the right button: marks cost no lives), a cell every few frames.
  local row = math.floor(s.height / 2)
  local rx0, ry = center(0, row)
  local rx1 = center(s.width - 1, row)
  orx.mouse_move(rx0, ry)
  orx.wait_frames(1)
  orx.mouse_down(2)
  activity("nonograms_drag", 2, function(frame)
    local f = math.min(1, frame / 110)
    orx.mouse_move(rx0 + (rx1 - rx0) * f, ry)
  end)
  orx.mouse_up(2)
end
out:close()
orx.quit(0)

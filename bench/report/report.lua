-- The figures of bench/game_report.sh, measured from inside the running game. ORX_REPORT_PART
-- names the part: "title" (start-up, then the title), "mahjong" (the 144-tile level 3-20) or
-- "nonograms" (the 25 x 20 level 3-20). Results go to ORX_BENCH_OUT as "key value" lines.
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

-- CPU share of one core and frames presented while nothing is touched.
local function idle(prefix, seconds)
  orx.wait_seconds(2) -- what the last input started settles
  local s0, c0, t0 = stats(), cpu(), uptime()
  orx.wait_seconds(seconds or idle_seconds)
  local s1, c1, t1 = stats(), cpu(), uptime()
  put(prefix .. "_idle_cpu_percent", string.format("%.1f", 100 * (c1 - c0) / (t1 - t0)))
  if s0 and s1 then
    put(prefix .. "_idle_presented_per_second", string.format("%.1f", (s1.presented - s0.presented) / (t1 - t0)))
  end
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
  -- A take: two free matching tiles fly off; frames must keep coming at the paced rate.
  local helpers = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  local a, b = helpers.find_pair(false)
  if a and stats() then
    orx.click_widget(a.widget)
    orx.click_widget(b.widget)
    local s0, t0 = stats(), uptime()
    orx.wait_seconds(0.5)
    put("mahjong_take_fps", string.format("%.1f", (stats().presented - s0.presented) / (uptime() - t0)))
  end
elseif part == "nonograms" then
  orx.wait_frames(3)
  orx.start_level(3, 20)
  orx.wait_until(function() return orx.scene_name() == "nonograms" end, 30, "the nonograms scene")
  orx.wait_seconds(1)
  orx.mouse_move(-670, 370)
  idle("nonograms")
  memory("nonograms")
  frame_cost("nonograms")
end
out:close()
orx.quit(0)

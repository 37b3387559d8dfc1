-- The two start-up screens, timed in game time (the sum of the frame deltas the scenes saw).
-- Splash: a press does nothing; each release ends the step it falls in.
-- Preloader: 0% first, the loading values of its step table in order, the bar at most the whole
-- range a second (so 100% no sooner than a second in), then 0.9 s to the title.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))

local function picture()
  for _, child in ipairs(orx.scene():GetChildren()) do
    if g_Cast:ToImage(child) then return child end
  end
end
local function alpha() return picture():GetColor():GetA() end

lib.wait_for(function() return orx.scene_name() == "splash" and picture() and alpha() > 0 end, 10,
  "the splash picture to fade in")
local clip = nil
for _, child in ipairs(picture():GetChildren()) do
  if g_Cast:ToVideo(child) then clip = child end
end
orx.check(clip ~= nil and clip:IsVisible(), "the studio mark carries the logo clip")
orx.mouse_down(); orx.wait_frames(1)
orx.check(alpha() < 255, "a press leaves the fade running")
orx.mouse_up(); orx.wait_frames(1)
orx.check(alpha() == 255, "a release ends the fade-in at once, alpha " .. alpha())
orx.wait_seconds(0.3)
orx.check(alpha() == 255, "the picture holds")
orx.mouse_down(); orx.mouse_up(); orx.wait_frames(3)
orx.check(alpha() < 255, "a release ends the hold: the fade-out runs")
orx.mouse_up()
lib.wait_for(function() return orx.scene_name() == "preloader" end, 1, "the preloader after the last fade")

local steps = {0.2, 0.22, 0.25, 0.3, 0.5, 0.55, 0.65, 0.75, 0.85, 0.9, 0.96, 0.98, 0.99, 1.0}
local next_step, last_loading, seen = 1, 0, 0
local function percent() return orx.find(101):GetText() end
orx.check(percent() == "0%", "the preloader starts at 0%, not " .. percent())
local clock, full_at, largest = 0, nil, 0
while orx.scene_name() == "preloader" do
  local state = orx.shell.preloader()
  if state.loading ~= last_loading then
    last_loading = state.loading
    seen = seen + 1
    while next_step <= #steps and math.abs(steps[next_step] - state.loading) > 1e-6 do
      next_step = next_step + 1
    end
    orx.check(next_step <= #steps, "loading value " .. state.loading .. " comes from the step table, in order")
    next_step = next_step + 1
  end
  if state.shown <= 1 then -- 999 once the hand-over has begun
    orx.check(state.shown <= state.loading + 1e-6,
      "the bar (" .. state.shown .. ") never passes the loading progress (" .. state.loading .. ")")
  end
  if not full_at and percent() == "100%" then full_at = clock end
  orx.wait_frames(1)
  clock = clock + orx.frame_delta()
  if full_at then largest = math.max(largest, orx.frame_delta()) end
  orx.check(clock < 30, "the preloader ends")
end
orx.check(next_step == #steps + 1, "the last loading value is 1")
orx.check(full_at and full_at >= 0.999, "100% no sooner than a second in, got " .. tostring(full_at))
local hand_over = clock - full_at
orx.check(orx.scene_name() == "title", "the title follows")
-- Each of the hand-over queue's four steps may end two frames late: its last frame overshoots and
-- the queue moves on in the frame after.
orx.check(hand_over >= 0.9 - 1e-3 and hand_over <= 0.9 + 8 * largest,
  "the hand-over takes 0.9 s of game time, got " .. hand_over)
print(string.format("preloader: 100%% after %.3f s, hand-over %.3f s (frames up to %.3f s), %d steps seen",
  full_at, hand_over, largest, seen))
orx.quit(0)

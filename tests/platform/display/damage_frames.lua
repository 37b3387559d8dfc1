-- The frames of a take, a hint pulse, a window opening and a Nonogram drag, written to
-- ORX_TEST_SHOTS. damage_frames.sh runs this once drawing every frame whole (ORX_FULL_FRAMES=1)
-- and once redrawing only what changed, and compares the pictures.
local shots = assert(os.getenv("ORX_TEST_SHOTS"), "ORX_TEST_SHOTS is not set")
local partial = os.getenv("ORX_FULL_FRAMES") ~= "1"

-- Frames while something small moves must draw far less than the screen when only what
-- changed is redrawn.
local function check_small_frames(what, step)
  local s0 = orx.frame_stats()
  for i = 1, 10 do
    if step then step(i) end
    orx.wait_frames(1)
  end
  local s1 = orx.frame_stats()
  local frames = s1.presented - s0.presented
  orx.check(frames > 0, what .. ": frames are presented")
  if partial then
    local per_frame = (s1.pixels - s0.pixels) / frames
    orx.check(per_frame < 0.6 * 1366 * 768, what .. ": " .. per_frame .. " pixels drawn per frame")
  end
end

orx.seed_rules(11)
orx.wait_frames(3)
if orx.mahjong then
  orx.start_level(3, 20, "normal")
  orx.wait_until(function() local s = orx.mahjong.state() return s and s.ready and s.window_open end, 20,
                 "the goals window")
  orx.wait_frames(4)
  orx.screenshot(shots .. "/window_opening.png")
  orx.wait_seconds(0.5)
  orx.click_widget(orx.find("goals_play"))
  orx.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
  orx.mouse_move(-670, 370)
  orx.wait_seconds(0.5)
  local helpers = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  local a, b = helpers.find_pair(false)
  orx.check(a ~= nil, "a free pair")
  orx.click_widget(a.widget)
  orx.wait_frames(2)
  orx.click_widget(b.widget)
  orx.wait_frames(6)
  orx.screenshot(shots .. "/take.png")
  helpers.idle()
  orx.mouse_move(-670, 370)
  orx.wait_until(function() return orx.mahjong.state().hint_first >= 0 end, 20, "the hint")
  check_small_frames("the hint pulse")
  orx.wait_frames(3)
  orx.screenshot(shots .. "/hint.png")
else
  orx.start_level(2, 14)
  orx.wait_until(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
  orx.wait_seconds(0.6)
  local function center(x, y) return orx.center(orx.nonograms.cell(x, y).widget) end
  local ax, ay = center(1, 2)
  local bx, by = center(7, 2)
  orx.mouse_move(ax, ay)
  orx.wait_frames(1)
  orx.mouse_down(0)
  orx.wait_frames(1)
  check_small_frames("a drag", function(i) orx.mouse_move(ax + (bx - ax) * i / 15, ay) end)
  orx.mouse_move(ax + (bx - ax) * 5 / 6, ay)
  orx.wait_frames(1)
  orx.screenshot(shots .. "/drag.png")
  orx.mouse_up(0)
  orx.wait_frames(2)
end
orx.quit(0)

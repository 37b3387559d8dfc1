-- Phase "solve": a three-colour picture of pack 2 is solved by choosing palette colours and
-- clicking and dragging cells; the picture moves to the middle; the next click after the win
-- animation opens the win window, which shows three stars; its Next button opens the
-- next level. Phase "restart" (the same save folder, a new process): the profile still holds
-- the stars, and the next level plays. (The level selection opens levels in order, so
-- level 27 shows as open there only once 1 to 25 are done too.)
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local phase = os.getenv("ORX_TEST_PHASE") or "solve"
local shots = os.getenv("ORX_TEST_SHOTS")
local PACK, LEVEL, GLOBAL = 2, 6, 26
local PANEL = 290 -- the width the panel keeps on the right of the screen

orx.wait_frames(3)
orx.nonograms.use_player("Tester")

if phase == "solve" then
  t.start(PACK, LEVEL)
  orx.check(#orx.nonograms.palette() == 3, "the level has three colours")
  orx.check(orx.nonograms.progress().stars[GLOBAL] == 0, "no stars before the win")
  local bx, by = t.picture_center()
  t.solve()
  local s = orx.nonograms.state()
  orx.check(s.won, "every coloured cell is painted")
  orx.check(s.mistakes == 0 and s.stars == 3, "no mistakes, three stars")
  -- A click during the win animation does nothing.
  t.click_cell(0, 0)
  orx.check(orx.nonograms.state().window == "", "no win window during the animation")
  -- Without its clues the picture moves to the middle of the space left of the panel.
  t.wait_until(function() return orx.nonograms.state().win_animation_done end, 10, "the end of the win animation")
  local sx, sy, sw, sh = orx.box(orx.scene())
  local px, py = t.picture_center()
  local cx, cy = sx + (sw - PANEL) / 2, sy + sh / 2
  orx.check(math.abs(bx - cx) > 2 or math.abs(by - cy) > 2, "with its clues the picture was off the middle")
  orx.check(math.abs(px - cx) <= 2 and math.abs(py - cy) <= 2,
    string.format("the won picture is centred: %.1f, %.1f for %.1f, %.1f", px, py, cx, cy))
  -- The next click on the field opens the win window.
  t.open_win_window()
  orx.wait_seconds(0.5)
  local stars = orx.find("win_stars")
  orx.check(stars ~= nil and stars:IsVisible(), "the win window shows its stars")
  if shots then orx.screenshot(shots .. "/nonograms_win.png") end
  local progress = orx.nonograms.progress()
  orx.check(progress.stars[GLOBAL] == 3, "the profile holds three stars for level " .. GLOBAL)
  orx.click_widget(orx.find("win_next"))
  t.wait_until(function()
    local ok, st = pcall(orx.nonograms.state)
    return ok and st.pack == PACK and st.level == LEVEL + 1 and orx.nonograms.state().window == ""
  end, 5, "the next level")
  orx.check(orx.nonograms.state().mistakes == 0, "the next level starts afresh")
  orx.quit(t.PASSED)
else
  local progress = orx.nonograms.progress()
  orx.check(progress.stars[GLOBAL] == 3, "after a restart the profile still holds the three stars")
  orx.check(progress.stars[GLOBAL + 1] == 0, "the next level is still to play")
  t.start(PACK, LEVEL + 1)
  orx.quit(t.PASSED)
end

-- Phase "solve": a three-colour picture of pack 2 is solved by choosing palette colours and
-- clicking and dragging cells; the win window shows three stars; its Next button opens the
-- next level. Phase "restart" (the same save folder, a new process): the profile still holds
-- the stars, and the next level plays. (The level selection opens levels in order, so
-- level 22 shows as open there only once 1 to 20 are done too.)
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local phase = os.getenv("ORX_TEST_PHASE") or "solve"
local shots = os.getenv("ORX_TEST_SHOTS")
local PACK, LEVEL, GLOBAL = 2, 1, 21

orx.wait_frames(3)
orx.nonograms.use_player("Tester")

if phase == "solve" then
  t.start(PACK, LEVEL)
  orx.check(#orx.nonograms.palette() == 3, "the level has three colours")
  orx.check(orx.nonograms.progress().stars[GLOBAL] == 0, "no stars before the win")
  t.solve()
  local s = orx.nonograms.state()
  orx.check(s.won, "every coloured cell is painted")
  orx.check(s.mistakes == 0 and s.stars == 3, "no mistakes, three stars")
  -- The next click on the field opens the win window.
  t.click_cell(0, 0)
  t.wait_until(function() return orx.nonograms.state().window == "win" end, 5, "the win window")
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

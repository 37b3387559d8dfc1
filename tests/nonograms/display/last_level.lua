-- The end of the library: the last picture of pack 6 solved, its next-level button plays the
-- final comic, then the credits, and closing them returns to the title.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")

orx.wait_frames(3)
orx.nonograms.use_player("Tester")
t.start(6, 20)
t.solve()
orx.check(orx.nonograms.state().won, "every coloured cell is painted")
t.open_win_window()
orx.wait_seconds(1.0)
for _ = 1, 5 do -- trophies the win earned show their popups over it
  local ok = orx.find("trophy_ok")
  if not (ok and ok:IsVisible()) then break end
  orx.click_widget(ok)
  orx.wait_seconds(0.5)
end
orx.click_widget(orx.find("win_next"))
t.wait_until(function() return orx.find("comic_end") ~= nil end, 20, "the final comic after level 120")
orx.wait_seconds(0.5)
orx.click_widget(orx.find("comic_end"))
t.wait_until(function() return orx.find("credits_close") ~= nil and orx.find("credits_close"):IsVisible() end, 10,
  "the credits after the final comic")
orx.wait_seconds(0.5)
orx.click_widget(orx.find("credits_close"))
t.wait_until(function() return orx.scene_name() == "title" end, 10, "the title")
orx.quit(t.PASSED)

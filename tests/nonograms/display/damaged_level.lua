-- A level file that cannot be played: in place of an empty field the shared dialog says so,
-- its OK leads back to the title, and the profile keeps nothing of that level.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")

local function ready(name)
  local widget = orx.find(name)
  return widget ~= nil and widget:IsVisible() and not widget:IsDisabled()
end

orx.wait_frames(3)
orx.nonograms.use_player("Tester")
local before = orx.nonograms.progress()
orx.start_level(1, 5)
t.wait_until(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
t.wait_until(function() return ready("dialog_ok") end, 5, "the message about the damaged level")
local dialog = orx.find("dialog_ok"):GetParent()
local title = dialog:GetChildByTag(400, true):GetText()
local english = (os.getenv("LC_ALL") or "en"):sub(1, 2) == "en"
orx.check(title == "Level cannot be opened" or (not english and title ~= "default_text" and title ~= ""),
          "the damaged-level dialog, got " .. title)
local message = dialog:GetChildByTag(401, true):GetText()
orx.check(message ~= "default_text" and (not english or message:find("damaged", 1, true) ~= nil),
          "its message says why, got " .. message)
orx.wait_seconds(0.4) -- the dialog fades in
if os.getenv("ORX_SHOTS") then orx.screenshot(os.getenv("ORX_SHOTS") .. "/damaged_level.png") end
local s = orx.nonograms.state()
orx.check(s.width == 0 and s.window == "", "no field and no other window behind the message")
orx.click_widget(orx.find("dialog_ok"))
t.wait_until(function() return orx.scene_name() == "title" end, 10, "the title after the message")

local after = orx.nonograms.progress()
orx.check(after.last_reached == before.last_reached, "the level reached stays " .. before.last_reached)
for level, stars in pairs(after.stars) do
  orx.check(stars == (before.stars[level] or 0), "no stars for level " .. level)
end
orx.check(#after.stars == #before.stars, "no level gained a result")
orx.quit(t.PASSED)

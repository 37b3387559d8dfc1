-- The marks tip on level 2-1 shows the first time a player starts it, and neither when the level
-- is started again in that run nor after a restart of the game on the same save folder
-- (ORX_TEST_PHASE=again); the level itself is never won here.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local TAG_TUTORIAL = 206 -- the lessons' overlay, which also carries one-off tips

local function tip_shown()
    local overlay = orx.find(TAG_TUTORIAL)
    return overlay ~= nil and overlay:IsVisible()
end

orx.wait_frames(3)
local again = os.getenv("ORX_TEST_PHASE") == "again"
M.start(2, 1, "normal")
orx.wait_seconds(0.6)
if again then
    orx.check(not tip_shown(), "the tip stays away after the game was started again")
    orx.quit(0)
end
orx.check(tip_shown(), "the first start of 2-1 explains the marks")
M.start(2, 1, "normal")
orx.wait_seconds(0.6)
orx.check(not tip_shown(), "starting 2-1 again shows no tip")
orx.quit(0)

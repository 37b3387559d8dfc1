-- The play screen of a large level for the README's table of screen shapes, written to
-- ORX_SHOTS/<game>_screen.png; scripts/screen-screenshots.sh runs it on each screen.
local shots = assert(os.getenv("ORX_SHOTS"), "ORX_SHOTS is not set")
local game = os.getenv("ORX_GAME")

orx.wait_frames(3)
if game == "mahjong" then
  local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
  M.start(6, 12, "normal") -- 142 tiles
  orx.wait_seconds(0.5)
else
  local t = dofile(os.getenv("ORX_TEST_DIR") .. "/common.lua")
  orx.nonograms.use_player("Ann")
  t.start(tonumber(os.getenv("ORX_SHOT_PACK")), 20)
end
orx.mouse_move(-90, -150)
orx.wait_seconds(0.5)
orx.check(orx.screenshot(shots .. "/" .. game .. "_screen.png"), "the screenshot was written")
orx.quit(0)

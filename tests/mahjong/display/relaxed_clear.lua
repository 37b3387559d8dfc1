-- A relaxed level cleared completely by clicks: every tile is taken and the level scores three stars.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

orx.wait_frames(3)
M.start(1, 3, "relaxed")
local s = orx.mahjong.state()
orx.check(s.relaxed and s.shuffle_ready, "relaxed play starts with the shuffle ready")
orx.check(#orx.mahjong.tiles() == 40, "the level's 40 tiles are listed")

M.play_to_win(false)
s = orx.mahjong.state()
orx.check(s.won and s.stars == 3, "a cleared relaxed level scores three stars")
for _, t in ipairs(orx.mahjong.tiles()) do
    orx.check(t.taken, "tile " .. t.index .. " was taken")
end
M.wait_until(function() return orx.find("win_next") ~= nil and orx.mahjong.state().window_open end, 10, "the win window")
orx.wait_seconds(0.4)
if shots then orx.screenshot(shots .. "/mahjong_relaxed_win.png") end
local stars = orx.mahjong.level_stars(1, 3, "relaxed")
orx.check(stars == 3, "the profile holds three stars for the relaxed level")
local normal = orx.mahjong.level_stars(1, 3, "normal")
orx.check(normal == 0, "normal mode's record is untouched")
orx.quit(0)

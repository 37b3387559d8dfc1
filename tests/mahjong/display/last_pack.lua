-- The end of the 120-level library by clicks: pack 6 level 1 laid out and a few pairs taken
-- there, then the last level of pack 6 won, and its next-level button plays the final comic, then
-- the credits and the title. Levels are started through automation, since a fresh profile has
-- only the first level open.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

-- A trophy earned by the win shows its popup over the win window; a player closes it first.
local function close_trophies()
    for _ = 1, 5 do
        local ok = orx.find("trophy_ok")
        if not (ok and ok:IsVisible()) then return end
        orx.click_widget(ok)
        orx.wait_seconds(0.5)
    end
end

local function win_and_next()
    M.play_to_win(true)
    M.wait_until(function() return orx.find("win_next") ~= nil and orx.mahjong.state().window_open end, 10,
        "the win window")
    orx.wait_seconds(1.0)
    close_trophies()
    orx.click_widget(orx.find("win_next"))
end

orx.wait_frames(3)
M.start(6, 1, "normal")
orx.check(orx.mahjong.state().pack == 6 and orx.mahjong.state().level == 1, "level 6-1 is in play")
orx.check(#orx.mahjong.tiles() == 138, "level 6-1 lays out its 138 tiles")
for _ = 1, 4 do
    local a, b = M.find_pair(true)
    orx.check(a ~= nil, "a free pair on level 6-1")
    M.take(a, b)
end
orx.check(orx.mahjong.state().steps == 4, "four pairs taken on level 6-1")
if shots then orx.screenshot(shots .. "/mahjong_pack6_level1.png") end

M.start(6, 20, "normal")
orx.check(#orx.mahjong.tiles() == 134, "the last level lays out its 134 tiles")
win_and_next()
M.wait_until(function() return orx.find("comic_end") ~= nil end, 20, "the final comic after level 120")
local stars = orx.mahjong.level_stars(6, 20)
orx.check(stars >= 1, "the last level keeps its stars")
orx.wait_seconds(0.5)
if shots then orx.screenshot(shots .. "/mahjong_final_comic.png") end
orx.click_widget(orx.find("comic_end"))
M.wait_until(function() return orx.find("credits_close") ~= nil and orx.find("credits_close"):IsVisible() end, 10,
    "the credits after the final comic")
orx.wait_seconds(0.5)
orx.click_widget(orx.find("credits_close"))
M.wait_until(function() return orx.scene_name() == "title" end, 10, "the title")
orx.quit(0)

-- A blocked pick shakes and a wrong pair takes nothing; the hint comes after 10 s idle (a click
-- on the empty table counts) on a real free pair; the shuffle button does nothing until ten pairs
-- charged it, and after a shuffle the level is still played to a win.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

orx.wait_frames(3)
M.start(1, 14, "normal")

-- The darkening button switches the darkening of blocked tiles off and on again.
local function darkened_blocked()
    local n, blocked = 0, 0
    for _, t in ipairs(orx.mahjong.tiles()) do
        if not t.free and not t.taken then
            blocked = blocked + 1
            if t.darkened then n = n + 1 end
        end
    end
    return n, blocked
end
local dark, all = darkened_blocked()
orx.check(all > 0 and dark == all, "every blocked tile starts darkened")
orx.click_widget(orx.find("darken"))
orx.wait_frames(3)
orx.check(darkened_blocked() == 0 and not orx.mahjong.state().darken_blocked, "the button lightens the blocked tiles")
orx.click_widget(orx.find("darken"))
orx.wait_frames(3)
orx.check(darkened_blocked() == all, "a second press darkens them again")

-- A blocked tile shakes and nothing is taken or selected.
local blocked
for _, t in ipairs(orx.mahjong.tiles()) do
    if not t.free and not t.taken then blocked = t break end
end
orx.check(blocked ~= nil, "the level has a blocked tile")
orx.click_widget(blocked.widget)
orx.wait_seconds(0.05)
orx.check(blocked.widget:GetRotation() ~= 0, "the blocked tile shakes")
M.wait_until(function() return blocked.widget:GetRotation() == 0 end, 2, "the shake to end level")
orx.check(orx.mahjong.state().steps == 0, "a blocked pick takes nothing")

-- Two free tiles that do not match: the selection moves, nothing is taken.
local free = M.free_tiles()
local a, b
for i, x in ipairs(free) do
    for j = i + 1, #free do
        if not M.matches(x.face, free[j].face) then a, b = x, free[j] break end
    end
    if a then break end
end
orx.check(a ~= nil, "two free tiles that do not match")
orx.click_widget(a.widget)
orx.wait_frames(2)
orx.click_widget(b.widget)
orx.wait_frames(2)
local tiles = orx.mahjong.tiles()
orx.check(orx.mahjong.state().steps == 0, "a wrong pair takes nothing")
orx.check(not tiles[a.index + 1].selected and tiles[b.index + 1].selected, "the selection moved to the second tile")
orx.check(not tiles[a.index + 1].taken and not tiles[b.index + 1].taken, "both tiles stay")

-- A click on the empty table clears the selection and counts as a click for the hint's wait.
orx.wait_seconds(8.5)
local ex, ey = M.empty_table_point()
orx.check(ex ~= nil, "the table has a spot without tiles")
orx.click(ex, ey)
orx.wait_frames(2)
orx.check(not orx.mahjong.tiles()[b.index + 1].selected, "the table click clears the selection")

-- The hint: nothing within 10 s of the last click, then a free matching pair.
orx.wait_seconds(8.5)
orx.check(orx.mahjong.state().hint_first < 0, "no hint before 10 s idle")
M.wait_until(function() return orx.mahjong.state().hint_first >= 0 end, 3, "the hint")
local s = orx.mahjong.state()
tiles = orx.mahjong.tiles()
local h1, h2 = tiles[s.hint_first + 1], tiles[s.hint_second + 1]
orx.check(h1.free and h2.free and M.matches(h1.face, h2.face), "the hint shows a free matching pair")
orx.wait_seconds(0.5)
if shots then orx.screenshot(shots .. "/mahjong_hint.png") end

-- The shuffle starts charged; once used it does nothing until ten pairs are taken.
orx.check(s.shuffle_ready, "the shuffle is charged at the start")
local shuffle = orx.find("shuffle")
orx.click_widget(shuffle)
orx.wait_frames(3)
orx.check(orx.mahjong.state().busy, "the shuffle runs")
orx.check(orx.mahjong.state().hint_first < 0, "the shuffle hides the hint")
M.idle()
s = orx.mahjong.state()
orx.check(s.shuffle_charge == 0 and not s.shuffle_ready, "the shuffle used its charge")
for pair = 1, 10 do
    orx.click_widget(shuffle)
    orx.wait_frames(3)
    orx.check(not orx.mahjong.state().busy, "an uncharged shuffle does nothing (pair " .. pair .. ")")
    local x, y = M.find_pair(false)
    if not x then break end
    M.take(x, y)
    if orx.mahjong.state().won then break end
end
s = orx.mahjong.state()
if not s.won then
    orx.check(s.shuffle_ready, "ten pairs charged the shuffle again")
    -- The random deal may reach a dead end on the tenth pair; its dialog then offers the shuffle.
    if s.window_open then
        orx.click_widget(orx.find("dialog_ok"))
    else
        orx.click_widget(shuffle)
    end
    orx.wait_seconds(0.45)
    if shots then orx.screenshot(shots .. "/mahjong_shuffle.png") end
    M.idle()
    orx.check(not orx.mahjong.state().shuffle_ready, "the second shuffle used the charge")
    -- Still winnable: played on to the end.
    M.play_to_win(true)
end
orx.check(orx.mahjong.state().won, "the level is won after the shuffles")
orx.quit(0)

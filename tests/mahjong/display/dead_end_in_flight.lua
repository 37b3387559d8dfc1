-- A dead end reached while another take still flies: the message waits for the last landing, so
-- that its button's shuffle can run (a shuffle waits for the flights).
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")

local function pair_of(face)
    local found = {}
    for _, t in ipairs(orx.mahjong.tiles()) do
        if t.face == face and t.free then found[#found + 1] = t end
    end
    return found[1], found[2]
end

orx.wait_frames(3)
M.start(-1, -1, "normal")
local a, b = pair_of(5)
local c, d = pair_of(3)
orx.check(a and b and c and d, "the fixture starts with its pairs of 5s and 3s")
-- The second pair is taken while the first still flies.
for _, t in ipairs({a, b, c, d}) do
    orx.click_widget(t.widget)
    orx.wait_frames(2)
end
orx.check(orx.mahjong.state().steps == 2, "both pairs were taken")
M.wait_until(function() return orx.mahjong.state().window_open end, 5, "the dead-end message")
orx.check(not orx.mahjong.state().busy, "the message opens once no take flies")
orx.wait_seconds(0.4)
local ok = orx.find("dialog_ok")
orx.check(ok ~= nil and ok:IsVisible() and not orx.mahjong.state().lost, "the shuffle is offered")
orx.click_widget(ok)
M.wait_until(function() return orx.mahjong.state().busy end, 3, "the shuffle the message announced")
M.idle()
orx.check(orx.mahjong.state().shuffle_charge == 0, "the shuffle used its charge")
orx.quit(0)

-- A relaxed level killed (SIGKILL) after three takes and an undo; the next start offers to
-- continue it, and it comes back exactly: deal, taken tiles, counters and the undo history.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local phase = os.getenv("ORX_TEST_PHASE")
local kept = os.getenv("XDG_DATA_HOME") .. "/mahjong_resume_expected.txt"
local VK_CONTROL = 17

local function board()
    local seen = {}
    for _, t in ipairs(orx.mahjong.tiles()) do
        seen[#seen + 1] = string.format("%d:%s%s", t.face, t.taken and "t" or "-", t.free and "f" or "-")
    end
    local s = orx.mahjong.state()
    return table.concat(seen, " ") .. string.format(" steps=%d undo=%d", s.steps, s.undo_count)
end

orx.wait_frames(3)
if phase == "kill" then
    M.start(1, 3, "relaxed")
    for i = 1, 3 do
        local a, b = M.find_pair(false)
        orx.check(a ~= nil, "a free pair for take " .. i)
        M.take(a, b)
    end
    orx.key_down(VK_CONTROL)
    orx.key_press(string.byte("Z"))
    orx.key_up(VK_CONTROL)
    orx.wait_frames(2)
    M.idle()
    local file = io.open(kept, "w")
    file:write(board())
    file:close()
    os.execute("kill -KILL $PPID")
    orx.wait_seconds(5)
    orx.check(false, "the game outlived SIGKILL")
end

local file = io.open(kept, "r")
orx.check(file ~= nil, "the killed run left its board description")
local expected = file:read("*a")
file:close()

orx.start_level(1, 3, "relaxed")
M.wait_until(function()
    local yes = orx.find("dialog_yes")
    return yes ~= nil and yes:IsVisible() and orx.mahjong.state().window_open
end, 20, "the offer to continue")
orx.wait_seconds(0.3)
local shots = os.getenv("ORX_TEST_SHOTS")
if shots then orx.screenshot(shots .. "/mahjong_resume_offer.png") end
orx.click_widget(orx.find("dialog_yes"))
M.wait_until(function()
    local s = orx.mahjong.state()
    return s.ready and orx.find("goals_play") ~= nil and s.window_open
end, 20, "the goals window")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("goals_play"))
M.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
M.idle()
orx.check(board() == expected, "the level came back as it was left:\n" .. board() .. "\nexpected\n" .. expected)
for _, t in ipairs(orx.mahjong.tiles()) do
    orx.check(t.widget:IsVisible() ~= t.taken, "tile " .. t.index .. " is shown exactly when on the board")
end

-- The history came back: the kept take can be undone, then the level is played out.
orx.key_down(VK_CONTROL)
orx.key_press(string.byte("Z"))
orx.key_up(VK_CONTROL)
orx.wait_frames(2)
M.idle()
orx.check(orx.mahjong.state().steps == 1 and orx.mahjong.state().undo_count == 1, "a kept take was undone")
M.play_to_win(false)
orx.check(orx.mahjong.level_stars(1, 3, "relaxed") == 3, "the resumed level scores as any other")

-- A won level keeps nothing: starting it again deals afresh without asking.
M.start(1, 3, "relaxed")
orx.check(orx.mahjong.state().steps == 0, "a fresh deal after the win")
orx.quit(0)

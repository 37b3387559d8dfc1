-- A normal level of pack 1 played to a win by clicking free pairs: the win window shows the stars
-- the counters earned, its next-level button starts the next level; run again with the same
-- save folder (ORX_TEST_PHASE=check), the profile still holds the stars and the next level is open.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

orx.wait_frames(3)
if os.getenv("ORX_TEST_PHASE") == "check" then
    local stars, open = orx.mahjong.level_stars(1, 4)
    local file = io.open(os.getenv("ORX_TEST_STARS_FILE"), "r")
    orx.check(file ~= nil, "the first run wrote its result")
    local expected = tonumber(file:read("*a"))
    file:close()
    orx.log("after the restart: level 1-4 has " .. stars .. " stars")
    orx.check(stars >= 1 and stars <= 3, "the profile kept the stars of level 1-4")
    orx.check(stars == expected, "the stars are those of the win")
    local _, next_open = orx.mahjong.level_stars(1, 5)
    orx.check(next_open, "level 1-5 is open")
    local _, later_open = orx.mahjong.level_stars(1, 6)
    orx.check(not later_open, "level 1-6 is still closed")
    orx.quit(0)
end

M.start(1, 4, "normal")
local first = orx.mahjong.state()
orx.check(first.gold_total > 0 and first.gold_taken == 0, "the level has gold tiles to take")
orx.check(first.steps == 0, "no step is counted before play")

local selected_shot = false
M.play_to_win(true, function()
    if shots and not selected_shot and orx.mahjong.state().steps == 2 then
        selected_shot = true
        local a = M.find_pair(true)
        orx.click_widget(a.widget)
        orx.wait_seconds(0.2)
        orx.screenshot(shots .. "/mahjong_selected_tile.png")
        orx.click_widget(a.widget) -- the selected tile again keeps it selected
        orx.wait_frames(2)
    end
end)

local s = orx.mahjong.state()
orx.check(s.won and s.level_over, "the level is won")
orx.check(s.gold_taken == s.gold_total, "every gold tile was taken")
local expected = 1
if s.steps <= s.min_step_task then expected = 3 elseif s.steps <= s.max_step_task then expected = 2 end
orx.check(s.stars == expected, "stars follow the steps counter: " .. s.stars .. " for " .. s.steps .. " steps")

-- The win window: its lit stars, and its two goal lines, each met with the steps played or
-- missed with the steps it asked for.
local function check_win_window(s)
    M.wait_until(function() return orx.find("win_next") ~= nil and orx.mahjong.state().window_open end, 10,
                 "the win window")
    orx.wait_seconds(0.4)
    orx.log("win window: " .. s.stars .. " stars in " .. s.steps .. " steps")
    local window = orx.find("win_next"):GetParent()
    for i = 1, 3 do
        orx.check(orx.find(i, window):IsVisible() == (i <= s.stars), "lit star " .. i .. " shows the result")
    end
    -- The two-star line stays empty when it would repeat the three-star one.
    local two_star = s.stars < 3 and s.min_step_task ~= s.max_step_task
    local goals = {
        {401, s.stars >= 2, two_star and ("Two stars: done in " .. s.steps .. " moves") or "",
         two_star and ("Two stars need " .. s.max_step_task .. " moves or fewer") or ""},
        {402, s.stars == 3, "Three stars: done in " .. s.steps .. " moves",
         "Three stars need " .. s.min_step_task .. " moves or fewer"},
    }
    for _, goal in ipairs(goals) do
        local expected = goal[2] and goal[3] or goal[4]
        local text = orx.find(goal[1], window):GetText()
        orx.check(text == expected, "goal line " .. goal[1] .. " for " .. s.stars .. " stars: " .. text)
    end
end

check_win_window(s)
if shots then orx.screenshot(shots .. "/mahjong_win_window.png") end
local stars, _ = orx.mahjong.level_stars(1, 4)
orx.check(stars == s.stars, "the profile holds the stars at once")

-- Played again with every plain pair taken before the gold: past the two-star steps, one star.
orx.click_widget(orx.find("win_replay"))
M.wait_until(function()
    local now = orx.mahjong.state()
    return now and now.steps == 0 and now.ready and now.window_open and orx.find("goals_play")
end, 20, "the level again")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("goals_play"))
M.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
local function plain_pair()
    local free = M.free_tiles()
    for i, a in ipairs(free) do
        for j = i + 1, #free do
            local b = free[j]
            if not a.gold and not b.gold and M.matches(a.face, b.face) then return a, b end
        end
    end
end
while orx.mahjong.state().steps <= orx.mahjong.state().max_step_task and not orx.mahjong.state().window_open do
    local a, b = plain_pair()
    if not a then break end
    M.take(a, b)
end
M.play_to_win(true)
local again = orx.mahjong.state()
check_win_window(again)

local f = io.open(os.getenv("ORX_TEST_STARS_FILE"), "w")
f:write(tostring(math.max(s.stars, again.stars)))
f:close()

orx.click_widget(orx.find("win_next"))
M.wait_until(function()
    local now = orx.mahjong.state()
    return now and now.level == 5 and now.ready
end, 20, "the next level")
orx.quit(0)

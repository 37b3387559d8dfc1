-- Shared steps of the Mahjong display tests: start a level, wait for it to be playable, find
-- free pairs the way a player sees them and click them.
local M = {}

M.wait_until = orx.wait_until

function M.matches(a, b)
    if a > 43 and b > 43 then
        if a > 46 then return b == a - 3 end
        return b == a + 3
    end
    if a == 0 or b == 0 then return false end
    if a == b then return true end
    if a >= 35 and a <= 38 then return b >= 35 and b <= 38 end
    if a >= 39 and a <= 42 then return b >= 39 and b <= 42 end
    return false
end

function M.free_tiles()
    local free = {}
    for _, t in ipairs(orx.mahjong.tiles()) do
        if t.free then free[#free + 1] = t end
    end
    return free
end

-- The next pair of the deal's own solution when both its tiles are free, so that a random deal
-- never walks the test into a dead end; nil once play has left that path.
function M.solution_pair()
    local tiles = orx.mahjong.tiles()
    for _, pair in ipairs(orx.mahjong.solution()) do
        local a, b = tiles[pair[1] + 1], tiles[pair[2] + 1]
        if a and b and not a.taken and not b.taken then
            if a.free and b.free and M.matches(a.face, b.face) then return a, b end
            return nil
        end
    end
    return nil
end

-- A free matching pair: the deal's solution first, then gold tiles first (a normal level is won
-- by its gold tiles); nil if none.
function M.find_pair(gold_first)
    local a, b = M.solution_pair()
    if a then return a, b end
    local free = M.free_tiles()
    if gold_first then
        for _, a in ipairs(free) do
            if a.gold then
                for _, b in ipairs(free) do
                    if b ~= a and M.matches(a.face, b.face) then return a, b end
                end
            end
        end
    end
    for i, a in ipairs(free) do
        for j = i + 1, #free do
            if M.matches(a.face, free[j].face) then return a, free[j] end
        end
    end
    return nil
end

-- Starts a level and closes its goals window with a click.
function M.start(pack, level, mode)
    orx.start_level(pack, level, mode)
    orx.wait_frames(2)
    M.wait_until(function()
        local s = orx.mahjong.state()
        return s and s.ready and s.window_open
    end, 20, "the goals window")
    orx.wait_seconds(0.3)
    local play = orx.find("goals_play")
    orx.check(play ~= nil, "the goals window has its play button")
    orx.click_widget(play)
    M.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
end

-- Level 1-1 in normal play with its lessons: the offer accepted by a click, the goals window
-- closed. One deal for every run: the lessons follow the faces, and scripts that take the free
-- pairs they find would on some deals end the level before the shuffle lesson.
function M.start_tutorial()
    orx.seed_rules(1)
    orx.start_level(1, 1, "normal")
    orx.wait_frames(2)
    M.wait_until(function() return orx.find("dialog_yes") ~= nil and orx.mahjong.state().window_open end, 20, "the tutorial offer")
    orx.wait_seconds(0.4)
    orx.click_widget(orx.find("dialog_yes"))
    M.wait_until(function() return orx.find("goals_play") ~= nil and orx.find("goals_play"):IsVisible() and orx.mahjong.state().window_open end, 5, "the goals window")
    orx.wait_seconds(0.4)
    orx.click_widget(orx.find("goals_play"))
    M.wait_until(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
end

-- A point of the table inside the board's frame that no tile on the board covers.
function M.empty_table_point()
    local bx, by, bw, bh = orx.box(orx.find("board"))
    local boxes = {}
    for _, t in ipairs(orx.mahjong.tiles()) do
        if not t.taken then boxes[#boxes + 1] = {orx.box(t.widget)} end
    end
    for y = by + 10, by + bh - 10, 20 do
        for x = bx + 10, bx + bw - 10, 20 do
            local covered = false
            for _, b in ipairs(boxes) do
                if x >= b[1] and x <= b[1] + b[3] and y >= b[2] and y <= b[2] + b[4] then covered = true break end
            end
            if not covered then return x, y end
        end
    end
    return nil
end

function M.idle()
    M.wait_until(function() return not orx.mahjong.state().busy end, 10, "the tiles to settle")
end

-- Clicks one pair and waits until its flight has landed.
function M.take(a, b)
    local steps = orx.mahjong.state().steps
    orx.click_widget(a.widget)
    orx.wait_frames(2)
    orx.click_widget(b.widget)
    orx.wait_frames(2)
    orx.check(orx.mahjong.state().steps == steps + 1, "the pair was taken")
    M.idle()
end

-- Plays by clicks until the level is won; a dead end's message is accepted with its button.
function M.play_to_win(gold_first, before_each)
    for _ = 1, 200 do
        local s = orx.mahjong.state()
        if s.won then return end
        if s.window_open then
            local ok = orx.find("dialog_ok")
            orx.check(ok ~= nil and ok:IsVisible(), "an open dialog at a dead end offers its button")
            orx.check(not s.lost, "the shuffle is offered, not a restart")
            orx.click_widget(ok)
            orx.wait_seconds(0.5)
            M.idle()
        else
            local a, b = M.find_pair(gold_first)
            orx.check(a ~= nil, "a free pair exists while the level goes on")
            if before_each then before_each() end
            M.take(a, b)
        end
    end
    orx.check(false, "the level was not won in 200 moves")
end

return M

-- Relaxed undo: three pairs taken, two put back (the button, then Ctrl+Z); the board and the
-- counters are those after the first take, and the returned tiles take clicks again. Redo
-- (Ctrl+Y, Ctrl+Shift+Z) takes undone pairs again until a take of the player's own.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")
local VK_CONTROL = 17

local function board()
    local seen = {}
    for _, t in ipairs(orx.mahjong.tiles()) do
        seen[#seen + 1] = string.format("%d:%s%s", t.face, t.taken and "t" or "-", t.free and "f" or "-")
    end
    return table.concat(seen, " ")
end

orx.wait_frames(3)
M.start(1, 2, "relaxed")
local undo = orx.find("undo")
orx.check(undo ~= nil and orx.find("undo_panel"):IsVisible(), "relaxed play shows the undo button")
orx.check(orx.mahjong.state().undo_count == 0, "nothing to undo before the first take")

local taken, after_first = {}, nil
for i = 1, 3 do
    local a, b = M.find_pair(false)
    orx.check(a ~= nil, "a free pair for take " .. i)
    M.take(a, b)
    taken[i] = {a.index, b.index}
    if i == 1 then after_first = {board = board(), steps = orx.mahjong.state().steps} end
end
orx.check(orx.mahjong.state().undo_count == 3, "three takes to undo")

orx.click_widget(undo)
orx.wait_seconds(0.25)
if shots then orx.screenshot(shots .. "/mahjong_undo_flight.png") end
M.idle()
orx.key_down(VK_CONTROL)
orx.key_press(string.byte("Z"))
orx.key_up(VK_CONTROL)
orx.wait_frames(2)
M.idle()

local s = orx.mahjong.state()
orx.check(s.undo_count == 1, "one take left to undo")
orx.check(s.steps == after_first.steps, "the counter is back to the first take's")
orx.check(board() == after_first.board, "the board is as after the first take")
for i = 2, 3 do
    for _, index in ipairs(taken[i]) do
        local w = orx.mahjong.tiles()[index + 1].widget
        local x, y, width, height = orx.box(w)
        orx.check(w:IsVisible() and width > 0, "returned tile " .. index .. " is shown")
    end
end

-- The returned pairs take clicks again, in their old order.
for i = 2, 3 do
    local tiles = orx.mahjong.tiles()
    M.take(tiles[taken[i][1] + 1], tiles[taken[i][2] + 1])
end
orx.check(orx.mahjong.state().steps == 3, "both returned pairs were taken again")

-- Redo: two pairs put back once more, Ctrl+Y takes the one put back last again and
-- Ctrl+Shift+Z the other; each flies off as a take does.
local VK_SHIFT = 16
local function chord(keys, last)
    for _, k in ipairs(keys) do orx.key_down(k) end
    orx.key_press(string.byte(last))
    for i = #keys, 1, -1 do orx.key_up(keys[i]) end
    orx.wait_frames(2)
    M.idle()
end
chord({VK_CONTROL}, "Z")
chord({VK_CONTROL}, "Z")
orx.check(orx.mahjong.state().steps == 1, "two pairs put back again")
chord({VK_CONTROL}, "Y")
orx.check(orx.mahjong.state().steps == 2, "Ctrl+Y took a pair again")
orx.check(orx.mahjong.tiles()[taken[2][1] + 1].taken, "the pair put back last")
chord({VK_CONTROL, VK_SHIFT}, "Z")
orx.check(orx.mahjong.state().steps == 3 and orx.mahjong.tiles()[taken[3][1] + 1].taken, "Ctrl+Shift+Z the other")
-- A take of the player's own ends what can be redone.
chord({VK_CONTROL}, "Z")
local a, b = M.find_pair(false)
M.take(a, b)
chord({VK_CONTROL}, "Y")
orx.check(orx.mahjong.state().steps == 3, "nothing to redo after a new take")

-- A normal level has no undo.
M.start(1, 2, "normal")
orx.check(not orx.find("undo_panel"):IsVisible(), "normal play hides the undo button")
orx.quit(0)

-- Relaxed undo: three pairs taken, two put back (the button, then Ctrl+Z); the board and the
-- counters are those after the first take, and the returned tiles take clicks again.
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

-- A normal level has no undo.
M.start(1, 2, "normal")
orx.check(not orx.find("undo_panel"):IsVisible(), "normal play hides the undo button")
orx.quit(0)

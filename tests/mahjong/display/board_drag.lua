-- Dragging the board, which only a layout scaling it above 1 allows (set here: no shipped layout
-- does): past 30 units the board follows the pointer within the drag range (the spread of the
-- tiles left), and the release neither selects nor takes the tile under it but clears the
-- selection. At scale 1 the board stays put.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")

orx.wait_frames(3)
M.start(1, 2, "normal")
local board = orx.find("board")
orx.check(board ~= nil, "the board container is named")
local home = board:GetPosition()

local function board_at(x, y, what)
    local p = board:GetPosition()
    orx.check(math.abs(p.x - x) < 0.5 and math.abs(p.y - y) < 0.5,
        string.format("%s: the board at (%.1f, %.1f), expected (%.1f, %.1f)", what, p.x, p.y, x, y))
end

-- The button down at (x, y), then the pointer through the offsets given.
local function press_and_move(x, y, offsets)
    orx.mouse_move(x, y)
    orx.wait_frames(1)
    orx.mouse_down()
    orx.wait_frames(1)
    for _, o in ipairs(offsets) do
        orx.mouse_move(x + o[1], y + o[2])
        orx.wait_frames(1)
    end
end

local function release()
    orx.mouse_up()
    orx.wait_frames(2)
end

-- The drag range: how far apart the home positions of the tiles on the board lie.
local low_x, low_y, high_x, high_y = 1e9, 1e9, -1e9, -1e9
for _, t in ipairs(orx.mahjong.tiles()) do
    local p = t.widget:GetPosition()
    low_x, low_y = math.min(low_x, p.x), math.min(low_y, p.y)
    high_x, high_y = math.max(high_x, p.x), math.max(high_y, p.y)
end
local range_x, range_y = high_x - low_x, high_y - low_y
orx.check(range_x > 100 and range_y > 100, "the level's tiles spread over more than the test's moves")

-- Scale 1: no drag however far the pointer goes.
local ex, ey = M.empty_table_point()
press_and_move(ex, ey, {{50, 0}, {100, 60}})
release()
board_at(home.x, home.y, "at scale 1")

board:SetScaleOne(1.5)
orx.wait_frames(2)
local free = M.free_tiles()
local selected, pressed = free[1], free[2]
orx.click_widget(selected.widget)
orx.wait_frames(2)
orx.check(orx.mahjong.tiles()[selected.index + 1].selected, "a tile is selected before the drag")

local px, py = orx.center(pressed.widget)
press_and_move(px, py, {{20, 0}})
board_at(home.x, home.y, "within 30 units")
orx.mouse_move(px + 60, py + 40)
orx.wait_frames(1)
board_at(home.x + 60, home.y + 40, "past 30 units the board follows the pointer")
release() -- over the pressed tile, which moved along
local tiles = orx.mahjong.tiles()
orx.check(not tiles[pressed.index + 1].selected and not tiles[selected.index + 1].selected,
    "the drag's release selects nothing and clears the selection")
orx.check(orx.mahjong.state().steps == 0, "and takes nothing")
board_at(home.x + 60, home.y + 40, "the board stays where it was dragged")

-- Far beyond the range, each way.
px, py = orx.center(pressed.widget)
press_and_move(px, py, {{40, 40}, {5000, 5000}})
board_at(home.x + range_x, home.y + range_y, "kept within the range")
orx.mouse_move(px - 5000, py - 5000)
orx.wait_frames(1)
board_at(home.x - range_x, home.y - range_y, "on the other side too")
release()
orx.quit(0)

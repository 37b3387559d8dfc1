-- Ctrl+Z undoes on the press of Z: one pair with Ctrl let go first, one with Z let go first.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local VK_CONTROL, VK_Z = 17, string.byte("Z")

orx.wait_frames(3)
M.start(1, 2, "relaxed")
for i = 1, 3 do
    local a, b = M.find_pair(false)
    orx.check(a ~= nil, "a free pair for take " .. i)
    M.take(a, b)
end
orx.check(orx.mahjong.state().undo_count == 3, "three takes to undo")

-- Each order of letting go: {first key up, second key up}.
local orders = {{VK_CONTROL, VK_Z}, {VK_Z, VK_CONTROL}}
for i, order in ipairs(orders) do
    orx.key_down(VK_CONTROL)
    orx.wait_frames(1)
    orx.key_down(VK_Z)
    orx.wait_frames(1)
    orx.key_up(order[1])
    orx.wait_frames(1)
    orx.key_up(order[2])
    orx.wait_frames(2)
    M.idle()
    orx.check(orx.mahjong.state().undo_count == 3 - i,
              "Ctrl+Z with " .. (order[1] == VK_CONTROL and "Ctrl" or "Z") .. " let go first undid one pair")
end
orx.quit(0)

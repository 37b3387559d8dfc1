-- The tutorial on pack 1 level 1, by clicks: accept the offer, take the lit pairs, press the
-- darkening and shuffle buttons when their steps ask, and play on to the win.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

orx.wait_frames(3)
M.start_tutorial()
orx.check(orx.mahjong.state().tutorial_step == 0, "the tutorial starts at its first step")
orx.wait_seconds(0.4)
if shots then orx.screenshot(shots .. "/mahjong_tutorial.png") end

local seen = {}
local order = {}
for _ = 1, 120 do
    local s = orx.mahjong.state()
    if s.won then break end
    local step = s.tutorial_step
    if not seen[step] then seen[step] = true order[#order + 1] = step end
    local free = M.free_tiles()
    if step == 0 or step == 1 or step == 3 or step == 4 or step == 6 then
        orx.check(#free == 2, "step " .. step .. " leaves exactly its pair free")
    end
    if step == 2 or step == 5 then
        orx.check(#free == 0, "step " .. step .. " leaves no tile free")
        orx.click_widget(orx.find(step == 2 and "darken" or "shuffle"))
        orx.wait_frames(3)
        M.idle()
        orx.check(orx.mahjong.state().tutorial_step ~= step, "the button ended step " .. step)
    else
        -- In free play the gold tiles are left for last, as the lessons ask.
        local a, b
        for i, x in ipairs(free) do
            for j = i + 1, #free do
                if M.matches(x.face, free[j].face) and (step ~= 7 or not (x.gold or free[j].gold)) then a, b = x, free[j] break end
            end
            if a then break end
        end
        if not a then a, b = M.find_pair(true) end
        orx.check(a ~= nil, "a pair to take in step " .. step)
        M.take(a, b)
    end
end
orx.log("tutorial steps shown: " .. table.concat(order, " "))
for _, step in ipairs({0, 1, 2, 3, 4, 5, 6, 8}) do
    orx.check(seen[step], "step " .. step .. " was shown")
end
orx.check(orx.mahjong.state().won, "the tutorial level is won")
orx.quit(0)

-- Review screenshots of the Mahjong scene and the frame figures of the largest board.
-- ORX_TEST_SHOTS names the folder (docs/screenshots); not a test, run by hand:
--   cd build/dist/mahjong && ORX_TEST_DIR=../../../tests/mahjong/display ORX_TEST_SHOTS=../../../docs/screenshots \
--   ORX_SCRIPT=../../../tests/mahjong/display/screenshots.lua XDG_DATA_HOME=$(mktemp -d) xvfb-run -a -s "-screen 0 1366x768x24" ./orxgame
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = assert(os.getenv("ORX_TEST_SHOTS"), "ORX_TEST_SHOTS is not set")

local function away() orx.mouse_move(-670, 370) end

orx.wait_frames(3)
-- The largest layout (144 tiles), set 1, the goals window over it.
orx.start_level(3, 20, "normal")
orx.wait_frames(1)
orx.log(string.format("first frame of the level took %.3f s", orx.frame_delta()))
M.wait_until(function() local s = orx.mahjong.state() return s.ready and s.window_open end, 20, "the goals window")
away()
orx.wait_seconds(0.4)
orx.screenshot(shots .. "/mahjong_goals_window.png")
orx.click_widget(orx.find("goals_play"))
orx.wait_seconds(0.5)
away()
orx.wait_frames(3)
orx.screenshot(shots .. "/mahjong_board_set1.png")

-- Frame figures: the whole frame, then the board alone.
orx.wait_frames(5)
local s = orx.mahjong.state()
orx.log("draw calls per frame, 144-tile board with counters and buttons: " .. s.draw_calls)
local hidden = {}
for _, child in ipairs(orx.scene():GetChildren()) do
    if child:GetTag() ~= 300 and child:IsVisible() then child:SetVisible(false) hidden[#hidden + 1] = child end
end
orx.wait_frames(5)
orx.log("draw calls per frame, the board alone: " .. orx.mahjong.state().draw_calls)
for _, child in ipairs(hidden) do child:SetVisible(true) end

-- Set 2 on the same board.
orx.mahjong.set_tile_set(2)
orx.wait_frames(3)
M.idle()
orx.wait_seconds(0.3)
orx.screenshot(shots .. "/mahjong_board_set2.png")

-- A selected tile, then a take in mid-air.
local a, b = M.find_pair(true)
orx.click_widget(a.widget)
orx.wait_seconds(0.3)
away()
orx.wait_frames(3)
orx.screenshot(shots .. "/mahjong_selected_tile.png")
orx.click_widget(b.widget)
orx.wait_seconds(0.22)
orx.screenshot(shots .. "/mahjong_take_flight.png")
M.idle()

-- The hint after 10 s idle.
away()
M.wait_until(function() return orx.mahjong.state().hint_first >= 0 end, 12, "the hint")
orx.wait_seconds(0.6)
orx.screenshot(shots .. "/mahjong_hint.png")

-- The shuffle in motion, and its frame rate.
orx.click_widget(orx.find("shuffle"))
local frames, seconds = 0, 0
for _ = 1, 400 do
    orx.wait_frames(1)
    frames = frames + 1
    seconds = seconds + orx.frame_delta()
    if seconds > 0.4 and seconds < 0.45 then orx.request_screenshot(shots .. "/mahjong_shuffle.png") end
    if not orx.mahjong.state().busy then break end
end
orx.log(string.format("shuffle: %d updates in %.2f s", frames, seconds))

-- The pause window (Escape).
away()
orx.key_press(27)
orx.wait_seconds(0.5)
orx.screenshot(shots .. "/mahjong_pause_window.png")
orx.click_widget(orx.find("pause_resume"))
orx.wait_seconds(0.4)

-- A win window: a small level played to its end.
orx.mahjong.set_tile_set(1)
M.start(1, 4, "normal")
M.play_to_win(true)
M.wait_until(function() return orx.find("win_next") ~= nil and orx.mahjong.state().window_open end, 10, "the win window")
away()
orx.wait_seconds(0.5)
orx.screenshot(shots .. "/mahjong_win_window.png")

-- The tutorial's first step.
orx.start_level(1, 1, "normal")
M.wait_until(function() return orx.find("dialog_yes") ~= nil and orx.mahjong.state().window_open end, 20, "the tutorial offer")
away()
orx.wait_seconds(0.4)
orx.screenshot(shots .. "/mahjong_tutorial_offer.png")
orx.click_widget(orx.find("dialog_yes"))
M.wait_until(function() local p = orx.find("goals_play") return p ~= nil and p:IsVisible() end, 5, "the goals window")
orx.wait_seconds(0.4)
orx.click_widget(orx.find("goals_play"))
orx.wait_seconds(0.6)
away()
orx.wait_frames(3)
orx.screenshot(shots .. "/mahjong_tutorial.png")
orx.quit(0)

-- A dead end offers the shuffle: the fixture level (played as the editor's scratch level) has no
-- pair after its first one; the message appears, and its button shuffles the board.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")

orx.wait_frames(3)
M.start(-1, -1, "normal")
local a, b = M.find_pair(false)
orx.check(a ~= nil and a.face == 5, "the fixture starts with its pair of 5s")
M.take(a, b)
M.wait_until(function() return orx.mahjong.state().window_open end, 5, "the dead-end message")
orx.wait_seconds(0.4)
local ok = orx.find("dialog_ok")
orx.check(ok ~= nil and ok:IsVisible(), "the message has its button")
orx.check(not orx.mahjong.state().lost, "a charged shuffle is offered, not a restart")
local shots = os.getenv("ORX_TEST_SHOTS")
if shots then orx.screenshot(shots .. "/mahjong_dead_end.png") end
orx.click_widget(ok)
M.wait_until(function() return orx.mahjong.state().busy end, 3, "the shuffle the message announced")
M.idle()
orx.check(orx.mahjong.state().shuffle_charge == 0, "the shuffle used its charge")
orx.quit(0)

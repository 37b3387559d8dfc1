-- By keyboard alone, from a fresh save folder: name the first player, choose relaxed play, the
-- first pack and level through the focus ring, decline the tutorial, and win the level with
-- the tile cursor. No mouse event is sent.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
local shots = os.getenv("ORX_TEST_SHOTS")

K.name_first_player("Kay")
K.focus("play")
if shots then orx.screenshot(shots .. "/keyboard_focus_title.png") end
K.press(K.ENTER)
K.activate("mode_relaxed")
K.activate("pack_1")
K.activate("level_1")
K.activate("comic_end") -- the opening comic of a first game
orx.wait_until(function() return orx.scene_name() == "mahjong" end, 20, "the game")
K.activate("dialog_no", 30) -- no tutorial
K.activate("goals_play", 20)
M.wait_until(function()
  local s = orx.mahjong.state()
  return s.ready and not s.window_open
end, 10, "play")
orx.check(orx.mahjong.state().relaxed, "relaxed play")

local shot_taken = false
for _ = 1, 200 do
  local s = orx.mahjong.state()
  if s.won then break end
  if s.window_open then
    K.activate("dialog_ok") -- a dead end's shuffle
    orx.wait_seconds(0.5)
    M.idle()
  else
    local a, b = M.find_pair(false)
    orx.check(a ~= nil, "a free pair")
    K.mahjong_cursor_to(a.index)
    if shots and not shot_taken then
      orx.wait_frames(2)
      orx.screenshot(shots .. "/mahjong_keyboard_cursor.png")
      shot_taken = true
    end
    K.press(K.ENTER)
    K.mahjong_cursor_to(b.index)
    K.press(K.ENTER)
    M.idle()
  end
end
orx.check(orx.mahjong.state().won, "the level was won by keyboard")
K.focus("win_next", 20)
if shots then orx.screenshot(shots .. "/mahjong_keyboard_focus_win.png") end
orx.check(orx.mahjong.level_stars(1, 1, "relaxed") == 3, "three stars in the profile")
orx.quit(0)

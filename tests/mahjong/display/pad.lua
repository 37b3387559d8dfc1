-- With a game controller alone from the title: relaxed play of the first level through the
-- focus ring (d-pad, A), no tutorial; the tile cursor walks with the d-pad, A picks, B backs out
-- of a pick, X undoes a take and Y redoes it; the level is won.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local K = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/keyboard.lua")
local P = dofile(os.getenv("ORX_TEST_SUPPORT") .. "/pad.lua")

K.name_first_player("Pat") -- by keyboard: naming the first player comes before the title
P.attach()
P.activate("play")
P.activate("mode_relaxed")
P.activate("pack_1")
P.activate("level_1")
P.activate("comic_end")
orx.wait_until(function() return orx.scene_name() == "mahjong" end, 20, "the game")
P.activate("dialog_no", 30) -- no tutorial
P.activate("goals_play", 20)
M.wait_until(function()
  local s = orx.mahjong.state()
  return s.ready and not s.window_open
end, 10, "play")
orx.check(orx.mahjong.state().relaxed, "relaxed play")

local function selected()
  for _, t in ipairs(orx.mahjong.tiles()) do
    if t.selected then return t.index end
  end
  return -1
end

local undone = false
for _ = 1, 200 do
  local s = orx.mahjong.state()
  if s.won then break end
  if s.window_open then
    P.activate("dialog_ok") -- a dead end's shuffle
    orx.wait_seconds(0.5)
    M.idle()
  else
    local a, b = M.find_pair(false)
    orx.check(a ~= nil, "a free pair")
    P.mahjong_cursor_to(a.index)
    P.press(P.A)
    if not undone then
      orx.check(selected() == a.index, "A picked the tile under the cursor")
      P.press(P.B)
      orx.check(selected() == -1, "B backed out of the pick")
      P.press(P.A)
    end
    P.mahjong_cursor_to(b.index)
    P.press(P.A)
    M.idle()
    if not undone then
      orx.check(orx.mahjong.state().steps == 1 and orx.mahjong.state().undo_count == 1, "the pair was taken")
      P.press(P.X)
      M.idle()
      orx.check(orx.mahjong.state().steps == 0 and orx.mahjong.state().undo_count == 0, "X undid the take")
      P.press(P.Y)
      M.idle()
      orx.check(orx.mahjong.state().steps == 1, "Y took it again")
      undone = true
    end
  end
end
orx.check(orx.mahjong.state().won, "the level was won with the controller")
orx.check(orx.mahjong.level_stars(1, 1, "relaxed") == 3, "three stars in the profile")
orx.quit(0)

-- Phase "kill": a picture half painted, one mistake, a marked cell and another colour chosen,
-- then the game kills itself (SIGKILL). Phase "resume": starting the level offers to continue
-- it, and every cell, the lives, the hint charge and the colour are as they were; the profile
-- kept the trophy progress of the moves before the kill; it plays on to the win, which counts
-- each right move once, after which the level starts afresh without asking.
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
local phase = os.getenv("ORX_TEST_PHASE")
local kept = os.getenv("XDG_DATA_HOME") .. "/nonograms_resume_expected.txt"
local keptMoves = os.getenv("XDG_DATA_HOME") .. "/nonograms_resume_moves.txt"
local MOVES_TROPHY = "trophy_12" -- right cells; its need is far above one level's

local function movesInProfile()
  return orx.nonograms.progress().trophies[MOVES_TROPHY] or 0
end
local PACK, LEVEL = 2, 1

local function describe()
  local s = orx.nonograms.state()
  local parts = {}
  for y = 0, s.height - 1 do
    for x = 0, s.width - 1 do parts[#parts + 1] = orx.nonograms.cell(x, y).state:sub(1, 1) end
  end
  local selected = -1
  for i, entry in ipairs(orx.nonograms.palette()) do
    if entry.selected then selected = i - 1 end
  end
  return table.concat(parts) .. string.format(" lives=%d mistakes=%d charge=%d colour=%d",
    s.lives, s.mistakes, s.hint_charge, selected)
end

orx.wait_frames(3)
orx.nonograms.use_player("Tester")

if phase == "kill" then
  t.start(PACK, LEVEL)
  local s = orx.nonograms.state()
  -- The first row's cells of its first colour, painted one by one.
  local colour = -1
  for x = 0, s.width - 1 do
    if colour < 0 then colour = orx.nonograms.cell(x, 0).color end
  end
  t.select_color(colour)
  for x = 0, s.width - 1 do
    if orx.nonograms.cell(x, 0).color == colour then t.click_cell(x, 0) end
  end
  local ex, ey = t.find_empty_cell()
  t.click_cell(ex, ey) -- painting an empty cell: a mistake
  ex, ey = t.find_empty_cell()
  t.click_cell(ex, ey, 2) -- marked empty
  t.select_color((colour + 1) % #orx.nonograms.palette())
  orx.wait_seconds(0.5)
  orx.check(orx.nonograms.state().mistakes == 1, "one mistake made")
  local moves = orx.nonograms.state().correct_moves
  orx.check(moves > 0 and movesInProfile() == moves, "every right move is in the profile as it happens")
  local counted = io.open(keptMoves, "w")
  counted:write(tostring(moves))
  counted:close()
  local file = io.open(kept, "w")
  file:write(describe())
  file:close()
  os.execute("kill -KILL $PPID")
  orx.wait_seconds(5)
  orx.check(false, "the game outlived SIGKILL")
end

local file = io.open(kept, "r")
orx.check(file ~= nil, "the killed run left its description")
local expected = file:read("*a")
file:close()
local counted = io.open(keptMoves, "r")
orx.check(counted ~= nil, "the killed run left its count of moves")
local movesBeforeKill = tonumber(counted:read("*a"))
counted:close()
orx.check(movesInProfile() == movesBeforeKill,
  "the moves before the kill kept their trophy progress: " .. movesInProfile() .. " of " .. movesBeforeKill)

orx.start_level(PACK, LEVEL)
t.wait_until(function()
  local yes = orx.find("dialog_yes")
  return yes ~= nil and yes:IsVisible()
end, 10, "the offer to continue")
orx.wait_seconds(0.3)
orx.click_widget(orx.find("dialog_yes"))
orx.wait_seconds(0.5)
local shots = os.getenv("ORX_TEST_SHOTS")
if shots then orx.screenshot(shots .. "/nonograms_resumed.png") end
orx.check(describe() == expected, "the level came back as it was left:\n" .. describe() .. "\nexpected\n" .. expected)

t.solve()
t.wait_until(function() return orx.nonograms.state().won end, 5, "the win")
orx.check(orx.nonograms.state().stars == 2, "the kept mistake costs its star")
orx.check(movesInProfile() == orx.nonograms.state().correct_moves,
  "each right move counted once: " .. movesInProfile() .. " for " .. orx.nonograms.state().correct_moves)
t.open_win_window()
orx.click_widget(orx.find("win_replay"))
t.wait_until(function()
  local ok, st = pcall(orx.nonograms.state)
  return ok and st.window == "" and not st.won
end, 5, "the replay")
orx.wait_seconds(0.6)
local yes = orx.find("dialog_yes")
orx.check(yes == nil or not yes:IsVisible(), "a won level is not offered again")
orx.check(orx.nonograms.state().mistakes == 0, "the replay starts afresh")
orx.quit(0)

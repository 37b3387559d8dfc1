-- Tab never lands on a widget the player cannot see or use: on every shell screen and on the
-- play screen (after the Mahjong goals window closed, in the pause window and after it), each
-- stop of the ring is shown, enabled, not transparent and not inside a closed window.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local mahjong = os.getenv("ORX_GAME") == "mahjong"
local TAB = 9
local problems, stops = {}, 0

local function hidden_by(widget)
  local w = widget
  while w do
    if not w:IsVisible() then return "hidden " .. w:GetName() end
    if w:IsDisabled() then return "disabled (closed) " .. w:GetName() end
    if w:GetColor():GetA() == 0 then return "transparent " .. w:GetName() end
    w = w:GetParent()
  end
end

local function check_ring(screen)
  orx.wait_seconds(0.4)
  for _ = 1, 30 do
    orx.key_press(TAB)
    orx.wait_frames(2)
    local focused = orx.focused()
    if focused then
      stops = stops + 1
      local why = hidden_by(focused)
      if why then problems[#problems + 1] = screen .. ": the ring is on " .. focused:GetName() .. ", " .. why end
    end
  end
end

lib.reach_title()
lib.type_name("Ann")
orx.key_press(13)
lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
orx.wait_seconds(0.6)
check_ring("title")
lib.open("players", "players_close"); check_ring("players")
lib.open("players_add", "add_player_ok"); check_ring("add player")
lib.click("add_player_cancel"); orx.wait_seconds(0.4); check_ring("players after add player")
lib.click("players_close"); orx.wait_seconds(0.5); check_ring("title after players")
lib.open("options", "options_close"); check_ring("options")
lib.open("options_credits", "credits_close"); check_ring("credits")
lib.click("credits_close"); orx.wait_seconds(0.4)
lib.click("options_close"); orx.wait_seconds(0.5)
lib.open("trophies", "trophies_close"); check_ring("trophies")
lib.click("trophies_close"); orx.wait_seconds(0.5)
lib.open("exit", "dialog_no"); check_ring("exit dialog")
lib.click("dialog_no"); orx.wait_seconds(0.5); check_ring("title after the dialogs")
lib.click("play")
if mahjong then lib.find_ready("mode_normal"); check_ring("game mode"); lib.click("mode_normal") end
lib.find_ready("pack_1"); check_ring("packs")
lib.click("pack_1")
lib.find_ready("level_1"); check_ring("levels")
lib.click("level_close"); orx.wait_seconds(0.5)

if mahjong then
  orx.start_level(1, 2)
  lib.wait_for(function() local s = orx.mahjong.state(); return s and s.ready and s.window_open end, 20, "the goals window")
  orx.wait_seconds(0.3)
  lib.click("goals_play")
  lib.wait_for(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
else
  orx.start_level(2, 1)
  lib.wait_for(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
end
check_ring("play screen")
-- The pause window, then the play screen again once it closed.
lib.open("pause", "pause_resume")
check_ring("pause window")
lib.click("pause_resume")
orx.wait_seconds(0.5)
check_ring("play screen after the pause")

for _, problem in ipairs(problems) do orx.log_error(problem) end
orx.check(#problems == 0, #problems .. " stops of the ring on hidden widgets")
orx.check(stops > 40, "the ring stopped only " .. stops .. " times")
orx.quit(0)

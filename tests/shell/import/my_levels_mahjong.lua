-- A KMahjongg .layout and a GNOME .map with an odd tile count, from the import folder or
-- dropped on the window: the title names the refused map with its reason; the layout is in
-- "My levels" after the shipped packs and is played to a win by clicks.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. assert(os.getenv("ORX_IMPORT_LIB")) .. "/?.lua;"
  .. package.path
local M = require("mahjong_helpers")
local import = require("import_lib")
lib.reach_title()
if lib.run == 1 then import.name_player_and_quit(lib) end
import.expect_reports(lib, "temple.layout", '"temple" is level 1 of My levels', "odd.map",
  "has an odd number of tiles (3), so one would stay unpaired")
import.open_first_my_level(lib, "mode_normal")
lib.wait_for(function()
  local s = orx.mahjong and orx.mahjong.state()
  return s and s.ready and s.window_open
end, 20, "the goals window of the imported layout")
orx.check(#orx.mahjong.tiles() == 10, "the temple's ten tiles")
lib.click("goals_play")
lib.wait_for(function() return not orx.mahjong.state().window_open end, 5, "the goals window to close")
M.play_to_win(true)
lib.wait_for(function() return orx.mahjong.state().won end, 10, "the win")
orx.quit(0)

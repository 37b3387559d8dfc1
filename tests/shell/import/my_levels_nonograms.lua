-- A colour webpbn puzzle and an ambiguous .non, from the import folder or dropped on the
-- window: the title names the refused one with its reason; the accepted one is in "My levels"
-- after the shipped packs and is solved by clicks and drags.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. assert(os.getenv("ORX_IMPORT_LIB")) .. "/?.lua;"
  .. package.path
local t = require("common")
local import = require("import_lib")
lib.reach_title()
if lib.run == 1 then import.name_player_and_quit(lib) end
import.expect_reports(lib, "house.xml", '"House" is level 1 of My levels', "ambiguous.non", "has 2 or more solutions")
import.open_first_my_level(lib)
lib.wait_for(function() return orx.scene_name() == "nonograms" end, 10, "the imported puzzle")
orx.wait_seconds(0.5)
local s = orx.nonograms.state()
orx.check(s.width == 3 and s.height == 4 and #orx.nonograms.palette() == 2, "the house, 3 x 4 in two colours")
t.solve()
t.open_win_window()
orx.check(orx.nonograms.state().stars == 3, "three stars")
orx.quit(0)

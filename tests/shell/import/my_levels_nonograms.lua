-- A colour webpbn puzzle and an ambiguous .non in the import folder: the title names the
-- refused one with its reason; the accepted one is in "My levels" after the shipped packs and
-- is solved by clicks and drags.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local t = require("common")
lib.reach_title()
if lib.run == 1 then
  lib.type_name("Ann")
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
  orx.wait_seconds(0.5)
  orx.quit(0)
end
local ok = lib.find_ready("dialog_ok", 5)
local text = ok:GetParent():GetChildByTag(401, true):GetText()
orx.check(text:find("ambiguous.non: has 2 or more solutions", 1, true) ~= nil, "the refusal on screen: " .. text)
orx.check(text:find('house.xml: "House" is level 1 of My levels', 1, true) ~= nil, "the accepted puzzle: " .. text)
lib.click("dialog_ok")
orx.wait_seconds(0.5)
lib.open("play", "pack_close")
lib.click("pack_page_3")
orx.wait_seconds(0.3)
local mine = lib.find_ready("pack_7", 5)
orx.check(mine:GetChildByTag(37, true):GetText() == "My levels", "the pack after the shipped ones is My levels")
lib.click("pack_7")
lib.click("level_1")
-- The player's first level opens with the opening comic.
lib.click("comic_end")
lib.wait_for(function() return orx.scene_name() == "nonograms" end, 10, "the imported puzzle")
orx.wait_seconds(0.5)
local s = orx.nonograms.state()
orx.check(s.width == 3 and s.height == 4 and #orx.nonograms.palette() == 2, "the house, 3 x 4 in two colours")
t.solve()
t.open_win_window()
orx.check(orx.nonograms.state().stars == 3, "three stars")
orx.quit(0)

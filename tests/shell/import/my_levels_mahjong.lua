-- A KMahjongg .layout and a GNOME .map with an odd tile count in the import folder: the title
-- names the refused map with its reason; the layout is in "My levels" after the shipped packs
-- and is played to a win by clicks.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
package.path = assert(os.getenv("ORX_TEST_SCRIPTS")) .. "/?.lua;" .. package.path
local M = require("mahjong_helpers")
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
orx.check(text:find("odd.map: has an odd number of tiles (3), so one would stay unpaired", 1, true) ~= nil,
  "the refusal on screen: " .. text)
orx.check(text:find('temple.layout: "temple" is level 1 of My levels', 1, true) ~= nil, "the accepted layout: " .. text)
lib.click("dialog_ok")
orx.wait_seconds(0.5)
lib.open("play", "mode_normal")
lib.click("mode_normal")
lib.click("pack_page_3")
orx.wait_seconds(0.3)
local mine = lib.find_ready("pack_7", 5)
orx.check(mine:GetChildByTag(37, true):GetText() == "My levels", "the pack after the shipped ones is My levels")
lib.click("pack_7")
lib.click("level_1")
lib.click("comic_end")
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

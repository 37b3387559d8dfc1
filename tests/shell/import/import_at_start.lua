-- Files imported at start-up: run 1 names a player; run 2 starts with an import folder holding a
-- colour webpbn puzzle and "--import" naming an ambiguous one, and the title says what became
-- of each.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
package.path = assert(os.getenv("ORX_IMPORT_LIB")) .. "/?.lua;" .. package.path
local import = require("import_lib")
lib.reach_title()
if lib.run == 1 then import.name_player_and_quit(lib) end
local ok = lib.find_ready("dialog_ok", 5)
local dialog = ok:GetParent()
orx.check(dialog:GetChildByTag(400, true):GetText() == "My levels", "the import dialog")
local text = dialog:GetChildByTag(401, true):GetText()
orx.check(text:find("ambiguous.non: has 2 or more solutions", 1, true) ~= nil, "the refusal and its reason: " .. text)
orx.check(text:find('house.xml: "House" is level 1 of My levels', 1, true) ~= nil, "the accepted puzzle: " .. text)
lib.click("dialog_ok")
orx.wait_seconds(0.5)
orx.quit(0)

-- Files imported at start-up: run 1 names a player; run 2 starts with an import folder holding a
-- colour webpbn puzzle and "--import" naming an ambiguous one, and the title says what became
-- of each.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()
if lib.run == 1 then
  lib.type_name("Ann")
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
  orx.wait_seconds(0.5)
  orx.quit(0)
end
local ok = lib.find_ready("dialog_ok", 5)
local dialog = ok:GetParent()
orx.check(dialog:GetChildByTag(400, true):GetText() == "My levels", "the import dialog")
local text = dialog:GetChildByTag(401, true):GetText()
orx.check(text:find("ambiguous.non: has 2 or more solutions", 1, true) ~= nil, "the refusal and its reason: " .. text)
orx.check(text:find('house.xml: "House" is level 1 of My levels', 1, true) ~= nil, "the accepted puzzle: " .. text)
lib.click("dialog_ok")
orx.wait_seconds(0.5)
orx.quit(0)

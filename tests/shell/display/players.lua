-- Players: "Zoë" joins "Ann" and stays current after a restart; a name that differs only in
-- case is refused; an empty name is refused; Cyrillic names work.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()

local function dialog_title()
  local ok = lib.find_ready("dialog_ok")
  return ok:GetParent():GetChildByTag(400, true):GetText()
end

if lib.run == 1 then
  lib.type_name("Ann")
  lib.click("add_player_ok")
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the first player")
  orx.wait_seconds(0.5)
  lib.click("players")
  lib.click("players_add")
  lib.type_name("Zoë")
  lib.shot("add_player")
  lib.click("add_player_ok")
  lib.wait_for(function() return orx.shell.profile().players == 2 end, 5, "the second player")
  orx.wait_seconds(0.5)
  local rows = lib.player_rows()
  orx.check(#rows == 2 and rows[1] == "Ann" and rows[2] == "Zoë", "rows Ann and Zoë")
  lib.shot("players")
  orx.quit(0)
else
  local profile = orx.shell.profile()
  orx.check(profile.players == 2, "both players are back, got " .. profile.players)
  orx.check(profile.name == "Zoë", "Zoë is current, got " .. profile.name)
  orx.check(lib.player_name_text():find("Zoë") ~= nil, "the title greets Zoë")
  lib.click("players")
  local rows = lib.player_rows()
  orx.check(#rows == 2 and rows[1] == "Ann" and rows[2] == "Zoë", "rows Ann and Zoë after the restart")

  -- Same name, other case.
  lib.click("players_add")
  lib.type_name("zOË")
  lib.click("add_player_ok")
  orx.check(dialog_title() == "Name taken", "the duplicate-name dialog, got " .. dialog_title())
  lib.click("dialog_ok")
  orx.wait_seconds(0.5)
  orx.check(orx.shell.profile().players == 2, "the duplicate was not added")

  -- Nothing typed.
  lib.type_name("")
  lib.click("add_player_ok")
  orx.check(dialog_title() == "No name", "the empty-name dialog, got " .. dialog_title())
  lib.click("dialog_ok")
  orx.wait_seconds(0.5)

  lib.type_name("Ёжик")
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 3 end, 5, "Ёжик")
  orx.check(orx.shell.profile().name == "Ёжик", "Ёжик is current")
  orx.wait_seconds(0.5)
  rows = lib.player_rows()
  orx.check(#rows == 3 and rows[3] == "Ёжик", "three rows")
  -- Back to Zoë by clicking her row.
  lib.click("player_row_1")
  orx.check(orx.shell.profile().name == "Zoë", "a click on a row makes it current")
  orx.quit(0)
end

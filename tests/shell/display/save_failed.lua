-- A save folder that takes no writes: the game plays on and says once that the progress could
-- not be saved.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()

local function add_player(name)
  lib.click("players")
  lib.click("players_add")
  lib.type_name(name)
  lib.click("add_player_ok")
end

if lib.run == 1 then
  lib.name_first_player("Ann")
  orx.quit(0)
else
  add_player("Bob")
  local ok = lib.find_ready("dialog_ok", 5)
  local dialog = ok:GetParent()
  local title = dialog:GetChildByTag(400, true):GetText()
  local message = dialog:GetChildByTag(401, true):GetText()
  orx.check(title == "Progress not saved", "the save-failure dialog, got " .. title)
  orx.check(message:find("Your progress could not be saved: ", 1, true) == 1 and #message > 34,
            "the message gives the reason, got " .. message)
  lib.shot("save_failed")
  lib.click("dialog_ok")
  orx.check(orx.shell.profile().name == "Bob", "play goes on with the new player")
  -- Later failures are only logged.
  orx.wait_seconds(0.5)
  lib.click("players_close")
  add_player("Cy")
  orx.wait_seconds(1.0)
  local again = orx.find("dialog_ok")
  orx.check(again == nil or not lib.ready(again), "the dialog shows once per run")
  orx.quit(0)
end

-- A damaged save still reaches the title, which says so once.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()
if lib.run == 1 then
  lib.name_first_player("Ann")
  orx.quit(0)
elseif lib.run == 2 then
  local ok = lib.find_ready("dialog_ok", 5)
  orx.check(ok:GetParent():GetChildByTag(400, true):GetText() == "Damaged save", "the damaged-save dialog")
  lib.click("dialog_ok")
  orx.wait_seconds(0.5)
  -- A reset profile keeps its slot, so the title is not blocked by a naming window.
  orx.check(orx.shell.profile().players >= 1, "the player is still there")
  orx.quit(0)
else
  orx.wait_seconds(1.0)
  local ok = orx.find("dialog_ok")
  orx.check(ok == nil or not lib.ready(ok), "the dialog shows once")
  orx.quit(0)
end

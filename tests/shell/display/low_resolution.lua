-- On a desktop too small for any window (640 x 480) the game stays fullscreen: unchecking the
-- fullscreen box is refused with the low-resolution dialog, and the box stays checked.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()
lib.name_first_player("Ann")
lib.click("options")
for attempt = 1, 2 do -- the second refusal shows that the box stayed checked
  lib.click("fullscreen")
  local ok = lib.find_ready("dialog_ok")
  local title = ""
  local up = ok:GetParent()
  while up and title == "" do
    local text = up:GetChildByTag(400, true)
    local read, value = pcall(function() return text:GetText() end)
    if read then title = value end
    up = up:GetParent()
  end
  orx.check(title == "Screen too small", "the low-resolution dialog, attempt " .. attempt .. ": " .. title)
  local profile = orx.shell.profile()
  orx.check(profile.fullscreen and profile.window_fullscreen, "still fullscreen, attempt " .. attempt)
  orx.click_widget(ok)
  lib.wait_for(function() return not lib.ready(ok) end, 5, "the dialog to close")
  orx.wait_seconds(0.3)
end
orx.quit(0)

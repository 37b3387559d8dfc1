-- A name in Latin Extended-A letters with spaces is kept whole: typed on the first start, it
-- greets the player on the title after a restart, every letter drawn (a letter the font lacks
-- takes no glyph).
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local NAME = "Łucja Šimková Ğül"
lib.reach_title()

-- Glyph images the text widget shows, against the characters of its text that need one.
local function glyphs_shown(text)
  local shown = 0
  for _, container in ipairs(text:GetChildren()) do
    for _, glyph in ipairs(container:GetChildren()) do
      if glyph:IsVisible() then shown = shown + 1 end
    end
  end
  return shown
end
local function letters(s)
  local n = 0
  for i = 1, #s do
    local b = s:byte(i)
    if b ~= 32 and (b < 0x80 or b >= 0xC0) then n = n + 1 end
  end
  return n
end

if lib.run == 1 then
  lib.type_name(NAME)
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the named player")
  orx.check(orx.shell.profile().name == NAME, "the profile is named " .. NAME .. ", got " .. orx.shell.profile().name)
  orx.wait_seconds(0.5)
  orx.quit(0)
else
  orx.check(orx.shell.profile().name == NAME, "the name is back after the restart, got " .. orx.shell.profile().name)
  lib.wait_for(function() return lib.player_name_text():find(NAME, 1, true) ~= nil end, 5, "the greeting with " .. NAME)
  local greeting = orx.find(400, orx.scene())
  local text = greeting:GetText()
  orx.check(glyphs_shown(greeting) == letters(text),
            "every letter of \"" .. text .. "\" is drawn: " .. glyphs_shown(greeting) .. " of " .. letters(text))
  orx.quit(0)
end

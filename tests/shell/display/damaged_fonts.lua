-- The font list cut off: every label is drawn with the built-in font instead of being blank,
-- from the first start's name window to the title. The screenshots are for looking at.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.shots = os.getenv("ORX_SHOTS")
lib.reach_title()

-- A text laid out with glyphs has a width; with no font it has none.
local function laid_out(widget, what)
  local _, _, width, height = orx.box(widget)
  orx.check(width > 10 and height > 10, what .. " is drawn (" .. width .. " x " .. height .. ")")
end

lib.find_ready("player_name")
lib.type_name("Zoë Łukasz")
laid_out(orx.find("player_name"), "the typed name")
lib.shot("damaged_fonts_name")
orx.key_press(13)
lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
orx.wait_seconds(0.8)
local greeting = orx.find("title_player")
orx.check(greeting ~= nil and greeting:GetText():find("Zoë Łukasz", 1, true) ~= nil, "the greeting names the player")
laid_out(greeting, "the greeting")
lib.shot("damaged_fonts_title")
orx.quit(5)

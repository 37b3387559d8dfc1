-- Nonograms colour symbols: off for a new player, switched on in the options, kept over a
-- restart, and then shown on the palette buttons and the clue chips of a level.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()

if lib.run == 1 then
  lib.name_first_player("Cleo")
  lib.click("options")
  local box = lib.find_ready("color_symbols")
  orx.check(not orx.shell.profile().color_symbols, "colour symbols start off")
  orx.click_widget(box)
  orx.wait_frames(2)
  orx.check(orx.shell.profile().color_symbols, "the box turns colour symbols on")
  lib.shot("options_color_symbols")
  lib.click("options_close")
  orx.wait_seconds(0.5)
  orx.quit(0)
else
  orx.check(orx.shell.profile().color_symbols, "colour symbols stay on after a restart")
  -- The strawberry: red and green leaves, colours some players cannot tell apart.
  orx.start_level(2, 16)
  lib.wait_for(function() return orx.scene_name() == "nonograms" end, 5, "the nonograms scene")
  orx.wait_seconds(0.8)
  for i = 1, 3 do
    local symbol = orx.find("palette_symbol_" .. i)
    orx.check(symbol ~= nil and lib.ready(symbol), "palette entry " .. i .. " shows its symbol")
  end
  orx.check(orx.find("palette_symbol_4") == nil, "no symbol without a palette entry")
  local clue = orx.find("clue_symbol")
  orx.check(clue ~= nil and lib.ready(clue), "the clue chips show symbols")
  lib.shot("nonograms_color_symbols")
  -- The hen has five colours: every one of them gets its own symbol.
  orx.start_level(6, 12)
  orx.wait_seconds(1.2) -- the new scene is up, the old one gone
  orx.check(orx.nonograms.state().pack == 6, "the five-colour level is shown")
  for i = 1, 5 do
    local symbol = orx.find("palette_symbol_" .. i)
    orx.check(symbol ~= nil and lib.ready(symbol), "palette entry " .. i .. " of five shows its symbol")
  end
  orx.check(orx.find("palette_symbol_6") == nil, "no sixth symbol")
  lib.shot("nonograms_color_symbols_five")
  orx.quit(0)
end

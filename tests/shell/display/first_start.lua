-- A first start from nothing: splash, preloader, title; the game asks for a name at once and
-- the title then greets the new player.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title(true)
lib.shot("title_add_player")
orx.check(orx.find("add_player_cancel") == nil or not orx.find("add_player_cancel"):IsVisible(),
          "a first start cannot skip naming the player")
lib.type_name("Ann")
orx.key_press(13)
lib.wait_for(function() return lib.player_name_text():find("Ann") ~= nil end, 5, "the greeting")
local profile = orx.shell.profile()
orx.check(profile.name == "Ann" and profile.players == 1, "one named profile, got " .. profile.name)
-- Each edition's window carries its own product name.
local expected = os.getenv("ORX_GAME") == "nonograms" and "Paper Nonograms" or "Jade Mahjong"
local pipe = io.popen("xwininfo -root -tree 2>/dev/null")
local tree = pipe and pipe:read("*a") or ""
if pipe then pipe:close() end
if tree ~= "" then
  orx.check(tree:find('"' .. expected .. '"', 1, true) ~= nil, "the window is titled " .. expected)
end
orx.wait_seconds(0.5)
lib.shot("title")
orx.quit(0)

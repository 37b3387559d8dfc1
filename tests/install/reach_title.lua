-- The installed game, started by its launcher, reaches its title from its installed data and
-- keeps a named player (a save written under XDG_DATA_HOME).
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title(false)
lib.type_name("Ann")
orx.key_press(13)
lib.wait_for(function() return lib.player_name_text():find("Ann") ~= nil end, 5, "the greeting")
orx.check(orx.shell.profile().players == 1, "one player profile")
-- The launcher started its own edition: the window carries that game's name.
local expected = os.getenv("ORX_GAME") == "nonograms" and "Paper Nonograms" or "Jade Mahjong"
local pipe = io.popen("xwininfo -root -tree 2>/dev/null")
local tree = pipe and pipe:read("*a") or ""
if pipe then pipe:close() end
if tree ~= "" then
  orx.check(tree:find('"' .. expected .. '"', 1, true) ~= nil, "the window is titled " .. expected)
end
orx.wait_seconds(0.5)
lib.shot("installed_" .. (os.getenv("ORX_GAME") or "mahjong") .. "_title")
orx.quit(0)

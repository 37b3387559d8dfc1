-- The pack selection shows three packs to a page: with six packs the arrows and the page
-- buttons turn to the second page (locked for a new player); with three there is one page and
-- no arrows.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
lib.reach_title()
lib.name_first_player("Dora")
lib.click("play")
if os.getenv("ORX_GAME") == "mahjong" then lib.click("mode_normal") end
local first = lib.find_ready("pack_1")
local function shown(name)
  local w = orx.find(name)
  return w ~= nil and w:IsVisible() and w:GetParent():IsVisible()
end
orx.check(shown("pack_2") and shown("pack_3"), "the first page shows packs 1 to 3")
lib.shot("select_pack_page_1")
if orx.find("pack_4") then
  orx.check(not shown("pack_4"), "pack 4 waits on the second page")
  orx.click_widget(lib.find_ready("pack_page_2"))
  lib.wait_for(function() return shown("pack_4") end, 3, "the second page")
  orx.check(shown("pack_5") and shown("pack_6") and not shown("pack_1"), "the second page shows packs 4 to 6")
  orx.check(orx.find(14, orx.find("pack_4")):IsVisible(), "pack 4 shows its lock for a new player")
  orx.wait_seconds(0.3)
  lib.shot("select_pack_page_2")
  orx.click_widget(lib.find_ready("pack_previous"))
  lib.wait_for(function() return shown("pack_1") end, 3, "the first page again")
else
  orx.check(orx.find("pack_page_1") == nil and orx.find("pack_page_2") == nil, "one page needs no page buttons")
  orx.check(not orx.find("pack_next"):IsVisible(), "nor arrows")
end
orx.check(not orx.find(11, first):IsVisible(), "pack 1 is open")
lib.click("pack_1")
lib.find_ready("level_1")
orx.quit(0)

-- Steps the My levels tests share.
local M = {}

-- Run 1 of a test names the first player and quits, so that run 2 starts at a title with a
-- player, where the import reports show.
function M.name_player_and_quit(lib)
  lib.name_first_player("Ann")
  orx.quit(0)
end

-- What the title says of the imported files: from the import folder in one dialog at start, or
-- dropped on the window one by one (ORX_DROP_FILES names their folder), each answered by a
-- dialog of its own.
function M.expect_reports(lib, accepted_file, accepted, refused_file, refused)
  local function dialog_text()
    local ok = lib.find_ready("dialog_ok", 5)
    orx.check(ok:GetParent():GetChildByTag(400, true):GetText() == "My levels", "the import dialog")
    local text = ok:GetParent():GetChildByTag(401, true):GetText()
    lib.click("dialog_ok")
    orx.wait_seconds(0.5)
    return text
  end
  local drop = os.getenv("ORX_DROP_FILES")
  local texts = {}
  if drop then
    for _, file in ipairs({accepted_file, refused_file}) do
      orx.drop_file(drop .. "/" .. file)
      texts[#texts + 1] = dialog_text()
    end
  else
    texts[1] = dialog_text()
  end
  local all = table.concat(texts, "\n")
  orx.check(all:find(refused_file .. ": " .. refused, 1, true) ~= nil, "the refusal and its reason on screen: " .. all)
  orx.check(all:find(accepted_file .. ": " .. accepted, 1, true) ~= nil, "the accepted file: " .. all)
end

-- Play, (Mahjong: the mode,) the last page of packs, My levels, its first level, past the
-- opening comic of the player's first level.
function M.open_first_my_level(lib, mode_button)
  if mode_button then
    lib.open("play", mode_button)
    lib.click(mode_button)
  else
    lib.open("play", "pack_close")
  end
  lib.click("pack_page_3")
  orx.wait_seconds(0.3)
  local mine = lib.find_ready("pack_7", 5)
  orx.check(mine:GetChildByTag(37, true):GetText() == "My levels", "the pack after the shipped ones is My levels")
  lib.shot(os.getenv("ORX_GAME_NAME") .. "_my_levels_pack")
  lib.click("pack_7")
  lib.find_ready("level_1", 5)
  lib.shot(os.getenv("ORX_GAME_NAME") .. "_my_levels")
  lib.click("level_1")
  lib.click("comic_end")
end

return M

-- Every text of every shell screen fits the box its layout gives it (its parent's box), in the
-- language the game runs in (LC_ALL picks it). Run once per shipped language.
local lib = dofile(os.getenv("ORX_SHELL_LIB"))
local mahjong = os.getenv("ORX_GAME") == "mahjong"
local tolerance = 2
local checked, problems = 0, {}

local function text_of(widget)
  local ok, text = pcall(widget.GetText, widget)
  return ok and text or nil
end

local function shown(widget)
  local w = widget
  while w do
    if not w:IsVisible() then return false end
    w = w:GetParent()
  end
  return true
end

local function inside(x, y, w, h, px, py, pw, ph)
  return x >= px - tolerance and y >= py - tolerance and x + w <= px + pw + tolerance and y + h <= py + ph + tolerance
end

local function check_texts(widget, screen)
  for _, child in ipairs(widget:GetChildren()) do
    if child:IsVisible() then
      local text = text_of(child)
      if text and text ~= "" and shown(child) then
        checked = checked + 1
        local x, y, w, h = orx.box(child)
        local px, py, pw, ph = orx.box(widget)
        if pw > 0 and ph > 0 and not inside(x, y, w, h, px, py, pw, ph) then
          problems[#problems + 1] = string.format("%s: \"%s\" (%d x %d) leaves its box (%d x %d)", screen, text, w, h, pw, ph)
        elseif widget:GetName() ~= "credits_content" and not inside(x, y, w, h, -683, -384, 1366, 768) then
          problems[#problems + 1] = string.format("%s: \"%s\" leaves the screen", screen, text)
        end
      else
        check_texts(child, screen)
      end
    end
  end
end

-- The pictures and boxes of a screen stay on it too (a full-screen backdrop may be larger).
local function check_boxes(widget, screen)
  for _, child in ipairs(widget:GetChildren()) do
    if child:IsVisible() then
      local x, y, w, h = orx.box(child)
      if g_Cast:ToImage(child) and w > 0 and w < 1366 and h < 768 and not inside(x, y, w, h, -683, -384, 1366, 768) then
        problems[#problems + 1] = string.format("%s: a picture of %d x %d at (%d, %d) leaves the screen", screen, w, h, x, y)
      end
      check_boxes(child, screen)
    end
  end
end

local function check(screen)
  orx.wait_seconds(0.2)
  check_texts(orx.scene(), screen)
end

lib.reach_title()
if orx.shell.profile().players == 0 then -- later runs share the first run's save folder
  check("first player")
  lib.type_name("Ann")
  orx.key_press(13)
  lib.wait_for(function() return orx.shell.profile().players == 1 end, 5, "the player")
end
orx.wait_seconds(0.6)
check("title")
lib.open("players", "players_close"); check("players")
lib.open("players_add", "add_player_ok"); check("add player")
lib.type_name("")
lib.open("add_player_ok", "dialog_ok"); check("empty name dialog")
lib.click("dialog_ok"); orx.wait_seconds(0.4)
lib.type_name("ann")
lib.open("add_player_ok", "dialog_ok"); check("duplicate name dialog")
lib.click("dialog_ok"); orx.wait_seconds(0.4)
lib.click("add_player_cancel"); orx.wait_seconds(0.4)
lib.open("players_edit", "add_player_ok"); check("rename player")
lib.click("add_player_cancel"); orx.wait_seconds(0.4)
lib.open("players_delete", "dialog_yes"); check("delete dialog")
lib.click("dialog_no"); orx.wait_seconds(0.4)
lib.click("players_close"); orx.wait_seconds(0.5)
lib.open("options", "options_close"); check("options")
lib.open("options_credits", "credits_close")
for _ = 1, 3 do orx.wait_seconds(3); check("credits") end
lib.click("credits_close"); orx.wait_seconds(0.4)
lib.click("options_close"); orx.wait_seconds(0.5)
lib.open("trophies", "trophies_close")
for _ = 1, 3 do check("trophies"); lib.click("trophies_next") end
if mahjong then lib.click("tab_relaxed"); check("trophies relaxed"); lib.click("tab_normal") end
lib.click("trophies_close"); orx.wait_seconds(0.5)
lib.open("exit", "dialog_no"); check("exit dialog")
lib.click("dialog_no"); orx.wait_seconds(0.5)
lib.click("play")
if mahjong then lib.find_ready("mode_normal"); check("game mode"); lib.click("mode_normal") end
lib.find_ready("pack_1"); check("packs")
lib.click("pack_1")
lib.find_ready("level_1"); check("levels")
lib.click("level_next"); check("levels page 2"); lib.click("level_previous")
lib.click("level_1")
lib.find_ready("comic_end", 5)
orx.wait_seconds(0.6); check("comic 1"); check_boxes(orx.scene(), "comic")
lib.click("comic_next"); check("comic 2")
lib.click("comic_next"); check("comic 3")
lib.click("comic_next"); check("comic 4")
lib.click("comic_end")
lib.wait_for(function() return orx.scene_name() ~= "title" end, 10, "the game")
orx.wait_seconds(0.8)

for _, problem in ipairs(problems) do orx.log_error(problem) end
orx.check(#problems == 0, #problems .. " texts do not fit")
orx.check(checked > 50, "only " .. checked .. " texts were found")
orx.log("texts checked: " .. checked)
orx.quit(0)

-- The level editor and the level tester, by keys and clicks (cheats on): F3 from the game scene
-- opens the editor with that level; F6 tests it and the window's figures equal those of the
-- mahjong_tester tool for the same file, seed and options; a layout on two floors with a face, a
-- mark and a Shift line is saved, cleared and loaded back unchanged; F3 plays it; a damaged file
-- loads what fits.
local M = dofile(os.getenv("ORX_TEST_DIR") .. "/mahjong_helpers.lua")
local shots = os.getenv("ORX_TEST_SHOTS") -- review screenshots (docs/screenshots) when set

local function editor() return orx.mahjong.editor() end

local function click_named(name)
    local w = orx.find(name)
    orx.check(w ~= nil, name .. " is on screen")
    orx.click_widget(w)
    orx.wait_frames(2)
end

local function answer(button)
    M.wait_until(function()
        local w = orx.find(button)
        return w ~= nil and w:IsVisible() and not w:IsDisabled()
    end, 5, "the dialog's " .. button)
    orx.wait_seconds(0.3)
    click_named(button)
    orx.wait_seconds(0.3)
end

-- Replaces an input's text by typing, as a player does.
local function type_into(name, text)
    click_named(name)
    for _ = 1, 8 do orx.key_press(8) end
    orx.type_text(text)
    orx.wait_frames(2)
end

-- The mouse over anchor cell (x, y) of the editor's grid; the tile goes to the floor it rests on.
local function cell_point(x, y)
    local gx, gy = orx.box(orx.find("editor_grid"))
    return gx + x * 25 + 25, gy + y * 35 + 35
end

local function place(x, y)
    local px, py = cell_point(x, y)
    orx.mouse_move(px, py)
    orx.wait_frames(2)
    orx.click(px, py)
    orx.wait_frames(2)
end

-- Clicks cell (column, row) of an open picture window.
local function choose(window, column, row, width, height)
    local w = orx.find(window)
    local picture = w:GetChildren()[1]
    local x, y = orx.box(picture)
    orx.click(x + column * width + width / 2, y + row * height + height / 2)
    orx.wait_frames(2)
end

local function same_objects(a, b)
    if #a ~= #b then return false end
    for i = 1, #a do
        for _, k in ipairs({"x", "y", "floor", "type", "face"}) do
            if a[i][k] ~= b[i][k] then return false end
        end
    end
    return true
end

-- What mahjong_tester prints as "won" for the level file and options.
local function tool_won(file, runs, seed, shuffle_need, extra)
    local command = string.format("%q %q --runs %d --seed %d --shuffle-need %d --config %q %s",
        os.getenv("ORX_TEST_TESTER"), file, runs, seed, shuffle_need, os.getenv("ORX_TEST_CONFIG"), extra)
    local pipe = io.popen(command)
    local out = pipe:read("*a")
    pipe:close()
    return out:match("won%s+(%S+)"), out
end

orx.wait_frames(3)
M.start(1, 2, "normal")

-- F3 in the game scene: the editor with the level being played.
orx.key_press(114)
M.wait_until(function() return orx.scene_name() == "mahjong_editor" end, 5, "the editor")
orx.wait_seconds(0.3)
local e = editor()
orx.check(e.pack == 1 and e.level == 2, "the editor took pack and level of the game")
orx.check(e.tiles == #orx.mahjong.tiles() or e.tiles > 0, "the level's tiles are on the grid")
local shipped_tiles = e.tiles

-- F6: the tester window; 100 runs, relaxed and without shuffles, seed 7.
orx.key_press(117)
M.wait_until(function() local t = orx.mahjong.tester() return t and t.open end, 5, "the tester window")
orx.wait_seconds(0.3)
type_into("tester_runs", "100")
type_into("tester_seed", "7")
click_named("tester_no_shuffle")
click_named("tester_start")
M.wait_until(function() return orx.mahjong.tester().finished end, 120, "the test to finish")
local t = orx.mahjong.tester()
orx.check(t.runs == 100, "100 runs were played")
local won, out = tool_won(orx.mahjong.level_file(1, 2), 100, 7, t.shuffle_need, "--no-shuffle")
orx.log("tester window " .. t.won_text .. ", mahjong_tester " .. tostring(won))
orx.check(won == t.won_text, "the window shows what mahjong_tester prints (" .. t.won_text .. " / " .. out .. ")")
orx.check(orx.find("tester_won"):GetText() == t.won_text, "the window's text shows the figure")
if shots then orx.screenshot(shots .. "/mahjong_tester_window.png") end
click_named("tester_close")
orx.wait_seconds(0.3)

-- A new layout: pack 9, level 1.
click_named("editor_clear")
answer("dialog_yes")
orx.check(editor().tiles == 0, "Clear empties the grid")
type_into("editor_pack", "9")
type_into("editor_level", "1")
type_into("editor_distance", "900")
orx.check(orx.find("editor_distance"):GetText() == "500", "a distance above 500 reads 500")
type_into("editor_min_steps", "3")
type_into("editor_max_steps", "5")

-- Floor 0: two gold tiles, a pair of face 5, marks 44 and 47; a Shift line of four plain tiles.
orx.key_press(71) -- G
place(4, 4)
place(6, 4)
orx.key_press(78) -- N
click_named("editor_preview")
orx.check(not orx.find("editor_face_window"):IsDisabled(), "a click on the brush opens the face window")
choose("editor_face_window", 4, 0, 51, 70)
orx.check(editor().brush_face == 5, "the face window set face 5")
place(8, 4)
place(10, 4)
click_named("editor_mark_area")
choose("editor_mark_window", 0, 0, 50, 70)
orx.check(editor().brush_face == 44, "the mark window set mark 44")
place(12, 4)
click_named("editor_mark_area")
choose("editor_mark_window", 0, 1, 50, 70)
place(14, 4)
orx.key_press(67) -- C: no face
orx.check(editor().brush_face == 0, "C clears the face")
place(4, 8)
local px, py = cell_point(10, 8)
orx.mouse_move(px, py)
orx.wait_frames(2)
orx.key_down(16)
orx.wait_frames(2)
orx.check(editor().tiles == 9, "Shift shows the line's two ghosts")
orx.click(px, py)
orx.wait_frames(2)
orx.key_up(16)
orx.wait_frames(2)
orx.check(editor().tiles == 10, "the click made the line real")
-- Floor 1: two tiles resting on the row.
place(5, 4)
place(11, 4)
e = editor()
orx.check(e.tiles == 12 and e.gold == 2 and e.floors_used == 2, "12 tiles, 2 gold, on two floors")
local saved = e.objects
-- Arrows move the whole layout; Page Down / Page Up hide and show the upper floor.
orx.key_press(37)
orx.wait_frames(2)
orx.check(editor().objects[1].x == saved[1].x - 1, "Left moves every tile one cell left")
orx.key_press(39)
orx.wait_frames(2)
orx.check(same_objects(editor().objects, saved), "Right moves it back")
orx.key_press(34)
orx.wait_frames(2)
orx.check(editor().floors_shown == 1, "Page Down hides floor 1")
local ux, uy = cell_point(5, 4)
orx.mouse_move(ux, uy)
orx.wait_frames(2)
orx.check(editor().cursor_floor == 1 and editor().cursor_invalid, "a new floor above hidden ones is refused")
orx.click(ux, uy)
orx.wait_frames(2)
orx.check(editor().tiles == 12, "and a click places nothing")
orx.key_press(33)
orx.wait_frames(2)
orx.check(editor().floors_shown == 2, "Page Up shows it again")
-- The right button takes the tile under the cursor away.
place(20, 10)
orx.check(editor().tiles == 13, "one more tile")
local rx, ry = cell_point(20, 10)
orx.mouse_move(rx, ry)
orx.wait_frames(2)
orx.click(rx, ry, 2)
orx.wait_frames(2)
orx.check(editor().tiles == 12 and same_objects(editor().objects, saved), "the right button erased it")
local uppers = 0
for _, o in ipairs(saved) do if o.floor == 1 then uppers = uppers + 1 end end
orx.check(uppers == 2, "two tiles rest on floor 1")
-- The cursor over a tile of floor 1 shows where the next would go.
local hx, hy = cell_point(7, 6)
orx.mouse_move(hx, hy)
orx.wait_frames(2)
if shots then orx.screenshot(shots .. "/mahjong_editor.png") end

click_named("editor_save")
local file = io.open(orx.mahjong.level_file(9, 1), "r")
orx.check(file ~= nil, "Save wrote the level into the player's folder")
file:close()
-- Save as .layout writes the level beside it for other programs, and says where.
click_named("editor_save_layout")
answer("dialog_ok")
local layout_path = orx.mahjong.level_file(9, 1):gsub("%.xml$", ".layout")
local layout = io.open(layout_path, "r")
orx.check(layout ~= nil, "Save as .layout wrote " .. layout_path)
orx.check(layout:read("*l") == "kmahjongg-layout-v1.1", "a KMahjongg layout")
layout:close()

click_named("editor_clear")
answer("dialog_yes")
orx.check(editor().tiles == 0, "the grid is empty again")
click_named("editor_load")
orx.wait_frames(2)
e = editor()
orx.check(same_objects(e.objects, saved), "Load gives back the same layout")
orx.check(e.gold == 2 and e.floors_used == 2, "with its gold and its floors")

-- F5 deals once without leaving the editor, and without a game scene behind it.
orx.check(orx.mahjong.state() == nil, "no game scene while the editor is open")
orx.key_down(116)
orx.wait_frames(1)
orx.key_up(116)
orx.check(orx.mahjong.state() == nil, "F5 makes no game scene")
orx.wait_frames(3)
orx.check(orx.scene_name() == "mahjong_editor", "F5 stays in the editor")
orx.check(orx.mahjong.state() == nil, "and no game scene is left")

-- Escape, as F3, plays the level in the game scene, normal mode.
orx.key_press(27)
answer("dialog_no")
M.wait_until(function()
    local s = orx.mahjong.state()
    return orx.scene_name() == "mahjong" and s and s.pack == 9 and s.level == 1
end, 10, "the game scene playing 9-1")
local played = orx.mahjong.tiles()
orx.check(#played == 12, "the game deals the 12 tiles")
local faces, gold = 0, 0
for _, tile in ipairs(played) do
    if tile.gold then gold = gold + 1 end
    if tile.face == 44 or tile.face == 47 then faces = faces + 1 end
end
orx.check(gold == 2 and faces == 2, "the game keeps gold tiles and marks")
orx.check(orx.mahjong.state().min_step_task == 3 and orx.mahjong.state().max_step_task == 5, "and the goals")

-- A damaged file (numbers that are no numbers, tiles outside the grid) loads what fits.
local damaged = io.open(orx.mahjong.level_file(9, 2), "w")
damaged:write([[<tiles pack="9" level="2" distance="x1" min_step_task="--" max_step_task="7">
  <object x="40" y="2" floor="0" type="1" suit="3"/>
  <object x="4" y="2" floor="99" type="1" suit="3"/>
  <object x="4" y="2" floor="0" type="3" suit="abc"/>
  <object x="4" y="2" floor="0" type="3" suit="0"/>
  <object x="8" y="2" floor="0" type="3"/>
</tiles>]])
damaged:close()
orx.wait_seconds(0.5)
orx.key_press(114)
M.wait_until(function() return orx.scene_name() == "mahjong_editor" end, 5, "the editor again")
orx.wait_seconds(0.3)
orx.check(same_objects(editor().objects, saved), "F3 from the game brings its level back into the editor")
type_into("editor_level", "2")
click_named("editor_load")
answer("dialog_yes")
e = editor()
orx.check(e.tiles == 2 and e.gold == 2, "the two tiles inside the grid on free anchors are loaded")
orx.check(orx.find("editor_distance"):GetText() == "0", "a distance that is no number reads 0")
local garbage = io.open(orx.mahjong.level_file(9, 3), "w")
garbage:write("<tiles><object x=")
garbage:close()
type_into("editor_level", "3")
click_named("editor_load")
answer("dialog_yes")
orx.check(editor().tiles == 0, "a file that is no XML leaves the grid empty")
orx.quit(0)

-- Marks, in wall-clock seconds, the first frame and the moment the title takes input; the
-- splash is skipped with a click when ORX_SKIP_SPLASH is set, as an impatient player would.
local function now()
  local pipe = io.popen("date +%s.%N")
  local value = tonumber(pipe:read("*l"))
  pipe:close()
  return value
end
local out = io.open(os.getenv("ORX_BENCH_OUT"), "w")
out:write("first_frame ", string.format("%.3f", now()), "\n")
local skip = (os.getenv("ORX_SKIP_SPLASH") or "") ~= ""
local bar_full
while true do
  local name = orx.scene_name()
  if name == "splash" and skip then orx.click(0, 0) end
  if name == "preloader" and not bar_full then
    local percent = orx.find(101)
    if percent and percent:GetText() == "100%" then bar_full = now() end
  end
  if name == "title" then
    local curtain = orx.find(200, orx.scene())
    if curtain and (not curtain:IsVisible() or curtain:GetColor():GetA() == 0) then break end
  end
  orx.wait_frames(1)
end
out:write("bar_full ", string.format("%.3f", bar_full or 0), "\n")
out:write("title_interactive ", string.format("%.3f", now()), "\n")
out:close()
orx.quit(0)

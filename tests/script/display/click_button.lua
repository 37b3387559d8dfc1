-- Loads the test layout, clicks its button with injected input, checks that the button heard
-- the click, takes a screenshot and quits with 0. ORX_TEST_EXPECTED_CLICKS makes the check
-- fail on purpose (the test that a failing check fails the run).
local layout = assert(os.getenv("ORX_TEST_LAYOUT"), "ORX_TEST_LAYOUT is not set")
local shot = assert(os.getenv("ORX_TEST_SCREENSHOT"), "ORX_TEST_SCREENSHOT is not set")
local expected = tonumber(os.getenv("ORX_TEST_EXPECTED_CLICKS") or "1")

orx.wait_frames(2)
orx.load_layout(layout, "script test")
orx.wait_frames(2)
orx.check(orx.scene_name() == "script test", "the test layout is the current scene")
orx.check(g_Scene == orx.scene(), "g_Scene follows the scene change")

local button = orx.find("play")
orx.check(button ~= nil, "the layout has its play button")
local x, y, w, h = orx.box(button)
orx.log(string.format("play button at %.1f, %.1f size %.1f x %.1f", x, y, w, h))
orx.check(w > 0 and h > 0, "the button has a size")

local clicks = 0
button:AddListener(100, function() clicks = clicks + 1 end)
orx.click_widget(button)
orx.wait_frames(2)
orx.check(clicks == expected, "button clicks: expected " .. expected .. ", got " .. clicks)

orx.check(orx.screenshot(shot), "the screenshot was written")
orx.quit(0)

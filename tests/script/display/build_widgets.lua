-- Builds widgets and actions from the script classes inside the running game: a picture that
-- an action queue moves and scales, and a looping video. Checks where the queue left things,
-- takes a screenshot and quits with 0.
local layout = assert(os.getenv("ORX_TEST_LAYOUT"), "ORX_TEST_LAYOUT is not set")
local shot = assert(os.getenv("ORX_TEST_SCREENSHOT"), "ORX_TEST_SCREENSHOT is not set")

orx.wait_frames(2)
orx.load_layout(layout, "script classes")
orx.wait_frames(1)

local heart = CImageWidget()
heart:SetTexture("images/ui/heart_full.png")
heart:SetPositionF(-300, 0)
g_Scene:AddChild(heart)
orx.check(g_Cast:ToImage(heart) == heart, "a picture casts to an image")
orx.check(g_Cast:ToVideo(heart) == nil, "a picture is not a video")

local arrived = false
local queue = CActionQueue()
queue:AddAction(CMoveToAction(heart, 0.4, Vector(300, 0)))
queue:AddAction(CScaleToAction(heart, 0.2, Vector(2, 2, 1)))
queue:AddAction(CCallbackAction(function() arrived = true end))
g_Scene:AddChild(queue)

local video = CVideoObject("video/logo.ogv", true, true, false, true)
video:SetPositionF(0, -200)
g_Scene:AddChild(video)

-- The queue needs 0.6 s of game time; give it up to 3 s.
for _ = 1, 60 do
    if arrived then break end
    orx.wait_seconds(0.05)
end
orx.check(arrived, "the queue reached its callback")
local at = heart:GetPosition()
orx.check(at.x == 300 and at.y == 0, string.format("the picture moved to 300, 0 (at %g, %g)", at.x, at.y))
orx.check(heart:GetScale().x == 2, "the picture was scaled")
orx.check(g_Cast:ToImage(video) == video, "a video is an image")

orx.check(orx.screenshot(shot), "the screenshot was written")
orx.quit(0)

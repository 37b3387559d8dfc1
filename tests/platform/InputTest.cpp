#include "application/GameApplication.h"
#include "platform/VirtualKeys.h"
#include "application/WindowEvents.h"

#include "support/TempFolder.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int virtualKey;
};

TEST(KeyTable, GivesTheWindowsCodesTheGamesCompareAgainst) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 65},
        {SDL_SCANCODE_Z, SDLK_z, 90},
        {SDL_SCANCODE_R, SDLK_r, 82},
        {SDL_SCANCODE_0, SDLK_0, 48},
        {SDL_SCANCODE_9, SDLK_9, 57},
        {SDL_SCANCODE_F1, SDLK_F1, 112},
        {SDL_SCANCODE_F5, SDLK_F5, 116},
        {SDL_SCANCODE_F12, SDLK_F12, 123},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
        {SDL_SCANCODE_UP, SDLK_UP, 38},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 34},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 187},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, 189},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
        {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        // A French layout: the key left of Z types "w" there, so it is W as on Windows.
        {SDL_SCANCODE_Z, SDLK_w, 87},
        // A Russian layout types no Latin letter; the physical key decides.
        {SDL_SCANCODE_Q, 0x439, 81},
        {SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(ORX::VirtualKeyFromSdl(c.scancode, c.keycode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
}

class WindowInput : public testing::Test {
protected:
    WindowInput() {
        folder.Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
        app.Screen().resourceRoot = folder.Str() + "/";
        app.Init();
        app.OnKeyDown = [this](int key) { keysDown.push_back(key); };
        app.OnKeyUp = [this](int key) { keysUp.push_back(key); };
        app.OnMouseDown = [this](int button) { presses.push_back(button); };
        app.OnMouseUp = [this](int button) { releases.push_back(button); };
    }

    // The fit as Run computes it for a window, current target at the base size.
    void FitWindow(float width, float height) {
        app.Screen().Fit(ORX::Vector(width, height));
        app.currentTargetSize = app.baseSize;
    }

    TempFolder folder;
    ORX::CGameApplication app;
    std::vector<int> keysDown, keysUp, presses, releases;
};

struct MouseCase {
    float windowWidth, windowHeight;
    float x, y;
    float designX, designY;
};

TEST_F(WindowInput, MousePixelsMapToDesignUnitsAsTheScreenFitSays) {
    const MouseCase cases[] = {
        {1366, 768, 683, 384, 0, 0},         // window centre
        {1366, 768, 0, 0, -683, -384},       // top-left corner
        {1366, 768, 1366, 768, 683, 384},    // bottom-right corner
        {800, 768, 400, 84, 0, -384},        // top edge of the letterboxed base area
        {800, 768, 400, 0, 0, -384},         // in the black rows: clamped to the visible height
        {800, 768, 0, 384, -512, 0},         // fit by width: 0.78125 px per unit
        {1920, 1080, 0, 540, -682.6667f, 0}, // 1.40625 px per unit
        {1280, 1024, 1280, 1024, 512, 384},  // 5:4 stretches the base area to fill
    };
    for (const MouseCase& c : cases) {
        FitWindow(c.windowWidth, c.windowHeight);
        ORX::WindowEvents::MouseMove(app, c.x, c.y);
        EXPECT_NEAR(app.Input().mousePosition.x, c.designX, 1e-3) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_NEAR(app.Input().mousePosition.y, c.designY, 1e-3) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(WindowInput, ActivatingClickIsDropped) {
    app.SetActive(false);
    app.SetActive(true);
    ORX::WindowEvents::MouseButton(app, 0, true);
    ORX::WindowEvents::MouseButton(app, 0, false);
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(releases.empty());
    app.RunIteration(); // the first active pass clears the guard
    ORX::WindowEvents::MouseButton(app, 2, true);
    ORX::WindowEvents::MouseButton(app, 2, false);
    EXPECT_EQ(presses, std::vector{2});
    EXPECT_EQ(releases, std::vector{2});
}

TEST_F(WindowInput, KeysReachTheGameWithTheirTypedCharacter) {
    char16_t typedWhenDown = 0;
    app.OnKeyDown = [&](int key) {
        keysDown.push_back(key);
        typedWhenDown = app.Input().typedCharacter;
    };
    ORX::WindowEvents::KeyDown(app, 'Q', u'\u0439');
    EXPECT_EQ(typedWhenDown, u'\u0439') << "the character is there when the key arrives";
    EXPECT_TRUE(app.Input().IsKeyDown('Q'));
    ORX::WindowEvents::KeyUp(app, 'Q');
    EXPECT_FALSE(app.Input().IsKeyDown('Q'));

    ORX::WindowEvents::KeyDown(app, 300, 0);
    ORX::WindowEvents::KeyUp(app, 300);
    EXPECT_EQ(keysDown, (std::vector{int('Q'), 300}));
    EXPECT_EQ(keysUp, (std::vector{int('Q'), 300}));
    EXPECT_FALSE(app.Input().IsKeyDown(300 & 255)) << "codes above 255 leave the table alone";
}

TEST_F(WindowInput, BatchLimitKeys) {
    using namespace ORX;
    const std::pair<int, int> steps[] = {{VK_F7, 0},  {VK_F7, 1}, {VK_F6, 0}, {VK_F6, -1},
                                         {VK_F6, -1}, {VK_F7, 0}, {VK_F7, 1}, {VK_F5, -1}};
    for (auto [key, limit] : steps) {
        WindowEvents::KeyUp(app, key);
        EXPECT_EQ(app.GetDrawBatchLimit(), limit);
    }
}

TEST_F(WindowInput, WheelNotifiesListenersHighestKeyFirst) {
    std::vector<std::string> heard;
    std::vector<int> notches;
    app.OnMouseWheel = [&](int steps) { notches.push_back(steps); };
    app.Input().listeners.AddListener(
        0, 1, [&](const ORX::vesper::ui::CEvent& e) { heard.push_back("low " + std::to_string(e.value)); });
    app.Input().listeners.AddListener(
        0, 5, [&](const ORX::vesper::ui::CEvent& e) { heard.push_back("high " + std::to_string(e.value)); });
    app.Input().listeners.AddListener(0, 5, [&](const ORX::vesper::ui::CEvent&) { heard.push_back("high second"); });
    FitWindow(1366, 768);
    ORX::WindowEvents::MouseMove(app, 783, 384);
    float position = 0.0f;
    app.Input().listeners.AddListener(0, 0, [&](const ORX::vesper::ui::CEvent& e) { position = e.position2.x; });

    ORX::WindowEvents::MouseWheel(app, 1.0f);
    ORX::WindowEvents::MouseWheel(app, -2.0f);
    ORX::WindowEvents::MouseWheel(app, 0.0f);
    EXPECT_EQ(notches, (std::vector{1, -2, 0}));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"high 1.100000", "high second", "low 1.100000", "high 0.900000", "high second",
                                        "low 0.900000", "high 0.900000", "high second", "low 0.900000"}));
    EXPECT_FLOAT_EQ(position, 100.0f) << "the wheel event carries the mouse position";
}

} // namespace

// The device used last, as texts that name buttons need it: every way in, in order.
TEST_F(WindowInput, LastDeviceFollowsThePlayersHands) {
    using Device = ORX::CInputState::EDevice;
    FitWindow(1366, 768);
    app.RunIteration(); // no activating click to drop
    std::vector<int> heard;
    app.Input().listeners.AddListener(ORX::CInputState::EV_DEVICE_CHANGED, 0,
                                      [&](const ORX::vesper::ui::CEvent& e) { heard.push_back(e.param1); });
    ORX::WindowEvents::MouseMove(app, 100, 100);
    struct SStep {
        const char* what;
        std::function<void()> input;
        Device after;
    };
    const SStep steps[] = {
        {"a pad's press", [&] { app.WindowPadKeyDown(ORX::VK_SPACE, u' '); }, Device::Pad},
        {"its release", [&] { app.WindowPadKeyUp(ORX::VK_SPACE); }, Device::Pad},
        {"a key's release", [&] { ORX::WindowEvents::KeyUp(app, 'A'); }, Device::Pad},
        {"the pointer reported where it was", [&] { ORX::WindowEvents::MouseMove(app, 100, 100); }, Device::Pad},
        {"the pointer moved", [&] { ORX::WindowEvents::MouseMove(app, 101, 100); }, Device::KeyboardMouse},
        {"a pad's arrow", [&] { app.WindowPadKeyDown(ORX::VK_LEFT, 0); }, Device::Pad},
        {"a key", [&] { ORX::WindowEvents::KeyDown(app, 'A', u'a'); }, Device::KeyboardMouse},
        {"the pad again", [&] { app.WindowPadKeyDown(ORX::VK_NEXT, 0); }, Device::Pad},
        {"a mouse button", [&] { ORX::WindowEvents::MouseButton(app, 0, true); }, Device::KeyboardMouse},
        {"the pad again", [&] { app.WindowPadKeyDown(ORX::VK_NEXT, 0); }, Device::Pad},
        {"the wheel", [&] { ORX::WindowEvents::MouseWheel(app, 1.0f); }, Device::KeyboardMouse},
        {"the pad again", [&] { app.WindowPadKeyDown(ORX::VK_NEXT, 0); }, Device::Pad},
        {"a script's pointer", [&] { app.InjectMouseMove(ORX::Vector(5.0f, 5.0f, 0.0f)); }, Device::KeyboardMouse},
    };
    std::vector<int> expected;
    Device last = Device::KeyboardMouse;
    for (const SStep& step : steps) {
        step.input();
        EXPECT_EQ(app.Input().LastDevice(), step.after) << step.what;
        if (step.after != last)
            expected.push_back(int(step.after));
        last = step.after;
    }
    EXPECT_EQ(heard, expected) << "one notice per change";
    EXPECT_EQ(keysDown.size(), 6u) << "a pad's presses reach the game as keys";
}

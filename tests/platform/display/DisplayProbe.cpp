// Display checks run under Xvfb with software OpenGL.
//   draw OUT.png           draws a known frame through the SDL window and OpenGL, takes the
//                          screenshot the environment asks for and checks its pixels.
//   modes PREFIX           switches to fullscreen and back, screenshots both, checks the sizes.
//   game ORXGAME OUT.png   runs the game with the screenshot variables and checks the file.
// Exit code 0 when every check holds.

#include "application/GameApplication.h"
#include "platform/OperatingSystem.h"
#include "resources/Image.h"
#include "platform/Texture.h"
#include "resources/TextureManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok)
        ++g_failures;
}

std::optional<ORX::CImage> ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = ORX::DecodePng(bytes.data(), bytes.size(), error);
    if (!image)
        std::printf("cannot read %s: %s\n", path.c_str(), error.c_str());
    return image;
}

// Pixel as 0xRRGGBB.
unsigned Rgb(const ORX::CImage& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}

bool Near(unsigned rgb, unsigned expected) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((rgb >> shift) & 255), b = int((expected >> shift) & 255);
        if (std::abs(a - b) > 24)
            return false;
    }
    return true;
}

void CheckPixel(const ORX::CImage& image, int x, int y, unsigned expected, const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: pixel (%d, %d) is %06X, expected %06X", what, x, y, Rgb(image, x, y),
                  expected);
    Check(Near(Rgb(image, x, y), expected), text);
}

std::string MakeResources() {
    const std::string root = std::filesystem::temp_directory_path().string() + "/orx-probe-" + std::to_string(getpid());
    std::filesystem::create_directories(root + "/xml/editions/desktop_paid");
    std::ofstream(root + "/edition.xml") << "<elements/>";
    std::ofstream(root + "/xml/editions/desktop_paid/resources_map.xml") << "<resources/>";
    std::ofstream(root + "/xml/config.xml")
        << R"(<elements><element id="product_name" type="string" value="Display Probe"/></elements>)";
    return root + "/";
}

int Draw(const std::string& out) {
    std::filesystem::remove(out);
    setenv("ORX_SCREENSHOT", out.c_str(), 1);
    setenv("ORX_SCREENSHOT_FRAME", "3", 1);
    setenv("ORX_SCREENSHOT_EXIT", "1", 1);

    auto app = std::make_unique<ORX::CGameApplication>(ORX::CreateOperatingSystem());
    ORX::SetCurrentApplication(app.get());
    // 800 x 768 is narrower than 4:3: the base area is fit by width, 600 rows high, letterboxed.
    app->windowedSize = ORX::Vector(800.0f, 768.0f);
    app->Screen().resourceRoot = MakeResources();
    app->Init();

    // A texture decoded on another thread, as the preloader does; the upload waits for the UI thread.
    std::unique_ptr<ORX::CTexture> magenta;
    std::thread loader([&] {
        ORX::CImage image;
        image.Allocate(2, 2);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = 255;     // blue
            image.pixels[i + 2] = 255; // red
            image.pixels[i + 3] = 255;
        }
        magenta = std::make_unique<ORX::CTexture>(std::move(image));
    });
    loader.join();

    app->OnDraw = [&](ORX::CRenderState&) {
        ORX::CRender& render = app->Render();
        render.DrawMesh(nullptr, ORX::Mesh::Quad(-2000, -2000, 2000, 2000, 0xFFFFFFFF));
        render.DrawMesh(app->TextureManager().Builtin(), ORX::Mesh::Quad(-256, -256, -128, -128, 0xFFFFFFFF));
        render.DrawMesh(magenta.get(), ORX::Mesh::Quad(128, -256, 256, -128, 0xFFFFFFFF));
        const std::uint8_t green[4] = {0, 255, 0, 255};
        render.DrawLine(2.0f, 0.0f, 200.0f, 200.0f, 200.0f, green);
    };
    app->Run();

    const bool drewWithGl = std::string(app->Render().Device().Name()) != "headless";
    Check(drewWithGl, std::string("OpenGL back end in use (got ") + app->Render().Device().Name() + ")");
    auto frame = ReadPng(out);
    Check(frame.has_value(), "screenshot written to " + out);
    if (!frame)
        return 1;
    Check(frame->width == 800 && frame->height == 768,
          "screenshot is 800 x 768 (got " + std::to_string(frame->width) + " x " + std::to_string(frame->height) + ")");
    if (frame->width != 800 || frame->height != 768)
        return 1;
    CheckPixel(*frame, 400, 40, 0x000000, "letterbox above the base area stays black");
    CheckPixel(*frame, 400, 83, 0x000000, "last letterbox row");
    CheckPixel(*frame, 400, 86, 0xFFFFFF, "first visible row");
    CheckPixel(*frame, 400, 740, 0x000000, "letterbox below the base area stays black");
    CheckPixel(*frame, 210, 200, 0xFFFF00, "placeholder texture, upper half");
    CheckPixel(*frame, 210, 270, 0x0000FF, "placeholder texture, lower half");
    CheckPixel(*frame, 250, 200, 0xFF0000, "placeholder texture, red band");
    CheckPixel(*frame, 550, 234, 0xFF00FF, "texture decoded on another thread");
    CheckPixel(*frame, 480, 540, 0x00FF00, "line");
    return g_failures == 0 ? 0 : 1;
}

// Windowed -> fullscreen -> windowed on the 1366 x 768 Xvfb screen: fullscreen covers the
// screen, and the windowed size that fits it with its margin is 1067 x 600.
int Modes(const std::string& outPrefix) {
    const std::string fullscreenShot = outPrefix + "-fullscreen.png", windowedShot = outPrefix + "-windowed.png";
    std::filesystem::remove(fullscreenShot);
    std::filesystem::remove(windowedShot);
    unsetenv("ORX_SCREENSHOT");
    auto app = std::make_unique<ORX::CGameApplication>(ORX::CreateOperatingSystem());
    ORX::SetCurrentApplication(app.get());
    app->windowedSize = ORX::Vector(1366.0f, 768.0f);
    app->fullscreenSize = ORX::Vector(1366.0f, 768.0f);
    app->Screen().resourceRoot = MakeResources();
    app->Init();
    int resets = 0;
    app->OnRenderChange = [&](ORX::RenderChangeType type) { resets += type == ORX::RENDER_RESET_END; };
    app->OnDraw = [&](ORX::CRenderState&) {
        app->Render().DrawMesh(nullptr, ORX::Mesh::Quad(-2000, -2000, 2000, 2000, 0xFF336699));
    };
    int frame = 0;
    app->OnPostDraw = [&] {
        switch (++frame) {
        case 2: app->SetFullscreen(true); break;
        case 5: app->Render().RequestScreenshot(fullscreenShot); break;
        case 7: app->SetFullscreen(false); break;
        case 10: app->Render().RequestScreenshot(windowedShot); break;
        case 12: app->Quit(); break;
        default: break;
        }
    };
    app->Run();
    Check(resets == 3, "each mode switch reset the renderer (" + std::to_string(resets) + " resets with start-up)");
    auto full = ReadPng(fullscreenShot);
    auto windowed = ReadPng(windowedShot);
    Check(full && full->width == 1366 && full->height == 768, "fullscreen frame covers the 1366 x 768 screen");
    Check(windowed && windowed->width == 1067 && windowed->height == 600, "windowed frame is 1067 x 600");
    if (windowed && windowed->width > 10)
        CheckPixel(*windowed, windowed->width / 2, windowed->height / 2, 0x336699, "windowed frame drawn");
    return g_failures == 0 ? 0 : 1;
}

int Game(const std::string& game, const std::string& out) {
    std::filesystem::remove(out);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        std::filesystem::create_directories(runtime);
    setenv("ORX_SCREENSHOT", out.c_str(), 1);
    setenv("ORX_SCREENSHOT_FRAME", "10", 1);
    setenv("ORX_SCREENSHOT_EXIT", "1", 1);
    unsetenv("ORX_HEADLESS");
    char* argv[] = {const_cast<char*>(game.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, game.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Check(false, "start " + game);
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    Check(WIFEXITED(status) && WEXITSTATUS(status) == 1, "the game ends its run with exit code 1");
    auto frame = ReadPng(out);
    Check(frame.has_value(), "the game wrote its frame to " + out);
    if (frame)
        Check(frame->width == 1366 && frame->height == 768, "the frame is 1366 x 768 (got " +
                                                                std::to_string(frame->width) + " x " +
                                                                std::to_string(frame->height) + ")");
    return g_failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "draw" && argc == 3)
        return Draw(argv[2]);
    if (mode == "modes" && argc == 3)
        return Modes(argv[2]);
    if (mode == "game" && argc == 4)
        return Game(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s draw OUT.png | game ORXGAME OUT.png\n", argv[0]);
    return 2;
}

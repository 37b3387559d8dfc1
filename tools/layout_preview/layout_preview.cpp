// layout_preview: renders a layout to a PNG so a screen can be reviewed without playing to it.
//   layout_preview LAYOUT OUT.png [--size WxH] [--resources DIR] [--frames N]
// LAYOUT is a resource name ("xml/screens/title.xml") or a file path. Needs a display (run it
// under xvfb-run on a machine without one). DIR defaults to the Resources folder of the build.

#include "application/SceneForwarders.h"
#include "application/GameApplication.h"
#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "platform/OperatingSystem.h"
#include "platform/Platform.h"
#include "ui/BaseWidget.h"
#include "ui/LayoutLoader.h"
#include "ui/WidgetFactory.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using ORX::vesper::managers::CScenesManager;
using ORX::vesper::ui::CBaseWidget;

namespace {

struct Options {
    std::string layout;
    std::string output;
    int width = 1366;
    int height = 768;
    int frames = 5;
    std::string resources;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc < 3)
        return false;
    options.layout = argv[1];
    options.output = argv[2];
    options.resources = (fs::path(ORX::ExecutableFolder()) / ".." / "Resources").lexically_normal().string();
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--size" && std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2)
            continue;
        if (flag == "--resources")
            options.resources = value;
        else if (flag == "--frames")
            options.frames = std::max(1, std::atoi(value.c_str()));
        else
            return false;
    }
    return options.width > 0 && options.height > 0;
}

// Loads the layout into the scene: by resource name, or straight from a file on disk.
void LoadLayout(CBaseWidget& scene, const std::string& layout) {
    std::error_code ec;
    if (!fs::is_regular_file(layout, ec)) {
        scene.LoadFromFile(layout);
        return;
    }
    pugi::xml_document document;
    if (!document.load_file(layout.c_str())) {
        ORX::Log().Error("layout_preview: " + layout + " is not readable XML");
        return;
    }
    ORX::vesper::ui::LoadLayoutElement(scene, document.document_element());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: layout_preview LAYOUT OUT.png [--size WxH] [--resources DIR] [--frames N]\n");
        return 2;
    }
    std::error_code ec;
    fs::remove(options.output, ec);
    setenv("ORX_SCREENSHOT", options.output.c_str(), 1);
    setenv("ORX_SCREENSHOT_FRAME", std::to_string(options.frames).c_str(), 1);
    setenv("ORX_SCREENSHOT_EXIT", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0); // a picture needs no sound device

    ORX::CGameApplication app;
    ORX::SetCurrentApplication(&app);
    app.SetOperatingSystem(ORX::CreateOperatingSystem());
    app.windowedSize = app.fullscreenSize = ORX::Vector(float(options.width), float(options.height));
    app.Screen().resourceRoot = options.resources + "/";
    app.Init();
    ORX::vesper::managers::InstallSceneForwarders(app);
    app.OnInit = [&app, &options] {
        CScenesManager& scenes = CScenesManager::Instance();
        CScenesManager::MakeCurrent(&scenes);
        scenes.CreateOverlay();
        auto* scene = ORX::vesper::ui::CreateWidgetOf<CBaseWidget>();
        scene->SetSize(app.Screen().visibleArea.x, app.Screen().visibleArea.y);
        LoadLayout(*scene, options.layout);
        // A layout's root element without a size would anchor its children against the
        // design size from its own origin; a screen fills the window, as scenes do.
        if (scene->GetSize().x == 0.0f && scene->GetSize().y == 0.0f)
            scene->SetSize(app.Screen().visibleArea.x, app.Screen().visibleArea.y);
        scenes.SetScene(scene);
    };
    app.Run();
    if (!fs::is_regular_file(options.output, ec)) {
        std::fprintf(stderr, "layout_preview: no picture was written (is there a display?)\n");
        return 1;
    }
    std::printf("%s: %d draw calls, %d triangles\n", options.output.c_str(), app.Render().DrawCalls(),
                app.Render().Polygons());
    return 0;
}

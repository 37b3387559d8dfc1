// A particle effect: read by an emitter that plays from the start (with its pre-run), then
// updated and drawn for a few frames.
#include "FuzzTarget.h"
#include "FuzzUi.h"

ORX_FUZZ_TARGET(particle) {
    static ORX::fuzz::CFuzzUi ui;
    ui.Clear();
    ui.Folder().Write("xml/effects/fx.xml", std::string(reinterpret_cast<const char*>(data), size));
    ui.Folder().Write("xml/f0.xml", R"(<layout><object type="particle" path="xml/effects/fx.xml"
        play_from_start="1" play_time="2"/></layout>)");
    auto* root = ui.MakeRoot();
    root->LoadFromFile("xml/f0.xml");
    ui.Exercise(root, 8, 0.1f);
    return 0;
}

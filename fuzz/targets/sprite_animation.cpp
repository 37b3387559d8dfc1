// A frame animation as a layout gives it: the input is the layout, whose sprite_animation
// objects are loaded, played and stepped with short and very long frames.
#include "FuzzTarget.h"
#include "FuzzUi.h"

ORX_FUZZ_TARGET(sprite_animation) {
    static ORX::fuzz::CFuzzUi ui;
    ui.Clear();
    ui.Folder().Write("xml/f0.xml", std::string(reinterpret_cast<const char*>(data), size));
    auto* root = ui.MakeRoot();
    root->LoadFromFile("xml/f0.xml");
    root->Update(1000.0f);
    ui.Exercise(root, 4, 0.02f);
    return 0;
}

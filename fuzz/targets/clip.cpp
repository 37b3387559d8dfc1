// A clip animation file (parts and keyframes), played through to its end.
#include "FuzzTarget.h"
#include "FuzzUi.h"

#include "ui/ClipWidget.h"
#include "ui/WidgetFactory.h"

ORX_FUZZ_TARGET(clip) {
    static ORX::fuzz::CFuzzUi ui;
    ui.Clear();
    ui.Folder().Write("xml/animations/fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    auto* root = ui.MakeRoot();
    auto* clip = ORX::vesper::ui::CreateWidgetOf<ORX::vesper::ui::CClipWidget>();
    root->AddChild(clip);
    clip->LoadFromXML("xml/animations/fuzz.xml", "");
    clip->Play(true);
    ui.Exercise(root, 6, 0.25f);
    return 0;
}

// A comic file (pictures, subtitles and voices), stepped through page by page.
#include "FuzzTarget.h"
#include "FuzzUi.h"

#include "shell/scenes/ComicPlayer.h"
#include "ui/WidgetFactory.h"

ORX_FUZZ_TARGET(comic) {
    static ORX::fuzz::CFuzzUi ui;
    ui.Clear();
    ui.Folder().Write("xml/comics/fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    auto* root = ui.MakeRoot();
    auto* comic = ORX::vesper::ui::CreateWidgetOf<CComicPlayer>();
    root->AddChild(comic);
    comic->Load("xml/comics/fuzz.xml");
    for (int page = -1; page <= comic->GetPictureCount(); ++page)
        comic->ShowPicture(page);
    ui.Exercise(root, 4, 0.5f);
    return 0;
}

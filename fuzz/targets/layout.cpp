// Layout files with templates: the input holds up to three files, xml/f0.xml (loaded) and
// xml/f1.xml, xml/f2.xml (for template="xml/f1.xml" and the like), cut at the file marker.
#include "FuzzTarget.h"
#include "FuzzUi.h"

ORX_FUZZ_TARGET(layout) {
    static ORX::fuzz::CFuzzUi ui;
    ui.Clear();
    const auto parts = ORX::fuzz::SplitFiles(data, size, 3);
    for (std::size_t i = 0; i < parts.size(); ++i)
        ui.Folder().Write("xml/f" + std::to_string(i) + ".xml", parts[i]);
    auto* root = ui.MakeRoot();
    root->LoadFromFile("xml/f0.xml");
    ui.Exercise(root);
    return 0;
}

// An atlas description, either format (<texture><images><image/>... or top-level <image/>).
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "resources/AtlasRegistry.h"

ORX_FUZZ_TARGET(atlas) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    folder.Write("atlases/fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    ORX::CAtlasRegistry atlases;
    atlases.LoadAtlases(folder.Files(), folder.Resources(), "atlases");
    atlases.Find("tile");
    return 0;
}

// The configuration as the application reads it at start-up, then the game's readers of it.
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "application/GameApplication.h"
#include "mahjong/BoardGeometry.h"
#include "nonograms/NonogramLoader.h"

ORX_FUZZ_TARGET(config) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    folder.Write("xml/config.xml", std::string(reinterpret_cast<const char*>(data), size));
    ORX::CGameApplication app;
    app.Screen().resourceRoot = folder.Root();
    app.Init();
    CBoardGeometry::FromConfig(app.Config()).CellToPosition(30, 18, 19);
    NonogramLevelsCount(app.Config(), app.Files());
    return 0;
}

// A KMahjongg .layout as a player imports it: read, then judged (fit, counts, builder, goals).
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "mahjong/import/LayoutFormats.h"
#include "mahjong/import/MahjongImport.h"

ORX_FUZZ_TARGET(mahjong_layout) {
    ORX::fuzz::SilenceLog();
    SImportedLayout layout;
    std::string reason;
    if (ReadKmahjonggLayout(std::string(reinterpret_cast<const char*>(data), size), layout, reason))
        ImportMahjong(layout);
    return 0;
}

// The game pack: header, entry table, folder listing, then reads of every entry.
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "resources/PackArchive.h"

ORX_FUZZ_TARGET(pack) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    folder.Write("game.pack", std::string(reinterpret_cast<const char*>(data), size));
    ORX::CPackReader pack;
    if (!pack.Open(folder.Root() + "game.pack"))
        return 0;
    for (const auto& [name, entry] : pack.Entries())
        pack.Read(name);
    return 0;
}

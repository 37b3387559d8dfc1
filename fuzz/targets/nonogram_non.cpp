// A plain-text .non puzzle as a player imports it: read, then judged with the shipped colours.
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "nonograms/import/NonogramImport.h"
#include "nonograms/import/NonogramTextFormats.h"

ORX_FUZZ_TARGET(nonogram_non) {
    ORX::fuzz::SilenceLog();
    SImportedPuzzle puzzle;
    std::string reason;
    if (ReadNon(std::string(reinterpret_cast<const char*>(data), size), puzzle, reason))
        ImportNonogram(puzzle, {{0xFFD8343Au, 0xFF2F6FD0u, 0xFF26262Bu}, {"red", "blue", "black"}});
    return 0;
}

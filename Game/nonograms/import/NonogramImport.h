#pragma once

#include "nonograms/NonogramLevel.h"
#include "nonograms/import/ImportedPuzzle.h"

#include <string>
#include <vector>

// The shipped colours an imported puzzle may be painted in: the game's colour table and the
// colour names for the messages.
struct SShippedColors {
    std::vector<ORX::Color> table;
    std::vector<std::string> names;
};

// A puzzle judged for play: the level (solution in shipped colour ids, palette in the file's
// colour order), or the reason it was refused.
struct SNonogramImport {
    bool ok = false;
    std::string reason;
    SNonogramLevel level;
    std::string title;
    std::string author;
};

// Lives an imported picture starts with, as the shipped pictures mostly do.
inline constexpr int kImportedLives = 3;

// Accepts a puzzle only when its clues have one solution that line logic alone finds (else "has
// 2 or more solutions", "has no solution" or "needs guessing at cell (x, y)", counted from 1),
// its goal picture, when it has one, is that solution, it has at most kNonogramMaxColors
// colours, and each colour maps to a shipped colour so that the palette passes the build's
// colour-vision rule (nearest first, by CIEDE2000).
SNonogramImport ImportNonogram(const SImportedPuzzle& puzzle, const SShippedColors& shipped);

// The puzzle a level shows: its palette colours, clues and goal, for export.
SImportedPuzzle PuzzleFromLevel(const SNonogramLevel& level);

// A file as the player hands it over: ".non" (or text not starting with '<') is read as .non,
// anything else as webpbn XML, then judged as above. A puzzle without a title is named after
// the file.
SNonogramImport ImportNonogramFile(const std::string& fileName, const std::string& bytes,
                                   const SShippedColors& shipped);

#pragma once

#include "nonograms/import/ImportedPuzzle.h"

#include <string>

// Readers of the two formats nonogram players trade puzzles in. Each returns false with the
// reason (a sentence without the file name) when the text is not a puzzle it can take.

// The webpbn XML format: a <puzzleset> (or a lone <puzzle>) of grid puzzles with named colours,
// clues of <count> elements per <line>, and optionally a goal <solution> as an <image> of rows
// between '|'. The first puzzle of a set is read.
bool ReadWebpbn(const std::string& text, SImportedPuzzle& puzzle, std::string& reason);

// The plain-text ".non" format: "width", "height", "rows" and "columns" followed by one rule
// per line ("3,1,2", "0" for none; a letter after a number names its colour), optional
// "goal" (a row-major string, '0' empty), "color c #rrggbb", "title", "by", "copyright".
bool ReadNon(const std::string& text, SImportedPuzzle& puzzle, std::string& reason);

// A webpbn document of one puzzle with its clues and goal, which ReadWebpbn reads back.
std::string WriteWebpbn(const SImportedPuzzle& puzzle);

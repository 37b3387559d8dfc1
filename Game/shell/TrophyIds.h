#pragma once

#include <string>

// Trophy ids the game code awards by name; everything else about them is data.
namespace TrophyIds {

inline const char* const kStarTotals[] = {"trophy_1", "trophy_2", "trophy_3"};
inline const char* const kMeta = "trophy_29"; // counts every other trophy that becomes done

inline const char* const kMoves[] = {"trophy_10", "trophy_11", "trophy_12"}; // pairs taken / correct cells
inline const char* const kHelps[] = {"trophy_13", "trophy_14", "trophy_15"}; // shuffles / hints used
inline const char* const kMarkedPairs[] = {"trophy_16", "trophy_17", "trophy_18"};

// The last level of pack p (counting from 1) completes "trophy_" + (p + 3).
inline std::string ForPackEnd(int level, int levelsInPack) {
    return "trophy_" + std::to_string(level / levelsInPack + 3);
}

} // namespace TrophyIds

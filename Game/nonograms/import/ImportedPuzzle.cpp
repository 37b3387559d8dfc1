#include "nonograms/import/ImportedPuzzle.h"

bool CheckImportSize(int width, int height, std::string& reason) {
    if (width <= 0 || height <= 0) {
        reason = "has no cells";
        return false;
    }
    if (width > kImportMaxWidth || height > kImportMaxHeight) {
        reason = "is " + std::to_string(width) + " x " + std::to_string(height) +
                 " cells; the largest picture that fits the screen is " + std::to_string(kImportMaxWidth) + " x " +
                 std::to_string(kImportMaxHeight);
        return false;
    }
    return true;
}

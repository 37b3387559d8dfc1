#include "nonograms/NonogramFieldLayout.h"

#include <algorithm>
#include <cmath>

namespace {

int Section(int index, int count) { return count > 0 ? index / count : 0; }

// The cell whose box holds the coordinate; cells are `pitch` apart with `gap` after every
// `count` of them.
int CellAt(float p, float pitch, int offset, int count, int gap, int cells) {
    if (pitch <= 0.0f)
        return -1;
    const float sectionSize = count > 0 ? pitch * float(count) + float(gap) : 0.0f;
    const int section = sectionSize > 0.0f ? int(std::floor((p - float(offset)) / sectionSize)) : 0;
    const float inSection = p - float(offset) - float(section) * sectionSize;
    if (inSection < 0.0f || p < float(offset))
        return -1;
    const int within = int(inSection / pitch);
    if (count > 0 && within >= count)
        return -1; // in the gap between sections
    const int cell = (count > 0 ? section * count : 0) + within;
    return cell < cells ? cell : -1;
}

} // namespace

float SNonogramGrid::CellX(int x) const {
    return float(Section(x, sectionCount) * sectionOffsetX) + float(int(cellWidth * float(x) + float(offsetX)));
}

float SNonogramGrid::CellY(int y) const {
    return float(Section(y, sectionCount) * sectionOffsetY) + float(int(cellHeight * float(y) + float(offsetY)));
}

int SNonogramGrid::ColumnAt(float px, int width) const {
    return CellAt(px, cellWidth, offsetX, sectionCount, sectionOffsetX, width);
}

int SNonogramGrid::RowAt(float py, int height) const {
    return CellAt(py, cellHeight, offsetY, sectionCount, sectionOffsetY, height);
}

float SNonogramGrid::GridWidth(int width) const { return width > 0 ? CellX(width - 1) + cellWidth : 0.0f; }

float SNonogramGrid::GridHeight(int height) const { return height > 0 ? CellY(height - 1) + cellHeight : 0.0f; }

float ClueSlots(int runLength) { return runLength >= 10 ? SNonogramGrid::kWideClue : 1.0f; }

float NonogramReadableFloor(float pixelsPerUnit) {
    return pixelsPerUnit > 0.0f ? kNonogramSmallestDigitPixels / (kNonogramClueDigitHeight * pixelsPerUnit) : 0.0f;
}

SNonogramFit FitNonogramField(const SNonogramGrid& grid, int width, int height, float rowSlots, int columnClues,
                              float areaWidth, float areaHeight, float floor) {
    SNonogramFit fit;
    fit.rowCluesWidth = std::max(rowSlots, 1.0f) * grid.cellWidth * SNonogramGrid::kClueSlot + SNonogramGrid::kClueGap;
    fit.columnCluesHeight =
        float(std::max(columnClues, 1)) * grid.cellHeight * SNonogramGrid::kClueSlot + SNonogramGrid::kClueGap;
    fit.blockWidth = fit.rowCluesWidth + grid.GridWidth(width);
    fit.blockHeight = fit.columnCluesHeight + grid.GridHeight(height);
    if (fit.blockWidth <= 0.0f || fit.blockHeight <= 0.0f || areaWidth <= 0.0f || areaHeight <= 0.0f)
        return fit;
    fit.scale = std::min({kNonogramMaxScale, areaWidth / fit.blockWidth, areaHeight / fit.blockHeight});
    fit.scale = std::max(fit.scale, std::min(floor, kNonogramMaxScale));
    return fit;
}

float WidestRowClue(const std::vector<std::vector<SClueRun>>& rows, float extraPerClue) {
    float widest = 0.0f;
    for (const auto& row : rows) {
        float slots = 0.0f;
        for (const SClueRun& run : row)
            slots += ClueSlots(run.Length()) + extraPerClue;
        widest = std::max(widest, slots);
    }
    return widest;
}

int LongestColumnClue(const std::vector<std::vector<SClueRun>>& columns) {
    std::size_t longest = 0;
    for (const auto& column : columns)
        longest = std::max(longest, column.size());
    return int(longest);
}

SNonogramArea NonogramFieldArea(float sceneWidth, float sceneHeight, float reserveLeft) {
    const float reserve = std::clamp(reserveLeft, 0.0f, std::max(0.0f, NonogramAreaWidth(sceneWidth)));
    return {kNonogramMarginX + reserve, kNonogramMarginY, NonogramAreaWidth(sceneWidth) - reserve,
            NonogramAreaHeight(sceneHeight)};
}

SNonogramPlace NonogramPanRange(const SNonogramFit& fit, const SNonogramArea& area) {
    return {std::max(0.0f, fit.blockWidth * fit.scale - area.width),
            std::max(0.0f, fit.blockHeight * fit.scale - area.height)};
}

SNonogramPlace PlaceNonogramBlock(const SNonogramFit& fit, const SNonogramArea& area, SNonogramPlace pan) {
    const SNonogramPlace range = NonogramPanRange(fit, area);
    SNonogramPlace place{area.left + (area.width - fit.blockWidth * fit.scale) * 0.5f,
                         area.top + (area.height - fit.blockHeight * fit.scale) * 0.5f};
    if (range.x > 0.0f)
        place.x = area.left - std::clamp(pan.x, 0.0f, range.x);
    if (range.y > 0.0f)
        place.y = area.top - std::clamp(pan.y, 0.0f, range.y);
    return place;
}

SNonogramPlace PlaceNonogramPicture(const SNonogramGrid& grid, const SNonogramFit& fit, int width, int height,
                                    const SNonogramArea& area) {
    const float centreX = fit.rowCluesWidth + (grid.CellX(0) + grid.GridWidth(width)) * 0.5f;
    const float centreY = fit.columnCluesHeight + (grid.CellY(0) + grid.GridHeight(height)) * 0.5f;
    return {area.left + area.width * 0.5f - centreX * fit.scale, area.top + area.height * 0.5f - centreY * fit.scale};
}

#include "nonograms/scene/NonogramsNumbers.h"

#include "core/Utf.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/scene/NonogramSymbols.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;

namespace {

constexpr const char* kLabelTemplate = "xml/templates/nonogram_label_side.xml";
constexpr const char* kColumnCloserTemplate = "xml/templates/nonogram_label_closer_v.xml";
constexpr const char* kRowCloserTemplate = "xml/templates/nonogram_label_closer_h.xml";
constexpr const char* kWhite = "images/ui/white.png";
constexpr float kWhiteSize = 4.0f; // pixels of the white sprite, scaled to the band sizes
constexpr Color kBandColor = 0x40FFE7A8u;
constexpr Color kPanelColor = 0x70FFFFFFu;
// A flat chip: the number's contrast against it is what nonogram_check measures (ClueChipColor).
constexpr const char* kChip = "images/nonograms/game/tiles/clue_chip.png";
// The palette shape sits in the chip's lower right corner at this fraction of the chip.
constexpr float kSymbolSize = 0.42f;

CBaseWidget* MakeGroup(CBaseWidget* parent) {
    CBaseWidget* group = CreateWidgetOf<CBaseWidget>();
    group->SetChildOrdering(0); // insertion order: no sort per added label
    group->SetHotSpot(HS_UL);
    group->SetAnchor(HS_UL);
    parent->AddChild(group);
    return group;
}

CImageWidget* MakeBand(CBaseWidget* parent, Color color) {
    CImageWidget* band = CreateWidgetOf<CImageWidget>();
    band->SetTexture(kWhite);
    band->SetHotSpot(HS_UL);
    band->SetAnchor(HS_UL);
    band->SetColor(color);
    parent->AddChild(band);
    return band;
}

void PlaceBand(CBaseWidget* band, float x, float y, float width, float height) {
    band->SetPositionF(x, y, 0.0f);
    band->SetScaleF(width / kWhiteSize, height / kWhiteSize, 1.0f);
}

} // namespace

void CNonogramsNumbers::Build(const SNonogramLevel& level, const SNonogramGrid& grid, Vector gridOrigin,
                              bool symbols, std::function<void(int)> selectColor) {
    m_grid = grid;
    m_gridOrigin = gridOrigin;
    m_selectColor = std::move(selectColor);
    m_clues = ComputeClues(level.solution);
    SetHotSpot(HS_UL);
    SetAnchor(HS_UL);
    SetCatchTouch(true);

    // Soft panels behind the clues, then the hover bands, labels and strike marks: one texture each.
    m_bands = MakeGroup(this);
    const float gridWidth = grid.GridWidth(level.width);
    const float gridHeight = grid.GridHeight(level.height);
    PlaceBand(MakeBand(m_bands, kPanelColor), 0.0f, gridOrigin.y, gridOrigin.x - 2.0f, gridHeight);
    PlaceBand(MakeBand(m_bands, kPanelColor), gridOrigin.x, 0.0f, gridWidth, gridOrigin.y - 2.0f);
    m_columnBand = MakeBand(m_bands, kBandColor);
    m_rowBand = MakeBand(m_bands, kBandColor);
    m_columnBand->SetVisible(false);
    m_rowBand->SetVisible(false);
    m_chips = MakeGroup(this);
    m_chips->SetCatchTouch(true);
    m_labels = MakeGroup(this);
    m_closers = MakeGroup(this);
    m_symbols = symbols ? MakeGroup(this) : nullptr;

    const float slotWidth = grid.cellWidth * SNonogramGrid::kClueSlot;
    const float slotHeight = grid.cellHeight * SNonogramGrid::kClueSlot;
    const float gap = SNonogramGrid::kClueGap;
    m_columnEntries.assign(m_clues.columns.size(), {});
    m_rowEntries.assign(m_clues.rows.size(), {});
    m_entries.reserve(64);
    for (std::size_t x = 0; x < m_clues.columns.size(); ++x) {
        const float cx = gridOrigin.x + grid.CellX(int(x)) + grid.cellWidth * 0.5f;
        for (std::size_t k = 0; k < m_clues.columns[x].size(); ++k) {
            m_columnEntries[x].push_back(int(m_entries.size()));
            AddEntry(m_clues.columns[x][k], Vector(cx, gridOrigin.y - gap - slotHeight * (float(k) + 0.5f), 0.0f), true,
                     int(x), level);
        }
    }
    for (std::size_t y = 0; y < m_clues.rows.size(); ++y) {
        const float cy = gridOrigin.y + grid.CellY(int(y)) + grid.cellHeight * 0.5f;
        float used = 0.0f; // slots taken by the clues nearer the grid
        for (std::size_t k = 0; k < m_clues.rows[y].size(); ++k) {
            const float slots = ClueSlots(m_clues.rows[y][k].Length());
            m_rowEntries[y].push_back(int(m_entries.size()));
            AddEntry(m_clues.rows[y][k], Vector(gridOrigin.x - gap - slotWidth * (used + slots * 0.5f), cy, 0.0f),
                     false, int(y), level);
            used += slots;
        }
    }
}

void CNonogramsNumbers::AddEntry(const SClueRun& run, Vector position, bool column, int line,
                                 const SNonogramLevel& level) {
    SEntry entry;
    entry.run = &run;
    entry.column = column;
    entry.line = line;
    const Color color = level.ColorOf(run.color);
    auto* chip = CreateWidgetOf<CImageWidget>();
    chip->SetTexture(kChip);
    chip->SetAnchor(HS_UL);
    chip->SetPosition(position);
    const float chipSize = std::min(m_grid.cellWidth, m_grid.cellHeight) * SNonogramGrid::kClueSlot * 0.94f;
    const float chipScale = chipSize / std::max(chip->GetTextureSize().x, 1.0f);
    // Two-digit row clues sit on a wider chip; column clues stack and keep square ones.
    const float wide = column ? 1.0f : ClueSlots(run.Length());
    chip->SetScaleF(chipScale * (wide > 1.0f ? wide * 0.96f : 1.0f), chipScale, 1.0f);
    chip->SetColor(ClueChipColor(color));
    m_chips->AddChild(chip);
    entry.chip = chip;
    CTextWidget* label = CreateWidgetOf<CTextWidget>();
    label->LoadFromFile(kLabelTemplate);
    label->SetText(Utf8ToUtf16(std::to_string(run.Length())));
    label->SetHotSpot(HS_MID);
    label->SetAnchor(HS_UL);
    label->SetPosition(position);
    label->SetTag(run.color);
    label->SetColor(color);
    // The chip is what the player clicks: a text's box has no height, and the chip always
    // covers the digits (it grows for a number wider than itself).
    const float digitsWidth = label->GetSize().x * label->GetScale().x + chipSize * 0.2f;
    if (chip->GetTextureSize().x * chip->GetScale().x < digitsWidth)
        chip->SetScaleX(digitsWidth / std::max(chip->GetTextureSize().x, 1.0f));
    chip->SetTag(run.color);
    chip->SetName(column ? "clue_column" : "clue_row");
    chip->SetCatchTouch(true);
    chip->SetEventHandler([this, color = run.color](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
        if (type != ET_MOUSE_UP)
            return RC_PASS;
        if (m_selectColor)
            m_selectColor(color);
        return RC_HANDLED;
    });
    m_labels->AddChild(label);
    entry.label = label;

    if (m_symbols) {
        const auto index = std::find(level.palette.begin(), level.palette.end(), run.color);
        auto* symbol = CreateWidgetOf<CImageWidget>();
        symbol->SetTexture(NonogramSymbolTexture(int(index - level.palette.begin())));
        symbol->SetName("clue_symbol");
        symbol->SetAnchor(HS_UL);
        symbol->SetHotSpot(HS_MID);
        const float size = chipSize * kSymbolSize;
        symbol->SetScaleOne(size / std::max(symbol->GetTextureSize().x, 1.0f));
        const float halfWidth = chipSize * (wide > 1.0f ? wide * 0.96f : 1.0f) * 0.5f;
        symbol->SetPosition(position + Vector(halfWidth - size * 0.45f, chipSize * 0.5f - size * 0.45f, 0.0f));
        symbol->SetColor(color);
        m_symbols->AddChild(symbol);
        entry.symbol = symbol;
    }

    CBaseWidget* closer = CreateWidgetOf<CImageWidget>();
    closer->LoadFromFile(column ? kColumnCloserTemplate : kRowCloserTemplate);
    closer->SetAnchor(HS_UL);
    closer->SetPosition(position + Vector(0.0f, closer->GetPosition().y, 0.0f));
    closer->SetVisible(false);
    m_closers->AddChild(closer);
    entry.closer = closer;
    m_entries.push_back(entry);
}

void CNonogramsNumbers::Refresh(SEntry& entry, bool highlighted) {
    if (!entry.done) {
        entry.label->SetOpacity(255.0f);
        return;
    }
    if (entry.symbol)
        entry.symbol->SetOpacity(highlighted ? 190.0f : 120.0f);
    entry.closer->SetVisible(true);
    entry.closer->SetOpacity(highlighted ? 140.0f : 220.0f);
    entry.label->SetOpacity(highlighted ? 190.0f : 120.0f);
    entry.chip->SetOpacity(highlighted ? 70.0f : 0.0f);
}

void CNonogramsNumbers::UpdateLines(int x, int y, const CNonogramPlay& play) {
    auto resolved = [&play](int cx, int cy) { return play.IsResolved(cx, cy); };
    auto update = [&](const std::vector<std::vector<int>>& lines, int index, bool highlighted) {
        if (index < 0 || index >= int(lines.size()))
            return;
        for (int i : lines[std::size_t(index)]) {
            SEntry& entry = m_entries[std::size_t(i)];
            if (!entry.done && IsRunComplete(*entry.run, resolved)) {
                entry.done = true;
                Refresh(entry, highlighted);
            }
        }
    };
    update(m_columnEntries, x, x == m_highlighted.first);
    update(m_rowEntries, y, y == m_highlighted.second);
}

void CNonogramsNumbers::HighlightLines(int x, int y) {
    const CellPos cell{x, y};
    if (cell == m_highlighted)
        return;
    auto refresh = [&](const std::vector<std::vector<int>>& lines, int index, bool on) {
        if (index < 0 || index >= int(lines.size()))
            return;
        for (int i : lines[std::size_t(index)])
            Refresh(m_entries[std::size_t(i)], on);
    };
    refresh(m_columnEntries, m_highlighted.first, false);
    refresh(m_rowEntries, m_highlighted.second, false);
    m_highlighted = cell;
    refresh(m_columnEntries, cell.first, true);
    refresh(m_rowEntries, cell.second, true);

    const bool on = cell.first >= 0 && cell.second >= 0;
    m_columnBand->SetVisible(on);
    m_rowBand->SetVisible(on);
    if (!on)
        return;
    PlaceBand(m_columnBand, m_gridOrigin.x + m_grid.CellX(cell.first), 0.0f, m_grid.cellWidth, m_gridOrigin.y - 2.0f);
    PlaceBand(m_rowBand, 0.0f, m_gridOrigin.y + m_grid.CellY(cell.second), m_gridOrigin.x - 2.0f, m_grid.cellHeight);
}

int CNonogramsNumbers::CrossedOutCount() const {
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const SEntry& e) { return e.done; }));
}

CNonogramsNumbers::SClueView CNonogramsNumbers::Clue(int index) const {
    if (index < 0 || index >= int(m_entries.size()))
        return {};
    const SEntry& entry = m_entries[std::size_t(index)];
    return {entry.chip, entry.column, entry.line, entry.run->color, entry.done};
}

#include "nonograms/scene/NonogramsNumbers.h"

#include "core/Utf.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/scene/NonogramSymbols.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <cmath>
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
constexpr Color kLightStrike = 0xFFF2E6CCu; // the strike over a crossed-out clue on the dark chip
// Colour symbols are at least this big on screen.
constexpr float kMinSymbolPixels = 10.5f;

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

void CNonogramsNumbers::Build(const SNonogramLevel& level, const SNonogramGrid& grid, Vector gridOrigin, bool symbols,
                              std::function<void(int)> selectColor) {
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
    // The shapes are at least 10.5 pixels on screen however far the field is scaled down, and
    // never taller than a chip allows.
    const Matrix3 world = GetWorldMatrix();
    const float screenScale = std::hypot(world.m[0], world.m[1]);
    const float chipHeight = std::min(grid.cellWidth, grid.cellHeight) * SNonogramGrid::kClueSlot * 0.94f;
    m_symbolSize = std::clamp(kMinSymbolPixels / std::max(screenScale, 0.01f), chipHeight * 0.62f,
                              std::min(chipHeight * 0.8f, kNonogramSymbolSize));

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
            const float slots = ClueSlots(m_clues.rows[y][k].Length()) + (symbols ? SNonogramGrid::kSymbolSlot : 0.0f);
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
    CTextWidget* label = CreateWidgetOf<CTextWidget>();
    label->LoadFromFile(kLabelTemplate);
    label->SetText(Utf8ToUtf16(std::to_string(run.Length())));
    label->SetHotSpot(HS_MID);
    label->SetAnchor(HS_UL);
    label->SetTag(run.color);
    label->SetColor(color);

    // The chip holds the digits and, with colour symbols on, the shape beside them: a row clue's
    // slot is wider for it, a column clue has its column's width and condenses two digits.
    const float chipHeight = std::min(m_grid.cellWidth, m_grid.cellHeight) * SNonogramGrid::kClueSlot * 0.94f;
    const float pad = chipHeight * 0.1f, gap = m_symbols ? chipHeight * 0.08f : 0.0f;
    const float symbol = m_symbols ? m_symbolSize : 0.0f;
    const float slot = column ? m_grid.cellWidth - 2.0f
                              : m_grid.cellWidth * SNonogramGrid::kClueSlot *
                                        (ClueSlots(run.Length()) + (m_symbols ? SNonogramGrid::kSymbolSlot : 0.0f)) -
                                    2.0f;
    float digits = label->GetSize().x * label->GetScale().x;
    const float room = slot - 2.0f * pad - gap - symbol;
    if (digits > room && room > 0.0f) {
        label->SetScaleX(label->GetScale().x * room / digits);
        digits = room;
    }
    const float chipWidth = std::min(slot, std::max(m_symbols ? 0.0f : chipHeight, digits + 2.0f * pad + gap + symbol));
    const float left = position.x - chipWidth * 0.5f + pad;
    label->SetPosition(Vector(m_symbols ? left + digits * 0.5f : position.x, position.y, 0.0f));

    auto* chip = CreateWidgetOf<CImageWidget>();
    chip->SetTexture(kChip);
    chip->SetHotSpot(HS_MID);
    chip->SetAnchor(HS_UL);
    chip->SetPosition(position);
    const Vector texture = chip->GetTextureSize();
    chip->SetScaleF(chipWidth / std::max(texture.x, 1.0f), chipHeight / std::max(texture.y, 1.0f), 1.0f);
    chip->SetColor(ClueChipColor(color));
    // The chip is what the player clicks: a text's box has no height, and the chip covers the
    // digits and the shape.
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
    m_chips->AddChild(chip);
    entry.chip = chip;
    m_labels->AddChild(label);
    entry.label = label;
    entry.doneAlpha = DoneDigitAlpha(color, ClueChipColor(color));

    if (m_symbols) {
        const auto index = std::find(level.palette.begin(), level.palette.end(), run.color);
        auto* shape = CreateWidgetOf<CImageWidget>();
        shape->SetTexture(NonogramSymbolTexture(int(index - level.palette.begin())));
        shape->SetName("clue_symbol");
        shape->SetAnchor(HS_UL);
        shape->SetHotSpot(HS_MID);
        shape->SetScaleOne(symbol / std::max(shape->GetTextureSize().x, 1.0f));
        shape->SetPosition(Vector(left + digits + gap + symbol * 0.5f, position.y, 0.0f));
        m_symbols->AddChild(shape);
        entry.symbol = shape;
    }

    CBaseWidget* closer = CreateWidgetOf<CImageWidget>();
    closer->LoadFromFile(column ? kColumnCloserTemplate : kRowCloserTemplate);
    closer->SetAnchor(HS_UL);
    closer->SetPosition(label->GetPosition() + Vector(0.0f, closer->GetPosition().y, 0.0f));
    if (ClueChipColor(color) == kClueDarkChip) // the template's dark strike would vanish on it
        closer->SetColor(kLightStrike);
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
    // A finished clue stays on its chip and keeps 3:1: it steps back without becoming unreadable.
    const float faded = entry.doneAlpha * 255.0f;
    const float shown = highlighted ? std::min(255.0f, faded + (255.0f - faded) * 0.5f) : faded;
    if (entry.symbol)
        entry.symbol->SetOpacity(shown);
    entry.closer->SetVisible(true);
    entry.closer->SetOpacity(highlighted ? 140.0f : 220.0f);
    entry.label->SetOpacity(shown);
    entry.chip->SetOpacity(255.0f);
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
    return {entry.chip, entry.label, entry.symbol, entry.column, entry.line, entry.run->color, entry.done};
}

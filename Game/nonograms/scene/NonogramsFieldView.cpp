#include "nonograms/scene/NonogramsFieldView.h"

#include "core/Utf.h"
#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/scene/NonogramSymbols.h"
#include "nonograms/scene/NonogramsFieldQueue.h"
#include "nonograms/scene/NonogramsNumbers.h"
#include "resources/Config.h"
#include "shell/scenes/GameContext.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/ScaleActions.h"
#include "ui/actions/SoundAction.h"

#include <algorithm>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using ORX::vesper::particles::CEmmiterWidget;

namespace {

constexpr const char* kTiles = "images/nonograms/game/tiles/";
constexpr const char* kCountTemplate = "xml/templates/nonogram_label.xml";
constexpr const char* kFlightEffect = "xml/effects/nonograms_fly_emmiter.xml";
constexpr Color kUntintedBack = 0xFFFFFFFFu; // empty cells of a picture without a background colour
constexpr Color kMarkerTint = 0xFF9A8A60u;   // added over the hovered row and column
constexpr float kPopSeconds = 0.3f;
constexpr float kCellSymbol = 0.5f; // of the cell, so 10 pixels and more at the readable floor

// Groups of the container, drawn in this order; each draws from the one nonograms atlas.
enum Group { GROUP_BASE, GROUP_PICTURE, GROUP_MARKS, GROUP_CURSOR, GROUP_MARKER, GROUP_COUNT };

std::string TilePath(const char* name) { return std::string(kTiles) + name + ".png"; }

} // namespace

void CNonogramsFieldView::ReadGridSettings() {
    const CGameContext* game = RunningGame();
    if (!game || !game->config)
        return;
    const CConfig& config = *game->config;
    config.GetFloat("cell_width", m_grid.cellWidth);
    config.GetFloat("cell_height", m_grid.cellHeight);
    config.GetInt("field_offset_x", m_grid.offsetX);
    config.GetInt("field_offset_y", m_grid.offsetY);
    config.GetInt("one_section_count", m_grid.sectionCount);
    config.GetInt("one_section_offset_x", m_grid.sectionOffsetX);
    config.GetInt("one_section_offset_y", m_grid.sectionOffsetY);
    if (m_grid.cellWidth < 4.0f || m_grid.cellHeight < 4.0f) {
        m_grid.cellWidth = 38.0f;
        m_grid.cellHeight = 38.0f;
    }
}

CBaseWidget* CNonogramsFieldView::MakeGroup(int layer) {
    CBaseWidget* group = CreateWidgetOf<CBaseWidget>();
    group->SetChildOrdering(0); // cells go in insertion order, so adding one never sorts
    group->SetHotSpot(HS_UL);
    group->SetAnchor(HS_UL);
    group->SetLayer(layer);
    m_container->AddChild(group);
    return group;
}

CImageWidget* CNonogramsFieldView::MakeCellImage(CBaseWidget* group, const char* texture, int x, int y) {
    CImageWidget* image = CreateWidgetOf<CImageWidget>();
    image->SetTexture(TilePath(texture));
    image->SetHotSpot(HS_MID);
    image->SetAnchor(HS_UL);
    image->SetPositionF(m_gridOrigin.x + m_grid.CellX(x) + m_grid.cellWidth * 0.5f,
                        m_gridOrigin.y + m_grid.CellY(y) + m_grid.cellHeight * 0.5f, 0.0f);
    // The pictures fill the pitch but for a hair of gap (1.05 for the 36-pixel cells at 38).
    const Vector size = image->GetTextureSize();
    m_cellScale = size.x > 0.0f ? std::min(m_grid.cellWidth, m_grid.cellHeight) / size.x * 0.99f : 1.05f;
    image->SetScaleOne(m_cellScale);
    group->AddChild(image);
    return image;
}

void CNonogramsFieldView::Build(const SNonogramLevel& level, const CNonogramPlay& play, CBaseWidget* container,
                                Vector area, bool symbols, std::function<void(int)> selectColor) {
    m_container = container;
    m_width = level.width;
    m_height = level.height;

    const SNonogramClues clues = ComputeClues(level.solution);
    m_rowSlots = WidestRowClue(clues.rows, symbols ? SNonogramGrid::kSymbolSlot : 0.0f);
    m_columnClues = LongestColumnClue(clues.columns);
    m_pan = {};
    m_container->SetHotSpot(HS_UL);
    m_container->SetAnchor(HS_UL);
    LayOut(area);

    m_container->SetCatchTouch(true); // for the clue chips; the field itself reads the grid's clicks
    m_numbers = CreateWidgetOf<CNonogramsNumbers>();
    m_numbers->SetLayer(GROUP_COUNT + 1);
    m_container->AddChild(m_numbers);
    m_numbers->Build(level, m_grid, m_gridOrigin, symbols, std::move(selectColor));

    BuildCells(level, play, symbols);
}

void CNonogramsFieldView::LayOut(Vector area) {
    if (!m_container)
        return;
    // Pixels per design unit on this screen: the smaller axis of a stretched fit counts.
    float pixels = 1.0f;
    if (Ui())
        pixels = std::min(Ui()->Screen().scaleX, Ui()->Screen().scaleY);
    m_area = area;
    const SNonogramArea field = Area();
    m_fit = FitNonogramField(m_grid, m_width, m_height, m_rowSlots, m_columnClues, field.width, field.height,
                             NonogramReadableFloor(pixels));
    m_gridOrigin = Vector(m_fit.rowCluesWidth, m_fit.columnCluesHeight, 0.0f);
    m_container->SetSize(m_fit.blockWidth, m_fit.blockHeight);
    m_container->SetScaleOne(m_fit.scale);
    PanBy(0.0f, 0.0f);
}

void CNonogramsFieldView::ReserveLeft(float width) {
    m_reserveLeft = width;
    LayOut(m_area);
}

bool CNonogramsFieldView::Pans() const {
    const SNonogramPlace range = NonogramPanRange(m_fit, Area());
    return range.x > 0.0f || range.y > 0.0f;
}

bool CNonogramsFieldView::PanBy(float dx, float dy) {
    if (!m_container)
        return false;
    const SNonogramArea area = Area();
    const SNonogramPlace range = NonogramPanRange(m_fit, area);
    const SNonogramPlace pan{std::clamp(m_pan.x + dx, 0.0f, range.x), std::clamp(m_pan.y + dy, 0.0f, range.y)};
    const bool moved = pan.x != m_pan.x || pan.y != m_pan.y;
    m_pan = pan;
    const SNonogramPlace place = PlaceNonogramBlock(m_fit, area, m_pan);
    m_container->SetPositionF(place.x, place.y, 0.0f);
    return moved;
}

bool CNonogramsFieldView::KeepInView(CellPos cell) {
    if (!Contains(cell) || !m_container)
        return false;
    // The cell's box in the scene, against the field's area.
    const Vector at = m_container->GetPosition();
    const float left = at.x + (m_gridOrigin.x + m_grid.CellX(cell.first)) * m_fit.scale;
    const float top = at.y + (m_gridOrigin.y + m_grid.CellY(cell.second)) * m_fit.scale;
    const float right = left + m_grid.cellWidth * m_fit.scale;
    const float bottom = top + m_grid.cellHeight * m_fit.scale;
    const SNonogramArea area = Area();
    float dx = 0.0f, dy = 0.0f;
    if (left < area.left)
        dx = left - area.left;
    else if (right > area.left + area.width)
        dx = right - area.left - area.width;
    if (top < area.top)
        dy = top - area.top;
    else if (bottom > area.top + area.height)
        dy = bottom - area.top - area.height;
    return (dx != 0.0f || dy != 0.0f) && PanBy(dx, dy);
}

void CNonogramsFieldView::BuildCells(const SNonogramLevel& level, const CNonogramPlay& play, bool symbols) {
    m_groups.clear();
    for (int g = 0; g < GROUP_COUNT; ++g)
        m_groups.push_back(MakeGroup(g));
    m_countGroup = MakeGroup(GROUP_COUNT + 2);
    m_cells.assign(std::size_t(m_width) * std::size_t(m_height), {});
    // Unknown cells and empty marks in a look no paint of this picture passes for.
    std::vector<Color> paints;
    for (int id : level.palette)
        paints.push_back(level.ColorOf(id));
    SCellLook look;
    ChooseCellLook(paints, look);
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            SCellWidgets& cell = Cell({x, y});
            cell.base = MakeCellImage(m_groups[GROUP_BASE], "right", x, y);
            cell.base->SetColor(look.unknown);
            cell.picture = MakeCellImage(m_groups[GROUP_PICTURE], "right", x, y);
            const int color = play.Solution(x, y);
            const bool hasBack =
                std::size_t(x) < level.background.size() && std::size_t(y) < level.background[std::size_t(x)].size();
            const int back = hasBack ? level.background[std::size_t(x)][std::size_t(y)] : -1;
            cell.picture->SetColor(color != -1  ? level.ColorOf(color)
                                   : back != -1 ? level.ColorOf(back)
                                                : kUntintedBack);
            if (symbols && color != -1) {
                // The palette shape rides on the picture: it shows, pops and fades with it, untinted.
                const auto index = std::find(level.palette.begin(), level.palette.end(), color);
                auto* shape = CreateWidgetOf<CImageWidget>();
                shape->SetTexture(NonogramSymbolTexture(int(index - level.palette.begin())));
                shape->SetAnchor(HS_MID);
                shape->SetHotSpot(HS_MID);
                shape->SetScaleOne(cell.picture->GetTextureSize().x * kCellSymbol /
                                   std::max(shape->GetTextureSize().x, 1.0f));
                cell.picture->AddChild(shape);
            }
            cell.wrong = MakeCellImage(m_groups[GROUP_MARKS], "wrong", x, y);
            cell.empty = MakeCellImage(m_groups[GROUP_MARKS], "empty", x, y);
            cell.empty->SetColor(look.emptyMark);
            cell.cursor = MakeCellImage(m_groups[GROUP_CURSOR], "cursor", x, y);
            cell.marker = MakeCellImage(m_groups[GROUP_MARKER], "line_marker", x, y);
            cell.marker->SetBlend(ORX::vesper::ui::BLEND_ADD);
            for (CImageWidget* image : {cell.picture, cell.wrong, cell.empty, cell.cursor, cell.marker}) {
                image->SetVisible(false);
                image->SetOpacity(0.0f);
            }
        }
    // The numbers along a dragged line: one label per cell of the longest line, reused.
    const int longest = std::max(m_width, m_height);
    for (int i = 0; i < longest; ++i) {
        CTextWidget* label = CreateWidgetOf<CTextWidget>();
        label->LoadFromFile(kCountTemplate);
        label->SetHotSpot(HS_MID);
        label->SetAnchor(HS_UL);
        label->SetVisible(false);
        m_countGroup->AddChild(label);
        m_countLabels.push_back(label);
    }

    m_flight = CreateWidgetOf<CEmmiterWidget>();
    m_flight->LoadEffect(kFlightEffect);
    m_flight->SetLayer(GROUP_COUNT + 3);
    m_flight->SetAnchor(HS_UL); // emission points are in the container's box coordinates
    m_flight->SetHotSpot(HS_UL);
    m_container->AddChild(m_flight);
}

CBaseWidget* CNonogramsFieldView::CellWidget(int x, int y) const {
    return Contains({x, y}) ? m_cells[Index({x, y})].base : nullptr;
}

CBaseWidget* CNonogramsFieldView::CellSymbol(int x, int y) const {
    if (!Contains({x, y}))
        return nullptr;
    const auto& shapes = m_cells[Index({x, y})].picture->GetChildren();
    return shapes.empty() ? nullptr : shapes.front();
}

// ---- Cell states --------------------------------------------------------------

void CNonogramsFieldView::PopIn(CImageWidget* image, float delay, const char* sound) {
    CActionQueue* queue = NewFieldQueue(m_owner);
    if (delay > 0.0f)
        queue->AddAction(new CSleepAction(delay));
    queue->AddAction(new CCallbackAction([image] {
        image->SetVisible(true);
        image->SetScaleOne(0.0f);
    }));
    if (sound)
        queue->AddAction(new CPlaySoundAction(sound));
    queue->AddAction(new CScaleToAction(kPopSeconds, image, m_cellScale, m_cellScale, 1.0f, EASING_SINE_OUT, 0.0f));
    queue->AddAction(new CAlphaToAction(kPopSeconds, image, 255.0f));
}

void CNonogramsFieldView::ShowResolved(CellPos at, bool mistake, const CNonogramPlay& play, float delay) {
    SCellWidgets& cell = Cell(at);
    const ENonogramCell state = play.State(at.first, at.second);
    const bool emptyCell = play.Solution(at.first, at.second) == -1;
    const char* sound = mistake ? "error_nonograms" : "tile_select";
    if (emptyCell && state == ENonogramCell::Revealed)
        PopIn(cell.wrong, delay, sound);
    else if (emptyCell)
        PopIn(cell.empty, delay, sound);
    else
        PopIn(cell.picture, delay, sound);
    if (m_numbers)
        m_numbers->UpdateLines(at.first, at.second, play);
}

void CNonogramsFieldView::ShowFilled(const std::vector<CellPos>& cells, const CNonogramPlay& play, float delay) {
    for (CellPos at : cells) {
        CImageWidget* empty = Cell(at).empty;
        empty->SetVisible(true);
        CActionQueue* queue = NewFieldQueue(m_owner);
        if (delay > 0.0f)
            queue->AddAction(new CSleepAction(delay));
        queue->AddAction(new CAlphaToAction(0.2f, empty, 255.0f));
        if (m_numbers)
            m_numbers->UpdateLines(at.first, at.second, play);
    }
}

void CNonogramsFieldView::ShowCleared(const std::vector<CellPos>& cells, float delay) {
    for (CellPos at : cells) {
        SCellWidgets& cell = Cell(at);
        CActionQueue* queue = NewFieldQueue(m_owner);
        if (delay > 0.0f)
            queue->AddAction(new CSleepAction(delay));
        queue->AddAction(new CCallbackAction([wrong = cell.wrong, empty = cell.empty, scale = m_cellScale] {
            wrong->SetVisible(false);
            wrong->SetOpacity(0.0f);
            empty->SetScaleOne(scale);
            empty->SetVisible(true);
        }));
        queue->AddAction(new CAlphaToAction(0.2f, cell.empty, 255.0f));
    }
}

const char* CNonogramsFieldView::ShownMark(CellPos at) const {
    if (!Contains(at))
        return "";
    const SCellWidgets& cell = m_cells[Index(at)];
    if (cell.wrong->IsVisible())
        return "wrong";
    if (cell.empty->IsVisible())
        return "empty";
    return cell.picture->IsVisible() ? "picture" : "";
}

void CNonogramsFieldView::UpdateAllClues(const CNonogramPlay& play) {
    if (!m_numbers)
        return;
    for (int x = 0; x < m_width; ++x)
        m_numbers->UpdateLines(x, -1, play);
    for (int y = 0; y < m_height; ++y)
        m_numbers->UpdateLines(-1, y, play);
}

void CNonogramsFieldView::ShowAllNow(const CNonogramPlay& play) {
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            ShowCellNow({x, y}, play);
    UpdateAllClues(play);
}

void CNonogramsFieldView::ShowCellNow(CellPos at, const CNonogramPlay& play) {
    SCellWidgets& cell = Cell(at);
    const ENonogramCell state = play.State(at.first, at.second);
    const bool emptyCell = play.Solution(at.first, at.second) == -1;
    CImageWidget* shown = nullptr;
    if (state == ENonogramCell::Unknown)
        shown = nullptr;
    else if (play.ShowsWrongMark(at.first, at.second))
        shown = cell.wrong;
    else if (emptyCell)
        shown = cell.empty;
    else
        shown = cell.picture;
    for (CImageWidget* image : {cell.picture, cell.wrong, cell.empty}) {
        const bool on = image == shown;
        image->SetVisible(on);
        image->SetOpacity(on ? 255.0f : 0.0f);
        if (on)
            image->SetScaleOne(m_cellScale);
    }
}

// ---- Hover ----------------------------------------------------------------------

void CNonogramsFieldView::ShowHover(CellPos cell) {
    HideMarkers();
    if (!Contains(cell))
        return;
    auto mark = [this](CellPos at, CImageWidget* image, Color color) {
        image->SetVisible(true);
        image->SetColor((color & 0x00FFFFFFu) | 0xFF000000u);
        m_marked.push_back(at);
    };
    for (int x = 0; x < m_width; ++x)
        if (x != cell.first)
            mark({x, cell.second}, Cell({x, cell.second}).marker, kMarkerTint);
    for (int y = 0; y < m_height; ++y)
        if (y != cell.second)
            mark({cell.first, y}, Cell({cell.first, y}).marker, kMarkerTint);
    mark(cell, Cell(cell).cursor, 0xFFFFFFFFu);
    if (m_numbers)
        m_numbers->HighlightLines(cell.first, cell.second);
}

void CNonogramsFieldView::ShowLine(CellPos from, CellPos to) {
    const SNonogramLine line = CNonogramPlay::LineBetween(from, to);
    const int count = int(line.cells.size());
    for (int i = 0; i < count && i < int(m_countLabels.size()); ++i) {
        const CellPos at = line.cells[std::size_t(i)];
        SCellWidgets& cell = Cell(at);
        cell.cursor->SetVisible(true);
        cell.cursor->SetColor(0xFFFFFFFFu);
        CTextWidget* label = m_countLabels[std::size_t(i)];
        label->SetText(Utf8ToUtf16(std::to_string(line.reversed ? count - i : i + 1)));
        label->SetPosition(cell.cursor->GetPosition());
        label->SetVisible(true);
        m_marked.push_back(at);
    }
}

void CNonogramsFieldView::HideMarkers() {
    for (CellPos at : m_marked) {
        SCellWidgets& cell = Cell(at);
        cell.marker->SetVisible(false);
        cell.cursor->SetVisible(false);
    }
    m_marked.clear();
    for (CTextWidget* label : m_countLabels)
        label->SetVisible(false);
    if (m_numbers)
        m_numbers->ResetHighlight();
}

void CNonogramsFieldView::ShowTutorialCells(const std::vector<CellPos>& cells) {
    for (CImageWidget* mark : m_tutorialMarks)
        if (mark)
            mark->SetVisible(false);
    if (m_groups.empty())
        return;
    m_tutorialMarks.resize(m_cells.size(), nullptr);
    for (CellPos at : cells) {
        if (!Contains(at))
            continue;
        CImageWidget*& mark = m_tutorialMarks[Index(at)];
        if (!mark)
            mark = MakeCellImage(m_groups[GROUP_CURSOR], "tutorial_cell", at.first, at.second);
        mark->SetVisible(true);
    }
}

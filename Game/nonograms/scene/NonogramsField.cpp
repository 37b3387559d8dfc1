#include "nonograms/scene/NonogramsField.h"

#include "resources/Config.h"
#include "resources/Config.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/GameContext.h"
#include "core/Utf.h"
#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/scene/NonogramSymbols.h"
#include "nonograms/scene/NonogramsNumbers.h"
#include "rules/RuleRandom.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/TrophyIds.h"
#include "ui/ButtonWidget.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/ScaleActions.h"
#include "ui/actions/SoundAction.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using ORX::vesper::particles::CEmmiterWidget;

namespace {

constexpr const char* kTiles = "images/nonograms/game/tiles/";
constexpr const char* kCountTemplate = "xml/templates/nonogram_label.xml";
constexpr const char* kFlightEffect = "xml/effects/nonograms_fly_emmiter.xml";
constexpr const char* kHeartFull = "images/ui/heart_full.png";
constexpr const char* kHeartEmpty = "images/ui/heart_empty.png";
constexpr Color kUnknownTint = 0xFFF7F1E3u;  // paper white, so a white picture still reads as painted
constexpr Color kUntintedBack = 0xFFFFFFFFu; // empty cells of a picture without a background colour
constexpr Color kMarkerTint = 0xFF9A8A60u;   // added over the hovered row and column
constexpr float kPopSeconds = 0.3f;
constexpr float kLineStepSeconds = 0.03f;
constexpr float kWinWindowPause = 0.4f; // the finished picture stays alone this long before the win window

// Groups of the container, drawn in this order; each draws from the one nonograms atlas.
enum Group { GROUP_BASE, GROUP_PICTURE, GROUP_MARKS, GROUP_CURSOR, GROUP_MARKER, GROUP_COUNT };

std::string TilePath(const char* name) { return std::string(kTiles) + name + ".png"; }

void ReadGrid(SNonogramGrid& grid) {
    const CGameContext* game = RunningGame();
    if (!game || !game->config)
        return;
    const CConfig& config = *game->config;
    // A missing key keeps the built-in value.
    config.GetFloat("cell_width", grid.cellWidth);
    config.GetFloat("cell_height", grid.cellHeight);
    config.GetInt("field_offset_x", grid.offsetX);
    config.GetInt("field_offset_y", grid.offsetY);
    config.GetInt("one_section_count", grid.sectionCount);
    config.GetInt("one_section_offset_x", grid.sectionOffsetX);
    config.GetInt("one_section_offset_y", grid.sectionOffsetY);
    if (grid.cellWidth < 4.0f || grid.cellHeight < 4.0f) {
        grid.cellWidth = 38.0f;
        grid.cellHeight = 38.0f;
    }
}

int LevelsInPack() { return RunningGame() ? RunningGame()->settings.levelsInPack : kDefaultLevelsInPack; }

CActionQueue* NewQueue(CBaseWidget* owner) {
    CActionQueue* queue = CActionQueue::Create();
    owner->AddChild(queue);
    return queue;
}

} // namespace

void CNonogramsField::OnCreate() {
    SetCatchTouch(true);
    SetHotSpot(HS_UL);
    SetAnchor(HS_UL);
    ReadGrid(m_grid);
}

CBaseWidget* CNonogramsField::MakeGroup(CBaseWidget* container, int layer) {
    CBaseWidget* group = CreateWidgetOf<CBaseWidget>();
    group->SetChildOrdering(0); // cells go in insertion order, so adding one never sorts
    group->SetHotSpot(HS_UL);
    group->SetAnchor(HS_UL);
    group->SetLayer(layer);
    container->AddChild(group);
    return group;
}

CImageWidget* CNonogramsField::MakeCellImage(CBaseWidget* group, const char* texture, int x, int y) {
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

void CNonogramsField::LoadLevel(const SNonogramLevel& level, CBaseWidget* screen, Vector area) {
    m_level = level;
    m_play = std::make_unique<CNonogramPlay>(level);
    m_container = screen ? screen->GetChildByTag(TAG_CONTAINER, true) : nullptr;
    if (!m_container) {
        m_container = CreateWidgetOf<CBaseWidget>();
        AddChild(m_container);
    }

    // Size the block of clues and grid, then scale it into the area left of the panel.
    const SNonogramClues clues = ComputeClues(level.solution);
    m_fit = FitNonogramField(m_grid, level.width, level.height, WidestRowClue(clues.rows),
                             LongestColumnClue(clues.columns), NonogramAreaWidth(area.x), NonogramAreaHeight(area.y));
    m_gridOrigin = Vector(m_fit.rowCluesWidth, m_fit.columnCluesHeight, 0.0f);
    m_container->SetHotSpot(HS_UL);
    m_container->SetAnchor(HS_UL);
    m_container->SetSize(m_fit.blockWidth, m_fit.blockHeight);
    m_container->SetScaleOne(m_fit.scale);
    const float areaWidth = NonogramAreaWidth(area.x);
    const float areaHeight = NonogramAreaHeight(area.y);
    m_container->SetPositionF(kNonogramMarginX + (areaWidth - m_fit.blockWidth * m_fit.scale) * 0.5f,
                              kNonogramMarginY + (areaHeight - m_fit.blockHeight * m_fit.scale) * 0.5f, 0.0f);

    m_numbers = CreateWidgetOf<CNonogramsNumbers>();
    m_numbers->SetLayer(GROUP_COUNT + 1);
    m_container->AddChild(m_numbers);
    CProfileStore* store = GetProfileStore();
    m_symbols = store && store->GetCurrent().IsColorSymbols();
    m_numbers->Build(level, m_grid, m_gridOrigin, m_symbols, [this](int colorId) { SelectColour(colorId, true); });

    BuildCells(m_container);
    BindPanel(screen);

    m_flight = CreateWidgetOf<CEmmiterWidget>();
    m_flight->LoadEffect(kFlightEffect);
    m_flight->SetLayer(GROUP_COUNT + 3);
    m_flight->SetAnchor(HS_UL); // emission points are in the container's box coordinates
    m_flight->SetHotSpot(HS_UL);
    m_container->AddChild(m_flight);

    // Lines without any colour are known from the start.
    ShowFilled(m_play->FillLines(), 0.0f);
    for (int x = 0; x < level.width; ++x)
        m_numbers->UpdateLines(x, -1, *m_play);
    for (int y = 0; y < level.height; ++y)
        m_numbers->UpdateLines(-1, y, *m_play);
}

void CNonogramsField::BuildCells(CBaseWidget* container) {
    m_groups.clear();
    for (int g = 0; g < GROUP_COUNT; ++g)
        m_groups.push_back(MakeGroup(container, g));
    m_countGroup = MakeGroup(container, GROUP_COUNT + 2);
    m_cells.assign(std::size_t(m_level.width) * std::size_t(m_level.height), {});
    for (int x = 0; x < m_level.width; ++x)
        for (int y = 0; y < m_level.height; ++y) {
            SCellWidgets& cell = Cell({x, y});
            cell.base = MakeCellImage(m_groups[GROUP_BASE], "right", x, y);
            cell.base->SetColor(kUnknownTint);
            cell.picture = MakeCellImage(m_groups[GROUP_PICTURE], "right", x, y);
            const int color = m_play->Solution(x, y);
            const bool hasBack = std::size_t(x) < m_level.background.size() &&
                                 std::size_t(y) < m_level.background[std::size_t(x)].size();
            const int back = hasBack ? m_level.background[std::size_t(x)][std::size_t(y)] : -1;
            cell.picture->SetColor(color != -1  ? m_level.ColorOf(color)
                                   : back != -1 ? m_level.ColorOf(back)
                                                : kUntintedBack);
            cell.wrong = MakeCellImage(m_groups[GROUP_MARKS], "wrong", x, y);
            cell.empty = MakeCellImage(m_groups[GROUP_MARKS], "empty", x, y);
            cell.cursor = MakeCellImage(m_groups[GROUP_CURSOR], "cursor", x, y);
            cell.marker = MakeCellImage(m_groups[GROUP_MARKER], "line_marker", x, y);
            cell.marker->SetBlend(ORX::vesper::ui::BLEND_ADD);
            for (CImageWidget* image : {cell.picture, cell.wrong, cell.empty, cell.cursor, cell.marker}) {
                image->SetVisible(false);
                image->SetOpacity(0.0f);
            }
        }
    // The numbers along a dragged line: one label per cell of the longest line, reused.
    const int longest = std::max(m_level.width, m_level.height);
    for (int i = 0; i < longest; ++i) {
        CTextWidget* label = CreateWidgetOf<CTextWidget>();
        label->LoadFromFile(kCountTemplate);
        label->SetHotSpot(HS_MID);
        label->SetAnchor(HS_UL);
        label->SetVisible(false);
        m_countGroup->AddChild(label);
        m_countLabels.push_back(label);
    }
}

void CNonogramsField::BindPanel(CBaseWidget* screen) {
    if (!screen)
        return;
    // Level name and number.
    if (auto* name = dynamic_cast<CTextWidget*>(screen->GetChildByTag(TAG_LEVEL_NAME, true)))
        name->SetText(WidgetLocalizedText(NonogramLevelNameKey({m_level.pack, m_level.level})));
    if (auto* number = dynamic_cast<CTextWidget*>(screen->GetChildByTag(TAG_LEVEL_NUMBER, true))) {
        std::u16string text = number->GetText();
        const std::u16string pack = Utf8ToUtf16(std::to_string(m_level.pack));
        const std::u16string global =
            Utf8ToUtf16(std::to_string(GlobalLevel(m_level.pack, m_level.level, LevelsInPack())));
        if (auto at = text.find(u"%s"); at != std::u16string::npos)
            text.replace(at, 2, pack);
        if (auto at = text.find(u"%v"); at != std::u16string::npos)
            text.replace(at, 2, global);
        number->SetText(text);
    }
    // Long texts (some languages, some titles) shrink to the panel's width.
    for (int tag : {TAG_LEVEL_NAME, TAG_LEVEL_NUMBER, TAG_TOOLS_TEXT})
        if (CBaseWidget* text = screen->GetChildByTag(tag, true)) {
            const float room = text->GetParent() ? text->GetParent()->GetSize().x - 60.0f : 206.0f;
            const float width = text->GetSize().x;
            text->SetScaleOne(width > room && width > 0.0f ? room / width : 1.0f);
        }

    // Colour buttons: one per palette entry, tinted with it, in rows that push the rest of the
    // panel down.
    const SNonogramPaletteLayout palette = LayOutNonogramPalette(int(m_level.palette.size()));
    m_colorButtons.clear();
    for (int i = 0; i < kNonogramMaxColors; ++i) {
        CBaseWidget* button = screen->GetChildByTag(TAG_FIRST_COLOR + i, true);
        if (!button)
            continue;
        m_colorButtons.push_back(button);
        if (i >= int(palette.slots.size())) {
            button->SetVisible(false);
            button->SetCatchTouch(false);
            continue;
        }
        if (i == 0 && !m_paletteOriginKnown) {
            m_paletteOrigin = button->GetPosition();
            m_paletteOriginKnown = true;
        }
        const SNonogramPaletteLayout::SSlot& slot = palette.slots[std::size_t(i)];
        button->SetPositionF(m_paletteOrigin.x + slot.x, m_paletteOrigin.y + slot.y, m_paletteOrigin.z);
        button->SetVisible(true);
        const Color color = m_level.ColorOf(m_level.palette[std::size_t(i)]);
        button->SetCascadeColorChange(true);
        button->SetColor(color);
        button->SetCatchTouch(true);
        if (m_symbols && button->GetParent()) {
            // A sibling above the button, so the button's tint does not reach it.
            auto* symbol = CreateWidgetOf<CImageWidget>();
            symbol->SetTexture(NonogramSymbolTexture(i));
            symbol->SetName("palette_symbol_" + std::to_string(i + 1));
            symbol->SetAnchor(button->GetAnchor());
            symbol->SetPosition(button->GetPosition());
            symbol->SetScaleOne(0.8f);
            symbol->SetColor(ClueChipColor(color));
            symbol->SetLayer(button->GetLayer() + 1);
            button->GetParent()->AddChild(symbol);
        }
        button->SetEventHandler([this, i](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
            if (type != ET_MOUSE_UP)
                return RC_PASS;
            SelectColour(i, false);
            return RC_HANDLED;
        });
    }
    m_selection = screen->GetChildByTag(TAG_SELECTION, true);
    ShowSelection(false);
    for (int tag : {TAG_TOOLS_TEXT, TAG_HINT_DIVIDER, TAG_HINT_LABEL, TAG_HINT_FRAME, TAG_HINT_BUTTON})
        if (CBaseWidget* below = screen->GetChildByTag(tag, true)) {
            const float y = m_belowPalette.emplace(below, below->GetPosition().y).first->second;
            below->SetPositionY(y + palette.extraHeight);
        }

    m_hearts.clear();
    for (int i = 0; i < kHearts; ++i)
        if (auto* heart = dynamic_cast<CImageWidget*>(screen->GetChildByTag(TAG_FIRST_HEART + i, true)))
            m_hearts.push_back(heart);
    if (m_hearts.size() > 1 && m_play) {
        const float first = m_hearts.front()->GetPosition().x;
        const float step = (m_hearts.back()->GetPosition().x - first) / float(m_hearts.size() - 1);
        const int shown = std::clamp(m_play->StartLives(), 1, int(m_hearts.size()));
        const float centre = first + step * float(m_hearts.size() - 1) * 0.5f;
        for (int i = 0; i < int(m_hearts.size()); ++i)
            m_hearts[std::size_t(i)]->SetPositionX(centre + step * (float(i) - float(shown - 1) * 0.5f));
    }
    ShowLives(false);

    m_hintButton = screen->GetChildByTag(TAG_HINT_BUTTON, true);
    m_hintFrame = screen->GetChildByTag(TAG_HINT_FRAME, true);
    m_hintMeter = dynamic_cast<CImageWidget*>(screen->GetChildByTag(TAG_HINT_METER, true));
    if (auto* hint = dynamic_cast<CButtonWidget*>(m_hintButton))
        hint->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                UseHint();
        });
    ShowHint();
}

CBaseWidget* CNonogramsField::CellWidget(int x, int y) const {
    if (!m_play || !m_play->Contains(x, y))
        return nullptr;
    return m_cells[std::size_t(x) * std::size_t(m_level.height) + std::size_t(y)].base;
}

CBaseWidget* CNonogramsField::ColorButton(int index) const {
    return index >= 0 && index < int(m_colorButtons.size()) ? m_colorButtons[std::size_t(index)] : nullptr;
}

// ---- Panel ------------------------------------------------------------------

bool CNonogramsField::SelectColour(int value, bool byColourId) {
    if (!m_play || m_finished)
        return false;
    if (!(byColourId ? m_play->SelectColor(value) : m_play->SelectIndex(value)))
        return false;
    PlayUiSound("tile_fly");
    ShowSelection(true);
    ReportChange();
    return true;
}

void CNonogramsField::ShowSelection(bool animate) {
    const int selected = m_play ? m_play->Selected() : 0;
    for (int i = 0; i < int(m_colorButtons.size()); ++i) {
        CBaseWidget* button = m_colorButtons[std::size_t(i)];
        const float scale = i == selected ? 1.15f : 0.9f;
        if (animate) {
            CActionQueue* queue = NewQueue(this);
            queue->AddAction(new CScaleToAction(0.2f, button, scale, scale, 1.0f, EASING_SINE_OUT));
        } else {
            button->SetScaleOne(scale);
        }
    }
    if (!m_selection || selected >= int(m_colorButtons.size()))
        return;
    const Vector target = m_colorButtons[std::size_t(selected)]->GetPosition();
    if (animate) {
        CActionQueue* queue = NewQueue(this);
        queue->AddAction(new CMoveToAction(0.25f, m_selection, target, EASING_SINE_OUT));
    } else {
        m_selection->SetPosition(target);
    }
}

void CNonogramsField::ShowLives(bool pulseLast) {
    const int lives = m_play ? std::min(m_play->StartLives(), int(m_hearts.size())) : 0;
    const int mistakes = m_play ? m_play->Mistakes() : 0;
    for (int i = 0; i < int(m_hearts.size()); ++i) {
        CImageWidget* heart = m_hearts[std::size_t(i)];
        heart->SetVisible(i < lives);
        const bool broken = i < mistakes;
        heart->SetTexture(broken ? kHeartEmpty : kHeartFull);
        if (pulseLast && i == mistakes - 1) {
            CActionQueue* queue = NewQueue(this);
            queue->AddAction(new CScaleByAction(0.25f, heart, 0.3f, 0.3f, 0.0f));
            queue->AddAction(new CScaleByAction(0.25f, heart, -0.3f, -0.3f, 0.0f));
        }
    }
}

void CNonogramsField::ShowHint() {
    const bool ready = m_play && m_play->IsHintReady() && !m_finished && m_hintEnabled;
    const int charge = m_play ? m_play->HintCharge() : 0;
    if (m_hintButton) {
        m_hintButton->SetVisible(ready);
        m_hintButton->SetCatchTouch(ready);
    }
    if (m_hintFrame)
        m_hintFrame->SetVisible(!ready && !m_finished);
    if (m_hintMeter) {
        m_hintMeter->SetVisible(!ready && !m_finished && charge > 0);
        m_hintMeter->Crop(float(charge) / float(CNonogramPlay::kHintChargeNeeded), 1.0f, false);
    }
}

// ---- Input ------------------------------------------------------------------

CellPos CNonogramsField::CellAt(const Vector& point) const {
    if (!m_container || !m_play)
        return {-1, -1};
    const Vector local = m_container->WorldToLocal(point);
    const int x = m_grid.ColumnAt(local.x - m_gridOrigin.x, m_play->Width());
    const int y = m_grid.RowAt(local.y - m_gridOrigin.y, m_play->Height());
    if (x < 0 || y < 0)
        return {-1, -1};
    return {x, y};
}

ReturnCodes CNonogramsField::MouseMove(const Vector& point) {
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    FollowMouse(point);
    return result;
}

void CNonogramsField::FollowMouse(const Vector& point) {
    if (!IsCatchTouch() || m_finished || !m_play || m_play->IsOver())
        return;
    const CellPos cell = CellAt(point);
    if (cell == m_hovered)
        return;
    if (cell.first < 0) {
        HideMarkers();
        m_hovered = {-1, -1};
        return;
    }
    ShowHover(cell);
}

ReturnCodes CNonogramsField::MouseDown(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseDown(point, button);
    if (StopsWalk(result) || !IsCatchTouch() || m_finished || !m_play || m_play->IsOver())
        return result;
    const CellPos cell = CellAt(point);
    if (cell.first < 0)
        return result;
    m_hovered = cell;
    m_dragging = true;
    m_dragStart = cell;
    ShowHover(cell);
    return RC_HANDLED;
}

ReturnCodes CNonogramsField::MouseUp(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    if (StopsWalk(result) || !IsCatchTouch())
        return result;
    if (m_finished) {
        // After the win animation a click opens the win window; the window's modality would
        // freeze a wave still running, so earlier clicks wait for the animation's own opening.
        if (m_winAnimationDone)
            OpenWinWindow();
        return RC_HANDLED;
    }
    if (!m_play || m_play->IsOver())
        return result;
    const CellPos cell = CellAt(point);
    const bool wasDragging = m_dragging;
    const CellPos start = m_dragStart;
    m_dragging = false;
    m_dragStart = {-1, -1};
    const int tool = button == NONOGRAM_TOOL_MARK ? NONOGRAM_TOOL_MARK : NONOGRAM_TOOL_PAINT;
    ReturnCodes handled = result;
    if (cell.first >= 0) {
        if (wasDragging && start.first >= 0 && start != cell) {
            CommitLine(start, cell, tool);
        } else {
            OpenCell(cell, tool, 0.0f);
            CheckLose();
        }
        handled = RC_HANDLED;
    }
    HideMarkers();
    if (cell.first >= 0 && !m_finished)
        ShowHover(cell);
    return handled;
}

void CNonogramsField::ShowHover(CellPos cell) {
    HideMarkers();
    m_hovered = cell;
    auto mark = [this](CellPos at, CImageWidget* image, Color color) {
        image->SetVisible(true);
        image->SetColor((color & 0x00FFFFFFu) | 0xFF000000u);
        m_marked.push_back(at);
    };
    for (int x = 0; x < m_level.width; ++x)
        if (x != cell.first)
            mark({x, cell.second}, Cell({x, cell.second}).marker, kMarkerTint);
    for (int y = 0; y < m_level.height; ++y)
        if (y != cell.second)
            mark({cell.first, y}, Cell({cell.first, y}).marker, kMarkerTint);
    mark(cell, Cell(cell).cursor, 0xFFFFFFFFu);
    if (m_dragging && m_dragStart.first >= 0 && m_dragStart != cell)
        ShowLine(m_dragStart, cell);
    if (m_numbers)
        m_numbers->HighlightLines(cell.first, cell.second);
}

void CNonogramsField::ShowLine(CellPos from, CellPos to) {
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

void CNonogramsField::HideMarkers() {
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

// ---- Moves ------------------------------------------------------------------

void CNonogramsField::OpenCell(CellPos cell, int tool, float delay) {
    if (m_tutorialGate && !m_tutorialGate(cell, tool))
        return;
    const SNonogramMove move = m_play->Open(cell.first, cell.second, tool);
    if (!move.applied)
        return;
    RecordProgress();
    ShowMove(cell, move, false, delay);
    ReportChange();
    if (m_tutorialAccepted) {
        std::function<void()> accepted = m_tutorialAccepted; // may replace itself
        accepted();
    }
}

void CNonogramsField::SetTutorial(std::function<bool(CellPos, int)> gate, std::function<void()> accepted) {
    m_tutorialGate = std::move(gate);
    m_tutorialAccepted = std::move(accepted);
    if (!m_tutorialGate)
        ShowTutorialCells({});
}

void CNonogramsField::ShowTutorialCells(const std::vector<CellPos>& cells) {
    for (CImageWidget* mark : m_tutorialMarks)
        if (mark)
            mark->SetVisible(false);
    if (!m_play || m_groups.empty())
        return;
    m_tutorialMarks.resize(m_cells.size(), nullptr);
    for (CellPos at : cells) {
        if (!m_play->Contains(at.first, at.second))
            continue;
        CImageWidget*& mark =
            m_tutorialMarks[std::size_t(at.first) * std::size_t(m_level.height) + std::size_t(at.second)];
        if (!mark)
            mark = MakeCellImage(m_groups[GROUP_CURSOR], "tutorial_cell", at.first, at.second);
        mark->SetVisible(true);
    }
}

void CNonogramsField::SetHintEnabled(bool enabled) {
    m_hintEnabled = enabled;
    ShowHint();
}

void CNonogramsField::CommitLine(CellPos from, CellPos to, int tool) {
    const SNonogramLine line = CNonogramPlay::LineBetween(from, to);
    const int count = int(line.cells.size());
    // The drag start opens first, whichever way the line runs.
    for (int i = 0; i < count; ++i) {
        const int index = line.reversed ? count - 1 - i : i;
        OpenCell(line.cells[std::size_t(index)], tool, float(i) * kLineStepSeconds);
    }
    CActionQueue* queue = NewQueue(this);
    queue->AddAction(new CSleepAction(float(count) * kLineStepSeconds + 0.25f));
    queue->AddAction(new CCallbackAction([this] { CheckLose(); }));
}

void CNonogramsField::PopIn(CImageWidget* image, float delay, const char* sound) {
    CActionQueue* queue = NewQueue(this);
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

void CNonogramsField::ShowMove(CellPos at, const SNonogramMove& move, bool automatic, float delay) {
    SCellWidgets& cell = Cell(at);
    const ENonogramCell state = m_play->State(at.first, at.second);
    const bool emptyCell = m_play->Solution(at.first, at.second) == -1;
    const char* sound = move.mistake ? "error_nonograms" : "tile_select";
    if (emptyCell && state == ENonogramCell::Revealed)
        PopIn(cell.wrong, delay, sound);
    else if (emptyCell)
        PopIn(cell.empty, delay, sound);
    else
        PopIn(cell.picture, delay, sound);

    if (m_numbers)
        m_numbers->UpdateLines(at.first, at.second, *m_play);
    if (move.mistake)
        ShowLives(true);
    if (move.hintReady)
        PlayUiSound("shuffle_ready");
    if (!automatic)
        ShowHint();
    ShowFilled(move.filled, delay);
    if (move.won)
        CheckWin();
}

void CNonogramsField::ShowFilled(const std::vector<CellPos>& cells, float delay) {
    for (CellPos at : cells) {
        CImageWidget* empty = Cell(at).empty;
        empty->SetVisible(true);
        CActionQueue* queue = NewQueue(this);
        if (delay > 0.0f)
            queue->AddAction(new CSleepAction(delay));
        queue->AddAction(new CAlphaToAction(0.2f, empty, 255.0f));
        if (m_numbers)
            m_numbers->UpdateLines(at.first, at.second, *m_play);
    }
}

void CNonogramsField::CheckLose() {
    // A won level reports no loss, whatever its last move cost.
    if (!m_play || m_finished || !m_play->IsLost() || m_lostReported)
        return;
    m_lostReported = true;
    SetCatchTouch(false);
    HideMarkers();
    RecordResult();
    if (m_callbacks.lost)
        m_callbacks.lost();
}

void CNonogramsField::UseHint() {
    if (!m_play || m_finished || !m_hintEnabled || !m_play->IsHintReady())
        return;
    const std::optional<CellPos> cell = m_play->TakeHint(RuleRandom().Next());
    RecordProgress();
    ShowHint();
    ReportChange();
    if (!cell)
        return;
    PlayUiSound("hint_use");
    SCellWidgets& target = Cell(*cell);
    // The spark starts at the hint button, in the container's space.
    Vector from = target.base->GetPosition();
    if (m_hintButton && m_container) {
        const Matrix3 world = m_hintButton->GetWorldMatrix();
        const Vector size = m_hintButton->GetSize();
        Vector centre;
        world.Apply(size.x * 0.5f, size.y * 0.5f, centre.x, centre.y);
        from = m_container->WorldToLocal(centre);
    }
    const Vector to = target.base->GetPosition();
    auto spread = [] {
        const float r = 100.0f + float(std::rand() % 151);
        return std::rand() % 2 ? r : -r;
    };
    const Vector control(to.x + spread(), to.y + spread(), 0.0f);
    m_flight->EmissionPoint() = from;
    m_flight->Play(0.0f);
    CActionQueue* queue = NewQueue(this);
    queue->AddAction(new CMoveToBezierParticleAction(0.5f, m_flight, to, control, EASING_SINE_IN));
    queue->AddAction(new CCallbackAction([this, at = *cell] {
        m_flight->Stop();
        const SNonogramMove move = m_play->Reveal(at.first, at.second);
        if (move.applied)
            ShowMove(at, move, true, 0.0f);
        ReportChange();
    }));
}

void CNonogramsField::OpenAll() {
    if (!m_play)
        return;
    for (int x = 0; x < m_level.width; ++x)
        for (int y = 0; y < m_level.height; ++y)
            if (m_play->Solution(x, y) != -1 && !m_play->IsResolved(x, y)) {
                const SNonogramMove move = m_play->Reveal(x, y);
                if (move.applied)
                    ShowMove({x, y}, move, true, 0.0f);
            }
}

// ---- Win ----------------------------------------------------------------------

void CNonogramsField::CheckWin() {
    if (m_finished || !m_play || !m_play->IsWon())
        return;
    m_finished = true;
    m_dragging = false;
    HideMarkers();
    ShowHint();
    RecordResult();
    if (m_callbacks.won)
        m_callbacks.won(m_play->Stars());

    // The clues step back, empty cells turn into the picture's background, then a wave runs
    // over the columns.
    CActionQueue* fade = NewQueue(this);
    if (m_numbers)
        fade->AddAction(new CAlphaToAction(0.35f, m_numbers, 0.0f, EASING_SINE_IN, 0.0f));
    for (int x = 0; x < m_level.width; ++x)
        for (int y = 0; y < m_level.height; ++y) {
            SCellWidgets& cell = Cell({x, y});
            if (m_play->Solution(x, y) != -1)
                continue;
            cell.picture->SetVisible(true);
            cell.picture->SetScaleOne(m_cellScale);
            fade->AddAction(new CAlphaToAction(0.35f, cell.picture, 255.0f, EASING_SINE_IN, 0.0f));
            if (cell.empty->IsVisible())
                fade->AddAction(new CAlphaToAction(0.35f, cell.empty, 0.0f, EASING_LINEAR, 0.0f));
            if (cell.wrong->IsVisible())
                fade->AddAction(new CAlphaToAction(0.35f, cell.wrong, 0.0f, EASING_LINEAR, 0.0f));
        }
    fade->AddAction(new CSleepAction(0.45f));
    CActionQueue* back = NewQueue(this);
    back->AddAction(new CSleepAction(0.8f + 0.45f));
    for (int x = 0; x < m_level.width; ++x) {
        const float half = float(m_level.width) * 0.5f;
        const float k =
            float(x) < half ? 0.05f * float(x) : 0.05f * float(m_level.width / 2) - 0.05f * (float(x) - half);
        const float target = m_cellScale * (1.2f + k);
        for (int y = 0; y < m_level.height; ++y) {
            CImageWidget* picture = Cell({x, y}).picture;
            fade->AddAction(new CScaleToAction(0.25f, picture, target, target, 1.0f, EASING_SINE_IN, 0.0f));
            back->AddAction(new CScaleToAction(0.25f, picture, m_cellScale, m_cellScale, 1.0f, EASING_SINE_IN, 0.0f));
        }
        fade->AddAction(new CSleepAction(0.05f));
        back->AddAction(new CSleepAction(0.05f));
    }
    // A queue ends with its last action, so hold both until the last column's tween is over.
    fade->AddAction(new CSleepAction(0.3f));
    back->AddAction(new CSleepAction(0.3f));
    // The window follows the wave's last step (a queue's actions may run late on slow frames,
    // so no fixed timer).
    back->AddAction(new CSleepAction(kWinWindowPause));
    back->AddAction(new CCallbackAction([this] {
        m_winAnimationDone = true;
        OpenWinWindow();
    }));
}

void CNonogramsField::OpenWinWindow() {
    if (!m_callbacks.showWinWindow || m_winWindowRequested)
        return;
    m_winWindowRequested = true;
    SetCatchTouch(false);
    m_callbacks.showWinWindow();
}

void CNonogramsField::RecordProgress() {
    CProfileStore* store = GetProfileStore();
    if (!store || !m_play)
        return;
    CGamePlayer& player = store->GetCurrent();
    // Only what the profile does not have yet: a continued level starts from its kept counts.
    const int moves = m_play->CorrectMoves() - m_movesRecorded;
    const int hints = m_play->HintsUsed() - m_hintsRecorded;
    m_movesRecorded = m_play->CorrectMoves();
    m_hintsRecorded = m_play->HintsUsed();
    if (moves > 0)
        for (const char* id : TrophyIds::kMoves)
            player.AddTrophyProgress(id, moves);
    if (hints > 0)
        for (const char* id : TrophyIds::kHelps)
            player.AddTrophyProgress(id, hints);
}

void CNonogramsField::RecordResult() {
    if (m_resultRecorded || !m_play)
        return;
    m_resultRecorded = true;
    RecordProgress();
    CProfileStore* store = GetProfileStore();
    if (store && m_play->IsWon())
        store->GetCurrent().SetLevelStars(GlobalLevel(m_level.pack, m_level.level, LevelsInPack()),
                                          m_play->Stars());
}

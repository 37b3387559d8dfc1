// CNonogramsField: the state a level left in the middle is kept by, and showing it again.
#include "nonograms/scene/NonogramsField.h"

#include "nonograms/scene/NonogramsNumbers.h"
#include "ui/ImageWidget.h"

using namespace ORX;
using namespace ORX::vesper::ui;

void CNonogramsField::ReportChange() {
    if (m_callbacks.changed)
        m_callbacks.changed();
}

CNonogramPlay::SavedState CNonogramsField::SaveState() const {
    CNonogramPlay::SavedState state = m_play ? m_play->SaveState() : CNonogramPlay::SavedState{};
    state["recorded"] = {m_movesRecorded, m_hintsRecorded};
    return state;
}

bool CNonogramsField::RestoreState(const CNonogramPlay::SavedState& state) {
    const auto recorded = state.find("recorded");
    if (!m_play || m_finished || recorded == state.end() || recorded->second.size() != 2)
        return false;
    const int moves = recorded->second[0];
    const int hints = recorded->second[1];
    CNonogramPlay::SavedState playState = state;
    playState.erase("recorded");
    if (!m_play->RestoreState(playState) || moves < 0 || hints < 0 || moves > m_play->CorrectMoves() ||
        hints > m_play->HintsUsed()) {
        m_play = std::make_unique<CNonogramPlay>(m_level);
        m_play->FillLines();
        return false;
    }
    m_movesRecorded = moves;
    m_hintsRecorded = hints;
    for (int x = 0; x < m_level.width; ++x)
        for (int y = 0; y < m_level.height; ++y)
            ShowCellNow({x, y});
    for (int x = 0; x < m_level.width; ++x)
        m_numbers->UpdateLines(x, -1, *m_play);
    for (int y = 0; y < m_level.height; ++y)
        m_numbers->UpdateLines(-1, y, *m_play);
    ShowLives(false);
    ShowHint();
    ShowSelection(false);
    return true;
}

void CNonogramsField::ShowCellNow(CellPos at) {
    SCellWidgets& cell = Cell(at);
    const ENonogramCell state = m_play->State(at.first, at.second);
    const bool emptyCell = m_play->Solution(at.first, at.second) == -1;
    CImageWidget* shown = nullptr;
    if (state == ENonogramCell::Unknown)
        shown = nullptr;
    else if (emptyCell && state == ENonogramCell::Revealed)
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

// CSceneMahjong: a level left in the middle, kept after every move and offered again.
#include "mahjong/scene/SceneMahjong.h"

#include "core/Console.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "ui/ConfirmWindow.h"

using namespace ORX;
using namespace ORX::vesper::ui;

void CSceneMahjong::SaveProgress() { m_session->ProgressChanged(); }

void CSceneMahjong::AskResumeThen(std::function<void()> then) {
    const CLevelResume::Found found = m_resumeFound;
    m_resumeFound = CLevelResume::RESUME_NONE;
    if (found == CLevelResume::RESUME_FOUND) {
        // Any way out of the dialog but Yes starts afresh.
        ShowDialog(
            CConfirmWindow::MODE_YES_NO, "dialog_resume_title", "dialog_resume_text",
            [this, then] {
                ContinueSaved();
                then();
            },
            [this, then] {
                m_session->ClearResume();
                then();
            });
    } else if (found == CLevelResume::RESUME_DAMAGED) {
        ShowDialog(CConfirmWindow::MODE_OK, "dialog_resume_damaged_title", "dialog_resume_damaged_text", then, then);
    } else {
        then();
    }
}

void CSceneMahjong::ContinueSaved() {
    if (!m_play.RestoreState(m_levelData, m_relaxed, m_geometry, m_session->ResumeState())) {
        ConsoleError("The kept state of Mahjong level " + std::to_string(m_pack) + "-" + std::to_string(m_level) +
                     " does not fit the level; it starts afresh");
        m_session->ClearResume();
        m_play.Start(m_levelData, m_relaxed, m_geometry, CPathBuilder::Shared());
    }
    for (CGameTile* tile : m_tiles) {
        const CTile& record = m_play.Board().Tile(tile->index);
        tile->ShowRecord(record);
        if (!record.IsOnBoard()) {
            tile->SetVisible(false);
            tile->SetCatchTouch(false);
        }
    }
    RefreshTiles(true);
    RefreshCounters();
}

#include "mahjong/scene/SceneMahjong.h"
#include "mahjong/scene/SceneMahjongParts.h"

#include "mahjong/HudLayout.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/TilesAnimator.h"
#include "core/Console.h"
#include "platform/VirtualKeys.h"
#include "mahjong/scene/SceneMahjongEditor.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/TrophyIds.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/ShellNavigator.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ScenesManager.h"
#include "ui/UiContext.h"
#include "ui/FocusNavigator.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/AlphaActions.h"

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

namespace {

constexpr int kEditorKey = 114; // F3, with cheats

// The scene being played, for tiles, automation and windows.
CSceneMahjong* g_current = nullptr;

} // namespace

CBaseWidget* CSceneMahjong::Create(CGameContext& context, const LevelRequest& level) {
    auto* scene = CreateWidgetOf<CSceneMahjong>();
    scene->LoadLevel(context, level);
    return scene;
}

CSceneMahjong* CSceneMahjong::Current() { return g_current; }

CSceneMahjong::~CSceneMahjong() {
    CFocusNavigator::Instance().ReleaseBoardOwner(this);
    if (g_current == this)
        g_current = nullptr;
}

void CSceneMahjong::LoadLevel(CGameContext& context, const LevelRequest& request) {
    const int pack = request.pack;
    const int level = request.level;
    const bool relaxed = request.mode == 1;
    const CUiContext* ui = Ui();
    const double started = ui ? ui->Time().GetTime() : 0.0;
    g_current = this;
    m_context = &context;
    m_session = std::make_unique<CLevelSession>(context, request);
    CFocusNavigator::Instance().SetBoardOwner(this);
    m_pack = pack;
    m_level = level;
    m_relaxed = relaxed;
    SetName("mahjong");
    SetCatchTouch(true);
    LoadFromFile(kLayout);
    FindChildren();
    m_counters.Attach(this, kLayout);
    m_flights.Attach(m_board, m_queueHost);
    m_cursor.Attach(m_board);
    m_tutorial.Attach(this, m_queueHost);
    MakeLevelEnd();
    BindSession();
    if (context.config)
        m_geometry = CBoardGeometry::FromConfig(*context.config);
    m_cheats = context.settings.cheats;
    CTilesAnimator::Instance().ReadConfig();
    if (CGamePlayer* player = CurrentPlayer())
        m_tileSet = player->GetCurrentSet() == 2 ? 2 : 1;
    if (m_background)
        m_background->SetTexture("images/game/backgrounds/" + std::to_string(std::max(pack, 1)) + ".jpg");
    if (m_board) {
        const Vector size = m_geometry.ContainerSize();
        m_board->SetSize(size.x, size.y);
        m_drag.SetHome(m_board->GetPosition());
    }

    CLevelData data;
    if (ui)
        data = LoadLevelResource(ui->Resources(), pack, level);
    const bool hasTiles = m_play.Start(data, relaxed, m_geometry, CPathBuilder::Shared());
    m_levelData = data;
    if (hasTiles && !IsTutorialLevel()) // the first level's lessons keep nothing
        m_resumeFound = m_session->OpenResume("mahjong");
    if (hasTiles && m_board) {
        BuildTiles();
        CTilesAnimator::Instance().ResetPool(m_board);
        m_hint.Create(m_board, m_tileSet);
        RefreshTiles(true);
    }
    if (relaxed) {
        m_counters.HideScores();
        if (m_undoPanel)
            m_undoPanel->SetVisible(true);
    }
    RefreshCounters();
    LayOut();
    ShellUi::OnClick(this, TAG_PAUSE, [this] { m_session->OpenPause(); });
    ShellUi::OnClick(this, TAG_SHUFFLE, [this] { Shuffle(true); });
    ShellUi::OnClick(this, TAG_DARKEN, [this] { ToggleDarkening(); });
    ShellUi::OnClick(this, TAG_UNDO, [this] { Undo(); });
    StartOpening();
    if (ui) {
        char line[96];
        std::snprintf(line, sizeof line, "Mahjong level %d-%d dealt and built in %.1f ms", pack, level,
                      ui->Time().GetTime() - started);
        ConsoleNotice(line);
    }
}

void CSceneMahjong::OnStart() {
    if (m_context && m_context->navigator && m_session)
        m_context->navigator->PlayLevel(m_session->Level());
}

void CSceneMahjong::MakeLevelEnd() {
    CMahjongLevelEnd::Hooks hooks;
    hooks.stopPlay = [this] {
        RefreshUndo();
        m_hint.Hide();
        ApplyTutorial();
        if (m_board) {
            m_board->SetCatchTouch(false);
            m_board->SetDisabled(true);
        }
    };
    hooks.shuffle = [this] { Shuffle(true); };
    hooks.quietDeadEnds = [this] { return m_tutorial.Rules().OwnsTheBoard(); };
    m_levelEnd = std::make_unique<CMahjongLevelEnd>(m_play, *m_session, m_flights, m_windowHost, std::move(hooks));
}

void CSceneMahjong::FindChildren() {
    m_board = GetChildByTag(TAG_BOARD, true);
    if (!m_board)
        ConsoleError("Warning ! Scene mahjong game, tiles container can't find");
    m_background = GetChildByTagAs<CImageWidget>(TAG_BACKGROUND);
    m_fade = GetChildByTag(TAG_FADE, true);
    m_undoPanel = GetChildByTag(TAG_UNDO_PANEL, true);
    m_undoButton = GetChildByTag(TAG_UNDO, true);
    m_windowHost = GetChildByTag(TAG_WINDOWS, true);
    m_pauseHost = GetChildByTag(TAG_PAUSE_HOST, true);
    m_queueHost = GetChildByTag(TAG_QUEUES, true);
    if (!m_queueHost)
        m_queueHost = this;
    if (!m_windowHost)
        m_windowHost = this;
    if (!m_pauseHost)
        m_pauseHost = m_windowHost;
}

void CSceneMahjong::LayOut() {
    const Vector area = ShellUi::VisibleArea();
    SMahjongHudSizes sizes;
    sizes.board = m_geometry.ContainerSize();
    const SMahjongHudLayout layout = LayOutMahjongHud(area, sizes);
    for (const char* name : {"counters", "undo_panel", "buttons"}) {
        if (CBaseWidget* panel = GetChildByName(name, false)) {
            panel->SetPositionX(name[0] == 'b' ? layout.rightX : layout.leftX);
            panel->SetScaleOne(layout.panelScale);
        }
    }
    if (m_board) {
        m_board->SetScaleOne(layout.boardScale);
        m_drag.SetHome(m_board->GetPosition());
    }
    ShellUi::CoverArea(m_background, area);
    ShellUi::CoverArea(m_fade, area);
    m_tutorial.PointAtButtons();
}

void CSceneMahjong::OnRenderChange(RenderChangeType type) {
    CBaseWidget::OnRenderChange(type);
    if (type == RENDER_RESET_END)
        LayOut();
}

void CSceneMahjong::BuildTiles() {
    const CBoard& board = m_play.Board();
    CGameTile::Callbacks callbacks;
    callbacks.click = [this](CGameTile* tile) { OnTileClicked(tile); };
    callbacks.canHover = [this](CGameTile* tile) { return CanHover(tile); };
    callbacks.hovered = [this](CGameTile* tile) { OnTileHovered(tile); };
    // In board order: lower floors first, then by row and column, so nearer tiles cover farther ones.
    for (const CTile& record : board.Tiles()) {
        auto* tile = CreateWidgetOf<CGameTile>();
        tile->Init(m_tileSet);
        tile->index = record.index;
        tile->homePosition = record.homePosition;
        tile->ShowRecord(record);
        tile->SetCallbacks(callbacks);
        tile->SetPosition(record.homePosition);
        tile->SetVisible(false);
        m_board->AddChild(tile);
        m_tiles.push_back(tile);
    }
}

// ---- Opening ------------------------------------------------------------------------------------

void CSceneMahjong::StartOpening() {
    auto afterFade = [this] {
        if (m_fade)
            m_fade->SetVisible(false);
        AskResumeThen([this] { m_flights.FlyIn(m_play.Board(), [this] { ShowGoals(); }); });
    };
    if (m_fade) {
        m_fade->SetVisible(true);
        m_fade->SetOpacity(255.0f);
        RunActions(m_queueHost, {new CHideAction(0.3f, m_fade)}, afterFade);
    } else {
        afterFade();
    }
}

void CSceneMahjong::SetReady() {
    m_ready = true;
    m_hint.RestartWait();
}

// ---- Play --------------------------------------------------------------------------------------

bool CSceneMahjong::CanHover(const CGameTile* tile) const {
    if (!m_ready || m_busy || m_play.IsOver() || tile->index < 0)
        return false;
    return m_play.Board().Tile(tile->index).IsFree();
}

void CSceneMahjong::OnTileHovered(CGameTile* tile) {
    m_hoverClaimed = true;
    if (m_hovered == tile)
        return;
    if (m_hovered)
        m_hovered->SetHoverLook(false);
    m_hovered = tile;
    if (tile)
        tile->SetHoverLook(true);
}

ReturnCodes CSceneMahjong::MouseMove(const Vector& point) {
    m_hoverClaimed = false;
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    if (!m_hoverClaimed)
        OnTileHovered(nullptr);
    if (m_board)
        if (const auto position = m_drag.Move(point, CBoardGeometry::DragRange(m_play.Board())))
            m_board->SetPosition(*position);
    return result;
}

bool CSceneMahjong::IsOnTable(const Vector& point, ReturnCodes pressResult) {
    if (!m_board || !m_board->HitTest(point))
        return false;
    if (!StopsWalk(pressResult))
        return true;
    return std::any_of(m_tiles.begin(), m_tiles.end(),
                       [&point](CGameTile* tile) { return tile->IsVisible() && tile->HitTest(point); });
}

ReturnCodes CSceneMahjong::MouseDown(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseDown(point, button);
    if (button == 0 && m_ready && !IsLeaving() && !IsWindowOpen() && IsOnTable(point, result))
        m_drag.Press(point, m_board->GetPosition(), m_board->GetScale().x);
    return result;
}

ReturnCodes CSceneMahjong::MouseUp(const Vector& point, int button) {
    // While the drag lasts, the tile under the pointer takes no click.
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    const bool dragged = m_drag.Release();
    // A release on the table that no tile took clears the selection and, as any click, puts the hint off.
    if ((dragged || !StopsWalk(result)) && m_ready && !m_busy && !IsWindowOpen()) {
        m_hint.Hide();
        m_play.ClearSelection();
        for (CGameTile* tile : m_tiles)
            tile->SetSelectedLook(false);
    }
    return result;
}

void CSceneMahjong::OnTileClicked(CGameTile* tile) {
    if (m_drag.IsDragging() || !m_ready || m_busy || IsLeaving() || m_play.IsOver())
        return;
    SelectTile(tile);
}

void CSceneMahjong::SelectTile(CGameTile* tile) {
    const CSelectResult result = m_play.Select(tile->index);
    if (result.outcome == SELECT_IGNORED)
        return;
    if (result.outcome == SELECT_BLOCKED) {
        ShakeBlocked(tile->index, result.blockers);
        return;
    }
    m_hint.Hide();
    if (result.previous >= 0)
        m_tiles[std::size_t(result.previous)]->SetSelectedLook(false);
    switch (result.outcome) {
    case SELECT_CHOSEN:
        tile->SetSelectedLook(true);
        PlayUiSound("tile_select");
        break;
    case SELECT_TAKEN: StartTake(result); break;
    default: break;
    }
}

void CSceneMahjong::StartTake(const CSelectResult& result) {
    if (CGamePlayer* player = CurrentPlayer(); player && result.newTake) {
        for (const char* id : TrophyIds::kMoves)
            player->AddTrophyProgress(id, 1);
        if (result.markPair)
            for (const char* id : TrophyIds::kMarkedPairs)
                player->AddTrophyProgress(id, 1);
    }
    if (result.shuffleJustReady)
        PlayUiSound("shuffle_ready");
    PlayUiSound("tile_take");
    if (m_hovered && (m_hovered->index == result.first || m_hovered->index == result.second))
        OnTileHovered(nullptr);
    m_flights.FlyTaken(result.first, result.second, [this, first = result.first, second = result.second] {
        m_play.FinishTake(first, second);
        RefreshUndo();
        m_levelEnd->Check();
    });
    SaveProgress();
    m_tutorial.OnTipPairTaken(result.markPair);
    if (m_tutorial.IsActive()) {
        m_tutorial.Rules().OnPairTaken(m_play.Board());
        ApplyTutorial();
    }
    RefreshTiles(true);
    RefreshCounters();
}

void CSceneMahjong::ShakeBlocked(int index, const std::vector<int>& blockers) {
    std::vector<int> shaken{index};
    shaken.insert(shaken.end(), blockers.begin(), blockers.end());
    bool any = false;
    for (int i : shaken) {
        CTile& record = m_play.Board().Tile(i);
        if (record.shaking)
            continue;
        record.shaking = true;
        any = true;
        CTilesAnimator::Instance().Shake(m_tiles[std::size_t(i)], m_queueHost,
                                         [this, i] { m_play.Board().Tile(i).shaking = false; });
    }
    if (any)
        PlayUiSound("error");
}

void CSceneMahjong::Shuffle(bool charged) {
    if (m_busy || !m_ready || m_play.IsOver() || IsLeaving() || m_flights.TakesInAir() > 0)
        return;
    if (charged && !m_play.IsShuffleReady())
        return;
    m_busy = true;
    m_hint.Hide();
    PlayUiSound("shuffle_use");
    if (charged)
        if (CGamePlayer* player = CurrentPlayer())
            for (const char* id : TrophyIds::kHelps)
                player->AddTrophyProgress(id, 1);
    if (m_hovered)
        OnTileHovered(nullptr);
    for (CGameTile* tile : m_tiles)
        tile->SetSelectedLook(false);

    m_flights.Shuffle(
        m_play.Board(),
        [this, charged] {
            m_play.Shuffle(CPathBuilder::Shared(), charged);
            SaveProgress();
            if (m_tutorial.IsActive()) {
                m_tutorial.Rules().OnShuffleUsed(m_play.Board());
                ApplyTutorial();
            }
            for (CGameTile* tile : m_tiles)
                tile->ShowRecord(m_play.Board().Tile(tile->index));
            RefreshTiles(true);
            RefreshCounters();
            if (m_play.IsShuffleReady())
                PlayUiSound("shuffle_ready");
        },
        [this] {
            m_busy = false;
            // A new deal may itself leave no pair (only when the builder had to deal at random).
            m_levelEnd->Check();
        });
}

void CSceneMahjong::ApplyTileSet(int tileSet) {
    if (tileSet == m_tileSet || tileSet < 1 || m_busy || IsLeaving() || !m_ready || m_play.IsOver() || m_tiles.empty())
        return;
    m_busy = true;
    m_hint.Hide();
    m_tileSet = tileSet;
    if (m_hovered)
        OnTileHovered(nullptr);
    m_flights.ChangeTileSet(
        m_play.Board(),
        [this] {
            for (CGameTile* tile : m_tiles)
                tile->ApplyTileSet(m_tileSet);
            m_hint.SetTileSet(m_tileSet);
            RefreshTiles(true);
        },
        [this] { m_busy = false; });
}

void CSceneMahjong::ToggleDarkening() {
    if (!m_ready || IsLeaving())
        return;
    m_darkenBlocked = !m_darkenBlocked;
    if (m_tutorial.IsActive()) {
        const bool darken = m_darkenBlocked;
        m_tutorial.Rules().OnDarkenPressed(m_play.Board());
        ApplyTutorial();
        m_darkenBlocked = darken;
    }
    RefreshTiles(m_darkenBlocked);
}

void CSceneMahjong::StartTutorial() {
    m_tutorial.Rules().Start(m_relaxed, m_play.Board());
    ApplyTutorial();
}

void CSceneMahjong::ApplyTutorial() {
    if (!m_tutorial.IsActive())
        return;
    m_darkenBlocked = m_tutorial.Show(m_play.IsOver(), m_darkenBlocked);
    RefreshCounters();
    RefreshTiles(true);
}

void CSceneMahjong::RefreshTiles(bool highlight) {
    const bool darken = highlight && m_darkenBlocked;
    for (CGameTile* tile : m_tiles) {
        const CTile& record = m_play.Board().Tile(tile->index);
        if (!record.IsOnBoard())
            continue;
        tile->SetDarkened(record.blocked && darken);
        if (record.blocked && tile == m_hovered)
            OnTileHovered(nullptr);
    }
    m_cursor.Refresh(m_play.Board());
}

void CSceneMahjong::RefreshCounters() {
    m_counters.Show(m_play, m_tutorial.AllowsShuffle());
    RefreshUndo();
}

bool CSceneMahjong::HintMayShow() const {
    return m_ready && !m_busy && !m_play.IsOver() && !IsLeaving() && !IsWindowOpen();
}

double CSceneMahjong::OwnNextFrameIn() const {
    if (m_session && m_session->HasDueWork())
        return 0.0;
    return m_hint.NextChangeIn(HintMayShow());
}

ReturnCodes CSceneMahjong::Update(float seconds) {
    const ReturnCodes result = CBaseWidget::Update(seconds);
    m_hint.Update(seconds, HintMayShow(), m_play.Board());
    m_session->Update(); // last: it may leave this scene
    return result;
}

ReturnCodes CSceneMahjong::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result) || IsLeaving())
        return result;
    if (m_session->OnKeyUp(key))
        return RC_HANDLED;
    if (m_cheats && key == kEditorKey && m_context && m_context->navigator) { // F3: this level in the editor
        m_session->ReleaseSharedDialog();
        m_context->navigator->Scenes().SetScene(CSceneMahjongEditor::Create(*m_context, m_session->Level()));
        return RC_HANDLED;
    }
    if (m_cheats && m_ready && !IsWindowOpen()) {
        if (key == 'U' && !m_play.IsOver()) {
            m_levelEnd->Check(true);
            return RC_HANDLED;
        }
        if (key == 'S') {
            Shuffle(false);
            return RC_HANDLED;
        }
    }
    return result;
}

void CSceneMahjong::OnFocusChange(FocusChangeType type) {
    CBaseWidget::OnFocusChange(type);
    if (type == FOCUS_LOST && !m_play.IsOver())
        m_session->OnFocusLost();
}

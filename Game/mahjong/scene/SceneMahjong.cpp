#include "mahjong/scene/SceneMahjong.h"

#include "application/GameApplication.h"
#include "application/ScenesManager.h"
#include "application/Utf.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TileRules.h"
#include "mahjong/scene/GameTile.h"
#include "mahjong/scene/TilesAnimator.h"
#include "platform/Console.h"
#include "platform/VirtualKeys.h"
#include "shell/LevelLaunch.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/TrophyIds.h"
#include "shell/scenes/ShellServices.h"
#include "ui/ButtonWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/EmitterWidget.h"
#include "ui/ImageWidget.h"
#include "ui/TextButtonWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/WindowWidget.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/SoundAction.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

namespace {

enum Tags {
    TAG_PAUSE = 100, TAG_SHUFFLE = 101, TAG_DARKEN = 102,
    TAG_BACKGROUND = 200, TAG_FADE = 201, TAG_STEPS = 202, TAG_GOLD = 203, TAG_CHARGE_FRAME = 204,
    TAG_CHARGE_FILL = 205, TAG_TUTORIAL = 206, TAG_POINTER_DARKEN = 210, TAG_POINTER_SHUFFLE = 211, TAG_BOARD = 300, TAG_WINDOWS = 301, TAG_PAUSE_HOST = 302, TAG_QUEUES = 303,
    TAG_TEXT = 1,
};
// Window children.
enum WindowTags {
    WIN_NEXT = 100, WIN_REPLAY = 101, WIN_LEVELS = 102,
    PAUSE_LEVELS = 100, PAUSE_RESUME = 101, PAUSE_RESTART = 102, PAUSE_MENU = 104,
    GOALS_CLOSE = 100, TEXT_GOLD = 400, TEXT_SILVER = 401, TEXT_THREE = 402, TEXT_CAPTION = 450,
};

CSceneMahjong* g_current = nullptr;

float RandomUnit() { return float(std::rand()) / float(RAND_MAX); }

std::u16string Replace(std::u16string text, const std::u16string& what, const std::u16string& with) {
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::u16string Number(int value) { return Utf8ToUtf16(std::to_string(value)); }

CMahjongPlayer* CurrentPlayer() {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return nullptr;
    // A level started without a player (a script, a developer start) still keeps its result.
    if (store->GetCurrentIndex() < 0 && g_app)
        store->AddPlayer(Utf16ToUtf8(g_app->Localization().GetText("common_default_player_name")));
    return store->GetCurrentIndex() >= 0 ? &store->GetCurrent() : nullptr;
}

} // namespace

CBaseWidget* CSceneMahjong::Create() {
    auto* scene = CreateWidgetOf<CSceneMahjong>();
    const LevelRequest request = PendingLevel();
    scene->LoadLevel(request.pack, request.level, request.mode == 1);
    return scene;
}

CSceneMahjong* CSceneMahjong::Current() { return g_current; }

CSceneMahjong::~CSceneMahjong() {
    if (g_current == this)
        g_current = nullptr;
}

void CSceneMahjong::LoadLevel(int pack, int level, bool relaxed) {
    const double started = g_app ? g_app->Time().GetTime() : 0.0;
    g_current = this;
    m_pack = pack;
    m_level = level;
    m_relaxed = relaxed;
    SetName("mahjong");
    SetCatchTouch(true);
    LoadFromFile(kLayout);
    ReadElements();
    FindChildren();
    if (g_app) {
        m_geometry = CBoardGeometry::FromConfig(g_app->Config());
        g_app->Config().GetInt("levels_in_pack", m_levelsInPack);
        g_app->Config().GetInt("levels_count", m_levelsCount);
        g_app->Config().GetBool("cheats", m_cheats);
    }
    CTilesAnimator::Instance().ReadConfig();
    if (CMahjongPlayer* player = CurrentPlayer())
        m_tileSet = player->GetCurrentSet() == 2 ? 2 : 1;
    if (m_background)
        m_background->SetTexture("images/game/backgrounds/" + std::to_string(std::max(pack, 1)) + ".jpg");
    if (m_board) {
        const Vector size = m_geometry.ContainerSize();
        m_board->SetSize(size.x, size.y);
    }

    CLevelData data;
    if (g_app)
        data = LoadLevelResource(g_app->Resources(), pack, level);
    const bool hasTiles = m_play.Start(data, relaxed, m_geometry, CPathBuilder::Shared());
    if (hasTiles && m_board) {
        BuildTiles();
        CTilesAnimator::Instance().ResetPool(m_board);
        for (int i = 0; i < 2; ++i) {
            m_hintImages[i] = CreateWidgetOf<CImageWidget>();
            m_hintImages[i]->SetTexture(CBaseTile::TileFolder(m_tileSet) + "hint.png");
            m_hintImages[i]->SetAnchor(HS_UL);
            m_hintImages[i]->SetScaleOne(CBaseTile::kScale);
            m_hintImages[i]->SetVisible(false);
            m_board->AddChild(m_hintImages[i]);
        }
        RefreshTiles(true);
    }
    if (relaxed) {
        if (m_stepsCounter)
            m_stepsCounter->SetVisible(false);
        if (m_goldCounter)
            m_goldCounter->SetVisible(false);
        // Their panel and captions have nothing to show either.
        if (CBaseWidget* counters = GetChildByName("counters", true))
            counters->SetVisible(false);
    }
    RefreshCounters();
    OnButton(this, TAG_PAUSE, [this] { OpenPause(); });
    OnButton(this, TAG_SHUFFLE, [this] { Shuffle(true); });
    OnButton(this, TAG_DARKEN, [this] { ToggleDarkening(); });
    StartInGameMusic();
    StartOpening();
    if (g_app) {
        char line[96];
        std::snprintf(line, sizeof line, "Mahjong level %d-%d dealt and built in %.1f ms", pack, level,
                      g_app->Time().GetTime() - started);
        ConsoleNotice(line);
    }
}

void CSceneMahjong::ReadElements() {
    if (!g_app)
        return;
    auto file = g_app->Resources().GetXML(kLayout);
    if (!file)
        return;
    for (pugi::xml_node element : file->Document().document_element().child("elements").children("element"))
        m_elements[element.attribute("id").as_string()] = element.attribute("value").as_string();
}

void CSceneMahjong::FindChildren() {
    m_board = GetChildByTag(TAG_BOARD, true);
    if (!m_board)
        ConsoleError("Warning ! Scene mahjong game, tiles container can't find");
    m_background = GetChildByTagAs<CImageWidget>(TAG_BACKGROUND);
    m_fade = GetChildByTag(TAG_FADE, true);
    m_stepsCounter = GetChildByTagAs<CImageWidget>(TAG_STEPS);
    m_stepsText = m_stepsCounter ? m_stepsCounter->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_goldCounter = GetChildByTag(TAG_GOLD, true);
    m_goldText = m_goldCounter ? m_goldCounter->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_chargeFrame = GetChildByTag(TAG_CHARGE_FRAME, true);
    m_chargeFill = GetChildByTagAs<CImageWidget>(TAG_CHARGE_FILL);
    m_shuffleButton = GetChildByTag(TAG_SHUFFLE, true);
    m_darkButton = GetChildByTag(TAG_DARKEN, true);
    m_pauseButton = GetChildByTag(TAG_PAUSE, true);
    m_tutorialOverlay = GetChildByTag(TAG_TUTORIAL, true);
    m_tutorialText = m_tutorialOverlay ? m_tutorialOverlay->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_darkenPointer = GetChildByTag(TAG_POINTER_DARKEN, true);
    m_shufflePointer = GetChildByTag(TAG_POINTER_SHUFFLE, true);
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
        FlyIn([this] { ShowGoals(); });
    };
    if (m_fade) {
        m_fade->SetVisible(true);
        m_fade->SetOpacity(255.0f);
        RunActions(m_queueHost, {new CHideAction(0.3f, m_fade)}, afterFade);
    } else {
        afterFade();
    }
}

void CSceneMahjong::FlyIn(std::function<void()> done) {
    if (m_tiles.empty() || !m_board) {
        if (done)
            done();
        return;
    }
    CActionQueue* queue = CActionQueue::Create();
    const Vector size = m_board->GetSize();
    const float tileW = CBaseTile::kFaceWidth * CBaseTile::kScale;
    int floor = 0;
    // Tiles of a floor appear when their floor's flight starts, not while they wait their turn.
    std::vector<CGameTile*> group;
    auto showGroup = [&group] {
        return new CCallbackAction([tiles = group] {
            for (CGameTile* waiting : tiles)
                waiting->SetVisible(true);
        });
    };
    std::vector<CBaseAction*> moves;
    auto flushGroup = [&] {
        queue->AddAction(showGroup());
        for (CBaseAction* move : moves)
            queue->AddAction(move);
        group.clear();
        moves.clear();
    };
    for (CGameTile* tile : m_tiles) {
        const CTile& record = m_play.Board().Tile(tile->index);
        if (!record.IsOnBoard())
            continue;
        // A random point just outside one of the four sides.
        Vector start;
        const float along = (RandomUnit() - 0.5f) * 2.0f;
        if (RandomUnit() < 0.5f) {
            start.x = RandomUnit() < 0.5f ? -tileW : size.x + tileW;
            start.y = size.y / 2.0f + along * (size.y / 2.0f + tileW / 2.0f);
        } else {
            start.y = RandomUnit() < 0.5f ? -tileW : size.y + tileW;
            start.x = size.x / 2.0f + along * (size.x / 2.0f + tileW / 2.0f);
        }
        tile->SetPosition(start);
        tile->SetVisible(false);
        if (record.floor != floor) {
            floor = record.floor;
            flushGroup();
            queue->AddAction(new CPlaySoundAction("tile_fly"));
            queue->AddAction(new CSleepAction(0.5f));
        }
        group.push_back(tile);
        moves.push_back(new CMoveToAction(0.5f, tile, tile->homePosition, EASING_SINE_OUT, 0.0f));
    }
    flushGroup();
    queue->AddAction(new CPlaySoundAction("tile_fly"));
    queue->AddAction(new CSleepAction(0.5f));
    queue->AddAction(new CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    m_queueHost->AddChild(queue);
}

void CSceneMahjong::ShowGoals() {
    if (m_tiles.empty())
        return; // a level without tiles stays idle
    if (IsTutorialLevel() && !m_tutorial.IsActive() && !m_goalsWindow) {
        // The first level offers its lessons before the goals.
        CConfirmWindow* dialog = CConfirmWindow::Shared();
        if (!dialog->IsOpen()) {
            auto goals = [this] { ShowGoalsWindow(); };
            dialog->Setup(CConfirmWindow::MODE_YES_NO, [this, goals] { StartTutorial(); goals(); }, goals);
            dialog->SetTexts("dialog_tutorial_title", "dialog_tutorial_text");
            dialog->SetModal(true);
            if (dialog->GetParent())
                dialog->GetParent()->RemoveChild(dialog);
            m_windowHost->AddChild(dialog);
            dialog->Show();
            m_ready = true;
            return;
        }
    }
    ShowGoalsWindow();
}

void CSceneMahjong::ShowGoalsWindow() {
    if (!m_goalsWindow) {
        m_goalsWindow = LoadWindow(m_relaxed ? "xml/screens/mahjong/relaxed_goals.xml" : "xml/screens/mahjong/normal_goals.xml");
        if (!m_goalsWindow) {
            SetReady();
            return;
        }
        SetTemplate(m_goalsWindow, TEXT_GOLD, Number(m_play.GoldTotal()));
        SetTemplate(m_goalsWindow, TEXT_SILVER, Number(m_play.MaxStepTask()));
        SetTemplate(m_goalsWindow, TEXT_THREE, Number(m_play.MinStepTask()));
        FillLevelCaption(m_goalsWindow);
        OnButton(m_goalsWindow, GOALS_CLOSE, [this] { m_goalsWindow->Hide(); });
    }
    m_goalsWindow->Show();
    SetReady();
}

void CSceneMahjong::FadeWidget(CBaseWidget* widget, bool in) {
    if (!widget)
        return;
    if (in) {
        widget->SetOpacity(0.0f);
        widget->SetVisible(true);
        RunActions(m_queueHost, {new CShowAction(0.35f, widget)});
    } else if (widget->IsVisible()) {
        RunActions(m_queueHost, {new CHideAction(0.35f, widget)}, [widget] { widget->SetVisible(false); });
    }
}

void CSceneMahjong::StartTutorial() {
    m_tutorial.Start(m_relaxed, m_play.Board());
    ApplyTutorial();
}

void CSceneMahjong::ApplyTutorial() {
    if (!m_tutorial.IsActive())
        return;
    const bool overlay = m_tutorial.IsOverlayShown() && !m_play.IsOver();
    if (overlay != m_tutorialOverlayShown) {
        m_tutorialOverlayShown = overlay;
        FadeWidget(m_tutorialOverlay, overlay);
    }
    if (m_tutorialText)
        m_tutorialText->SetText(WidgetLocalizedText(m_tutorial.TextKey()));
    if (m_darkenPointer && m_darkenPointer->IsVisible() != m_tutorial.IsDarkenPointerShown())
        FadeWidget(m_darkenPointer, m_tutorial.IsDarkenPointerShown());
    if (m_shufflePointer && m_shufflePointer->IsVisible() != m_tutorial.IsShufflePointerShown())
        FadeWidget(m_shufflePointer, m_tutorial.IsShufflePointerShown());
    if (m_darkButton)
        m_darkButton->SetDisabled(!m_tutorial.IsDarkenButtonEnabled());
    if (m_tutorial.WantsUndarkened())
        m_darkenBlocked = false;
    if (m_tutorial.WantsNormalRule()) {
        m_tutorial.ClearNormalRule();
        m_darkenBlocked = true;
    }
    RefreshCounters();
    RefreshTiles(true);
}

void CSceneMahjong::SetReady() {
    m_ready = true;
    m_hintTimer = 0.0f;
}

// ---- Windows -----------------------------------------------------------------------------------

CWindowWidget* CSceneMahjong::LoadWindow(const std::string& layout) {
    auto* window = CreateWidgetOf<CWindowWidget>();
    window->LoadFromFile(layout);
    window->SetModal(true);
    m_windowHost->AddChild(window);
    return window;
}

void CSceneMahjong::SetTemplate(CBaseWidget* parent, int tag, const std::u16string& text) {
    auto* label = parent ? parent->GetChildByTagAs<CTextWidget>(tag) : nullptr;
    if (label)
        label->SetText(Replace(label->GetText(), u"%s", text));
}

void CSceneMahjong::FillLevelCaption(CBaseWidget* window) {
    auto* label = window ? window->GetChildByTagAs<CTextWidget>(TEXT_CAPTION) : nullptr;
    if (!label)
        return;
    std::u16string text = Replace(label->GetText(), u"%s", Number(m_pack));
    label->SetText(Replace(text, u"%v", Number(GlobalLevel(m_pack, m_level, m_levelsInPack))));
}

void CSceneMahjong::OnButton(CBaseWidget* root, int tag, std::function<void()> action) {
    CBaseWidget* found = root ? root->GetChildByTag(tag, true) : nullptr;
    if (auto* button = dynamic_cast<CButtonWidget*>(found)) {
        button->SetClickCallback([action](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                action();
        });
    } else if (auto* textButton = dynamic_cast<CTextButtonWidget*>(found)) {
        textButton->SetClickCallback([action](CBaseWidget*, CTextButtonWidget_EventType type) {
            if (type == TBE_CLICK)
                action();
        });
    }
}

bool CSceneMahjong::IsWindowOpen() const {
    for (CBaseWidget* host : {m_windowHost, m_pauseHost})
        if (host && host != this)
            for (CBaseWidget* child : host->GetChildren())
                if (auto* window = dynamic_cast<CWindowWidget*>(child); window && window->IsOpen())
                    return true;
    return false;
}

void CSceneMahjong::AskThen(CBaseWidget* host, const char* titleKey, const char* textKey, std::function<void()> accept) {
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    if (dialog->IsOpen())
        return;
    dialog->Setup(CConfirmWindow::MODE_YES_NO, std::move(accept), nullptr);
    dialog->SetTexts(titleKey, textKey);
    dialog->SetModal(true);
    if (dialog->GetParent())
        dialog->GetParent()->RemoveChild(dialog);
    host->AddChild(dialog);
    dialog->Show();
}

void CSceneMahjong::OpenPause() {
    if (m_leaving || !m_ready || IsWindowOpen())
        return;
    if (!m_pauseWindow) {
        auto* window = CreateWidgetOf<CWindowWidget>();
        window->LoadFromFile("xml/screens/mahjong/pause.xml");
        window->SetModal(true);
        m_pauseHost->AddChild(window);
        m_pauseWindow = window;
        OnButton(window, PAUSE_RESUME, [this] { m_pauseWindow->Hide(); });
        OnButton(window, PAUSE_RESTART, [this] {
            AskThen(m_pauseHost, "dialog_restart_level_title", "dialog_restart_level_text", [this] {
                m_pauseWindow->Hide();
                RequestLevel(m_pack, m_level);
            });
        });
        OnButton(window, PAUSE_LEVELS, [this] {
            AskThen(m_pauseHost, "dialog_leave_level_title", "dialog_leave_level_text", [this] {
                m_pauseWindow->Hide();
                RequestTitle();
            });
        });
        OnButton(window, PAUSE_MENU, [this] {
            AskThen(m_pauseHost, "dialog_leave_menu_title", "dialog_leave_menu_text", [this] {
                m_pauseWindow->Hide();
                RequestTitle();
            });
        });
        FillLevelCaption(window);
    }
    m_pauseWindow->Show();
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
    return result;
}

ReturnCodes CSceneMahjong::MouseUp(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    // A click on the table that nothing took clears the selection.
    if (!StopsWalk(result) && m_ready && !m_busy && !IsWindowOpen() && m_play.Selected() >= 0) {
        m_play.ClearSelection();
        for (CGameTile* tile : m_tiles)
            tile->SetSelectedLook(false);
    }
    return result;
}

void CSceneMahjong::OnTileClicked(CGameTile* tile) {
    if (!m_ready || m_busy || m_leaving || m_play.IsOver())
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
    HideHint();
    m_hintTimer = 0.0f;
    if (result.previous >= 0)
        m_tiles[std::size_t(result.previous)]->SetSelectedLook(false);
    switch (result.outcome) {
    case SELECT_CHOSEN:
        tile->SetSelectedLook(true);
        PlayUiSound("tile_select");
        break;
    case SELECT_TAKEN: {
        if (CMahjongPlayer* player = CurrentPlayer()) {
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
        StartTakeFlight(result.first, result.second);
        if (m_tutorial.IsActive()) {
            m_tutorial.OnPairTaken(m_play.Board());
            ApplyTutorial();
        }
        RefreshTiles(true);
        RefreshCounters();
        break;
    }
    default:
        break;
    }
}

void CSceneMahjong::StartTakeFlight(int first, int second) {
    CGameTile* a = m_tiles[std::size_t(first)];
    CGameTile* b = m_tiles[std::size_t(second)];
    // The tile that started further left leaves on the left.
    if (b->homePosition.x < a->homePosition.x)
        std::swap(a, b);
    const Vector size = m_board->GetSize();
    const float halfTile = CBaseTile::kFaceWidth * CBaseTile::kScale / 2.0f;
    const float visibleHeight = g_app ? g_app->Screen().visibleArea.y : 768.0f;
    const float endY = halfTile + visibleHeight * m_board->GetScale().y;
    const Vector centre(size.x / 2.0f, size.y / 2.0f);
    ++m_flights;
    auto inAir = std::make_shared<int>(2);
    for (int side = 0; side < 2; ++side) {
        CGameTile* tile = side == 0 ? a : b;
        const float x = side == 0 ? centre.x - halfTile : centre.x + halfTile;
        const Vector control(x, centre.y - 100.0f);
        const Vector end(x, endY);
        particles::CEmmiterWidget* emitter = CTilesAnimator::Instance().TakeEmitter();
        if (emitter) {
            emitter->EmissionPoint() = tile->GetPosition();
            emitter->SetVisible(true);
            m_board->BringChildToFront(emitter);
            emitter->Play(0.0f);
        }
        tile->SetCatchTouch(false);
        m_board->BringChildToFront(tile);
        CActionQueue* queue = CActionQueue::Create();
        queue->AddAction(new CMoveToBezierAction(0.5f, tile, end, control.x, control.y, EASING_SINE_IN, 0.0f));
        if (emitter)
            queue->AddAction(new CMoveToBezierParticleAction(0.5f, emitter, end, control, EASING_SINE_IN));
        else
            queue->AddAction(new CSleepAction(0.5f));
        queue->AddAction(new CCallbackAction([this, queue, tile, emitter, first, second, inAir] {
            queue->Destroy();
            tile->SetVisible(false);
            if (emitter)
                CTilesAnimator::Instance().ReturnEmitter(emitter);
            // Both tiles of the pair share one end: the second flight to land closes the move.
            if (--*inAir == 0) {
                m_play.FinishTake(first, second);
                --m_flights;
                CheckLevelEnd();
            }
        }));
        m_queueHost->AddChild(queue);
    }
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
        CTilesAnimator::Instance().Shake(m_tiles[std::size_t(i)], m_queueHost, [this, i] {
            m_play.Board().Tile(i).shaking = false;
        });
    }
    if (any)
        PlayUiSound("error");
}

void CSceneMahjong::CheckLevelEnd(bool forced) {
    if (m_leaving)
        return;
    if (forced && !m_play.IsOver())
        m_play.ForceWin();
    const bool tutorialLevel = m_pack == 1 && m_level == 1;
    const EndOfMove end = m_play.CheckEndOfMove(tutorialLevel);
    if (end == END_PLAY_ON)
        return;
    if (end == END_WON) {
        if (m_flights > 0 && !forced)
            return; // the last flight's check shows the win
        RecordWin();
        HideHint();
        ApplyTutorial();
        if (m_board) {
            m_board->SetCatchTouch(false);
            m_board->SetDisabled(true);
        }
        if (m_relaxed)
            ShowWinWindow();
        else
            FlyOff([this] { ShowWinWindow(); });
        return;
    }
    ShowDeadEnd(end);
}

void CSceneMahjong::ShowDeadEnd(EndOfMove end) {
    PlayUiSound("error");
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    if (dialog->IsOpen())
        return;
    std::function<void()> then;
    if (end == END_OFFER_SHUFFLE) {
        dialog->SetTexts("dialog_shuffle_title", "dialog_shuffle_text");
        then = [this] { Shuffle(true); };
    } else {
        m_lost = true;
        if (end == END_NO_SHUFFLE)
            dialog->SetTexts("dialog_shuffle_no_title", "dialog_shuffle_no_text");
        else
            dialog->SetTexts("dialog_deadlock_title", "dialog_deadlock_text");
        then = [this] { RequestLevel(m_pack, m_level); };
    }
    // Dismissing the message any way does what it says.
    dialog->Setup(CConfirmWindow::MODE_OK, then, then);
    dialog->SetModal(true);
    if (dialog->GetParent())
        dialog->GetParent()->RemoveChild(dialog);
    m_windowHost->AddChild(dialog);
    dialog->Show();
}

void CSceneMahjong::Shuffle(bool charged) {
    if (m_busy || !m_ready || m_play.IsOver() || m_leaving || m_flights > 0)
        return;
    if (charged && !m_play.IsShuffleReady())
        return;
    m_busy = true;
    HideHint();
    m_hintTimer = 0.0f;
    PlayUiSound("shuffle_use");
    if (charged)
        if (CMahjongPlayer* player = CurrentPlayer())
            for (const char* id : TrophyIds::kHelps)
                player->AddTrophyProgress(id, 1);
    if (m_hovered)
        OnTileHovered(nullptr);
    for (CGameTile* tile : m_tiles)
        tile->SetSelectedLook(false);

    const Vector centre = m_board->GetSize() / 2.0f;
    CActionQueue* queue = CActionQueue::Create();
    std::vector<CGameTile*> moving;
    for (CGameTile* tile : m_tiles)
        if (m_play.Board().Tile(tile->index).IsOnBoard())
            moving.push_back(tile);
    for (CGameTile* tile : moving) {
        const float angle = RandomUnit() * 6.28f;
        const float radius = float(std::rand() % 71);
        const Vector to(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius);
        queue->AddAction(new CMoveToAction(0.35f, tile, to, EASING_SINE_OUT, 0.0f));
    }
    queue->AddAction(new CSleepAction(0.36f));
    queue->AddAction(new CCallbackAction([this, charged] {
        m_play.Shuffle(CPathBuilder::Shared(), charged);
        if (m_tutorial.IsActive()) {
            m_tutorial.OnShuffleUsed(m_play.Board());
            ApplyTutorial();
        }
        for (CGameTile* tile : m_tiles)
            tile->ShowRecord(m_play.Board().Tile(tile->index));
        RefreshTiles(true);
        RefreshCounters();
        if (m_play.IsShuffleReady())
            PlayUiSound("shuffle_ready");
    }));
    for (CGameTile* tile : moving)
        queue->AddAction(new CMoveToAction(0.35f, tile, tile->homePosition, EASING_SINE_OUT, 0.0f));
    queue->AddAction(new CSleepAction(0.36f));
    queue->AddAction(new CSleepAction(0.3f));
    queue->AddAction(new CCallbackAction([this, queue] {
        queue->Destroy();
        m_busy = false;
        // A new deal may itself leave no pair (only when the builder had to deal at random).
        CheckLevelEnd();
    }));
    m_queueHost->AddChild(queue);
}

void CSceneMahjong::ApplyTileSet(int tileSet) {
    if (tileSet == m_tileSet || tileSet < 1 || m_busy || m_leaving || !m_ready || m_play.IsOver() || m_tiles.empty())
        return;
    m_busy = true;
    HideHint();
    m_hintTimer = 0.0f;
    m_tileSet = tileSet;
    if (m_hovered)
        OnTileHovered(nullptr);
    FlyOff([this] {
        for (CGameTile* tile : m_tiles)
            tile->ApplyTileSet(m_tileSet);
        for (CImageWidget* image : m_hintImages)
            if (image)
                image->SetTexture(CBaseTile::TileFolder(m_tileSet) + "hint.png");
        RefreshTiles(true);
        FlyIn([this] { m_busy = false; });
    });
}

void CSceneMahjong::ToggleDarkening() {
    if (!m_ready || m_leaving)
        return;
    m_darkenBlocked = !m_darkenBlocked;
    if (m_tutorial.IsActive()) {
        const bool darken = m_darkenBlocked;
        m_tutorial.OnDarkenPressed(m_play.Board());
        ApplyTutorial();
        m_darkenBlocked = darken;
    }
    RefreshTiles(m_darkenBlocked);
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
}

void CSceneMahjong::RefreshCounters() {
    const CStepsCounter steps = MakeStepsCounter(m_play.Steps(), m_play.MinStepTask(), m_play.MaxStepTask());
    if (m_stepsText)
        m_stepsText->SetText(Utf8ToUtf16(steps.text));
    if (m_stepsCounter) {
        static const char* const kLooks[] = {"steps_counter_gold", "steps_counter_silver", "steps_counter_bronze"};
        auto found = m_elements.find(kLooks[steps.look]);
        if (found != m_elements.end() && found->second != m_stepsCounter->GetTexturePath()) {
            const Vector size = m_stepsCounter->GetSize();
            m_stepsCounter->SetTexture(found->second);
            if (m_stepsCounter->IsScale9())
                m_stepsCounter->SetSize(size.x, size.y);
        }
    }
    if (m_goldText)
        m_goldText->SetText(Number(m_play.GoldTaken()) + u"/" + Number(m_play.GoldTotal()));
    const bool ready = m_play.IsShuffleReady();
    if (m_chargeFill) {
        m_chargeFill->Crop(m_play.ShuffleFill(), 1.0f, false);
        m_chargeFill->SetVisible(!ready && m_play.ShuffleFill() > 0.0f);
    }
    if (m_chargeFrame)
        m_chargeFrame->SetVisible(!ready);
    if (m_shuffleButton)
        m_shuffleButton->SetDisabled(!ready || (m_tutorial.IsActive() && !m_tutorial.IsShuffleButtonEnabled()));
}

void CSceneMahjong::HideHint() {
    m_hintShown = false;
    for (CImageWidget* image : m_hintImages)
        if (image)
            image->SetVisible(false);
}

void CSceneMahjong::UpdateHint(float seconds) {
    if (m_hintShown) {
        // Both markers pulse between clear and opaque, 300 steps of alpha a second.
        m_hintPhase = std::fmod(m_hintPhase + seconds * 300.0f, 510.0f);
        const float alpha = m_hintPhase <= 255.0f ? m_hintPhase : 510.0f - m_hintPhase;
        for (CImageWidget* image : m_hintImages)
            if (image)
                image->SetOpacity(alpha);
        return;
    }
    if (!m_ready || m_busy || m_play.IsOver() || m_leaving || IsWindowOpen() || !m_hintImages[0])
        return;
    m_hintTimer += seconds;
    if (m_hintTimer < kHintDelay)
        return;
    m_hintTimer = 0.0f;
    const auto pair = MahjongRules::FindAvailablePair(m_play.Board());
    if (pair.first < 0)
        return;
    m_hintPair = pair;
    m_hintShown = true;
    m_hintPhase = 0.0f;
    const Vector canvas(CBaseTile::kCanvasShift * CBaseTile::kScale, CBaseTile::kCanvasShift * CBaseTile::kScale);
    const int indices[2] = {pair.first, pair.second};
    for (int i = 0; i < 2; ++i) {
        m_hintImages[i]->SetPosition(m_tiles[std::size_t(indices[i])]->homePosition + canvas);
        m_hintImages[i]->SetOpacity(0.0f);
        m_hintImages[i]->SetVisible(true);
        m_board->BringChildToFront(m_hintImages[i]);
    }
}

// ---- End of the level ----------------------------------------------------------------------------

void CSceneMahjong::RecordWin() {
    CMahjongPlayer* player = CurrentPlayer();
    if (!player)
        return;
    player->SetCurrentMode(m_relaxed ? 1 : 0);
    player->SetLevelStars(GlobalLevel(m_pack, m_level, m_levelsInPack), m_play.Stars());
}

void CSceneMahjong::FlyOff(std::function<void()> done) {
    const Vector size = m_board->GetSize();
    const float visibleWidth = g_app ? g_app->Screen().visibleArea.x : 1366.0f;
    const float tileW = CBaseTile::kFaceWidth * CBaseTile::kScale;
    CActionQueue* queue = CActionQueue::Create();
    for (CGameTile* tile : m_tiles) {
        if (!m_play.Board().Tile(tile->index).IsOnBoard())
            continue;
        Vector to = tile->homePosition;
        const bool left = RandomUnit() < 0.5f;
        if (RandomUnit() < 0.5f) {
            // The window may be wider than the board's container: leave the visible area.
            to.x += (left ? -1.0f : 1.0f) * (std::max(size.x, visibleWidth) + tileW);
            to.y += RandomUnit() * 768.0f - 384.0f;
        } else {
            to.y += (left ? -1.0f : 1.0f) * (size.y + tileW);
            to.x += RandomUnit() * 1366.0f - 683.0f;
        }
        queue->AddAction(new CMoveToAction(0.5f, tile, to, EASING_SINE_IN, 0.0f));
    }
    queue->AddAction(new CSleepAction(0.5f));
    queue->AddAction(new CCallbackAction([queue, done = std::move(done)] {
        queue->Destroy();
        if (done)
            done();
    }));
    queue->AddAction(new CPlaySoundAction("tile_fly"));
    m_queueHost->AddChild(queue);
}

void CSceneMahjong::ShowWinWindow() {
    if (m_winWindow)
        return;
    m_winWindow = LoadWindow(m_relaxed ? "xml/screens/mahjong/relaxed_win.xml" : "xml/screens/mahjong/normal_win.xml");
    const int stars = m_play.Stars();
    if (!m_relaxed) {
        SetTemplate(m_winWindow, TEXT_GOLD, Number(m_play.GoldTaken()));
        auto setText = [this](int tag, const char* key, int value) {
            if (auto* label = m_winWindow->GetChildByTagAs<CTextWidget>(tag))
                label->SetText(Replace(WidgetLocalizedText(key), u"%s", Number(value)));
        };
        if (stars >= 2)
            setText(TEXT_SILVER, "normal_win_goals_2", m_play.Steps());
        else
            setText(TEXT_SILVER, "normal_win_goals_2_failed", m_play.MaxStepTask());
        if (stars == 3)
            setText(TEXT_THREE, "normal_win_goals_3", m_play.Steps());
        else
            setText(TEXT_THREE, "normal_win_goals_3_failed", m_play.MinStepTask());
        for (int i = 0; i < 3; ++i) {
            if (CBaseWidget* lit = m_winWindow->GetChildByTag(i + 1, true))
                lit->SetVisible(i < stars);
            if (CBaseWidget* empty = m_winWindow->GetChildByTag(i + 11, true))
                empty->SetVisible(i >= stars);
        }
    }
    FillLevelCaption(m_winWindow);
    OnButton(m_winWindow, WIN_NEXT, [this] {
        const auto [pack, level] = NextLevel(m_pack, m_level, m_levelsInPack);
        RequestLevel(pack, level);
    });
    OnButton(m_winWindow, WIN_REPLAY, [this] { RequestLevel(m_pack, m_level); });
    OnButton(m_winWindow, WIN_LEVELS, [this] { RequestTitle(); });
    m_winWindow->Show();
    PlayUiSound("level_" + std::to_string(m_relaxed ? 3 : stars));
}

// ---- Leaving -----------------------------------------------------------------------------------

void CSceneMahjong::Transition(std::function<void()> then) {
    if (m_leaving)
        return;
    m_leaving = true;
    // Open windows would hold the animations beneath them.
    for (CBaseWidget* host : {m_windowHost, m_pauseHost})
        for (CBaseWidget* child : host->GetChildren())
            if (auto* window = dynamic_cast<CWindowWidget*>(child); window && window->IsOpen())
                window->Hide();
    if (!m_fade) {
        then();
        return;
    }
    m_fade->SetVisible(true);
    m_fade->SetOpacity(0.0f);
    m_fade->BringToFront();
    RunActions(m_queueHost, {new CShowAction(0.2f, m_fade), new CSleepAction(0.1f)}, std::move(then));
}

void CSceneMahjong::RequestLevel(int pack, int level) {
    Transition([this, pack, level] {
        m_requestedPack = pack;
        m_requestedLevel = level;
        m_nextLevelRequested = true;
    });
}

void CSceneMahjong::RequestTitle() {
    Transition([this] { m_titleRequested = true; });
}

void CSceneMahjong::ReleaseSharedDialog() {
    // The shared dialog outlives this scene: it must not keep callbacks into it, nor stay open.
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    CBaseWidget* parent = dialog->GetParent();
    if (parent != m_windowHost && parent != m_pauseHost)
        return;
    dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
    if (dialog->IsOpen())
        dialog->Hide();
    parent->RemoveChild(dialog);
}

ReturnCodes CSceneMahjong::Update(float seconds) {
    const ReturnCodes result = CBaseWidget::Update(seconds);
    if (m_nextLevelRequested || m_titleRequested)
        ReleaseSharedDialog();
    if (m_nextLevelRequested) {
        m_nextLevelRequested = false;
        if (GlobalLevel(m_requestedPack, m_requestedLevel, m_levelsInPack) > m_levelsCount) {
            PlayFinalComic();
            return result;
        }
        PendingLevel() = {m_requestedPack, m_requestedLevel, m_relaxed ? 1 : 0};
        if (auto* scenes = managers::CScenesManager::Current())
            scenes->StartScene("mahjong");
        return result; // this scene is gone now
    }
    if (m_titleRequested) {
        m_titleRequested = false;
        ReturnToTitle();
        return result;
    }
    UpdateHint(seconds);
    return result;
}

ReturnCodes CSceneMahjong::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result) || m_leaving)
        return result;
    if (key == VK_ESCAPE) {
        OpenPause();
        return RC_HANDLED;
    }
    if (m_cheats && m_ready && !IsWindowOpen()) {
        if (key == 'U' && !m_play.IsOver()) {
            CheckLevelEnd(true);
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
        OpenPause();
}

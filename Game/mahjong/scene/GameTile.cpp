#include "mahjong/scene/GameTile.h"

#include "resources/Config.h"
#include "shell/scenes/GameContext.h"
#include "mahjong/Suits.h"
#include "mahjong/Tile.h"
#include "core/Console.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

std::string CBaseTile::TileFolder(int tileSet) { return "images/game/tiles/" + std::to_string(tileSet) + "/"; }

CImageWidget* CBaseTile::MakePicture() {
    auto* image = CreateWidgetOf<CImageWidget>();
    image->SetPosition(Vector(kCanvasShift, kCanvasShift));
    AddChild(image);
    return image;
}

void CBaseTile::Init(int tileSet) {
    if (const CGameContext* game = RunningGame(); game && game->config) {
        game->config->GetFloat("mahjong_suit_offset_x", m_suitOffset.x);
        game->config->GetFloat("mahjong_suit_offset_y", m_suitOffset.y);
    }
    SetSize(kFaceWidth, kFaceHeight);
    m_boneImage = MakePicture();
    m_suitImage = MakePicture();
    m_suitImage->SetPosition(Vector(kCanvasShift, kCanvasShift) + m_suitOffset);
    m_suitImage->SetVisible(false);
    m_darkImage = MakePicture();
    m_darkImage->SetVisible(false);
    m_darkImage->SetOpacity(0.0f);
    m_type = kTypeOrdinary;
    m_suit = 0;
    m_tileSet = -1;
    SetTileSet(tileSet);
}

void CBaseTile::SetTileSet(int tileSet) {
    if (tileSet == -1 || tileSet == m_tileSet)
        return;
    m_tileSet = tileSet;
    m_darkImage->SetTexture(TileFolder(tileSet) + "shadow.png");
    SetType(m_type, m_silver);
    SetSuit(m_suit);
}

void CBaseTile::LoadBody() {
    CTile look;
    look.suit = m_suit;
    look.SetType(m_type, m_silver);
    m_boneImage->SetTexture(TileFolder(m_tileSet) + look.BoneImage());
}

void CBaseTile::SetSuit(int suit) {
    if (suit > SUIT_MARK_LAST || suit < 0) {
        ConsoleError("WRONG SUIT !");
        return;
    }
    const bool bodyChanges = (suit > SUIT_EXTRA) != (m_suit > SUIT_EXTRA);
    m_suit = suit;
    if (bodyChanges)
        LoadBody();
    if (suit == 0) {
        m_suitImage->SetVisible(false);
        return;
    }
    const std::string name =
        suit > SUIT_EXTRA ? "mark_" + std::to_string(suit - SUIT_EXTRA) + ".png" : std::to_string(suit) + ".png";
    m_suitImage->SetTexture(TileFolder(m_tileSet) + name);
    m_suitImage->SetVisible(true);
}

void CBaseTile::SetType(int type, bool silver) {
    m_type = type;
    m_silver = silver;
    LoadBody();
}

void CBaseTile::SetDarkened(bool on) {
    if (m_darkened == on)
        return;
    m_darkened = on;
    if (m_darkFade)
        m_darkFade->Destroy();
    CActionQueue* queue = CActionQueue::Create();
    m_darkFade = queue;
    if (on)
        queue->AddAction(new CShowAction(0.35f, m_darkImage));
    else
        queue->AddAction(new CHideAction(0.35f, m_darkImage));
    queue->AddAction(new CCallbackAction([this, queue] {
        if (m_darkFade == queue)
            m_darkFade = nullptr;
        if (!m_darkened)
            m_darkImage->SetVisible(false); // a hidden overlay costs nothing to draw
        queue->Destroy();
    }));
    AddChild(queue);
}

void CGameTile::Init(int tileSet) {
    CBaseTile::Init(tileSet);
    m_selectLight = MakePicture();
    m_selectLight->SetTexture(TileFolder(m_tileSet) + "active_light.png");
    m_selectLight->SetVisible(false);
    m_hoverImage = MakePicture();
    m_hoverImage->SetTexture(TileFolder(m_tileSet) + "bone_normal.png");
    m_hoverImage->SetOpacity(50.0f);
    m_hoverImage->SetVisible(false);
    SetScaleOne(kScale);
    SetAnchor(HS_UL); // home positions are board coordinates from the container's corner
    SetCatchTouch(true);
    SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) { return OnEvent(type); });
}

void CGameTile::ApplyTileSet(int tileSet) {
    if (tileSet == -1 || tileSet == m_tileSet)
        return;
    SetTileSet(tileSet);
    m_selectLight->SetTexture(TileFolder(m_tileSet) + "active_light.png");
    m_hoverImage->SetTexture(TileFolder(m_tileSet) + "bone_normal.png");
}

void CGameTile::ShowRecord(const CTile& tile) {
    if (tile.suit != m_suit)
        SetSuit(tile.suit);
    if (tile.type != m_type || tile.silverLook != m_silver)
        SetType(tile.type, tile.silverLook);
    SetSelectedLook(tile.selected);
}

void CGameTile::SetSelectedLook(bool on) {
    if (m_selectLight->IsVisible() != on)
        m_selectLight->SetVisible(on);
}

void CGameTile::SetHoverLook(bool on) {
    if (m_hoverImage->IsVisible() != on)
        m_hoverImage->SetVisible(on);
}

bool CGameTile::IsHoverShown() const { return m_hoverImage->IsVisible(); }

ReturnCodes CGameTile::OnEvent(CBaseWidget_EventType type) {
    switch (type) {
    case ET_MOUSE_DOWN: return RC_HANDLED;
    case ET_MOUSE_UP:
        if (m_callbacks.click)
            m_callbacks.click(this);
        return RC_HANDLED;
    case ET_MOUSE_MOVE_IN:
        // The topmost tile under the pointer answers; tiles beneath it are not asked.
        if (m_callbacks.hovered)
            m_callbacks.hovered(m_callbacks.canHover && m_callbacks.canHover(this) ? this : nullptr);
        return RC_HANDLED;
    default: return RC_PASS;
    }
}

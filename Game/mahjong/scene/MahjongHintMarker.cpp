#include "mahjong/scene/MahjongHintMarker.h"

#include "mahjong/TileRules.h"
#include "mahjong/scene/GameTile.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ORX;
using namespace ORX::vesper::ui;

void CMahjongHintMarker::Create(CBaseWidget* board, int tileSet) {
    m_board = board;
    for (CImageWidget*& image : m_images) {
        image = CreateWidgetOf<CImageWidget>();
        image->SetTexture(CBaseTile::TileFolder(tileSet) + "hint.png");
        image->SetAnchor(HS_UL);
        image->SetScaleOne(CBaseTile::kScale);
        image->SetVisible(false);
        board->AddChild(image);
    }
}

void CMahjongHintMarker::SetTileSet(int tileSet) {
    for (CImageWidget* image : m_images)
        if (image)
            image->SetTexture(CBaseTile::TileFolder(tileSet) + "hint.png");
}

void CMahjongHintMarker::Hide() {
    m_shown = false;
    m_wait = 0.0f;
    for (CImageWidget* image : m_images)
        if (image)
            image->SetVisible(false);
}

double CMahjongHintMarker::NextChangeIn(bool mayShow) const {
    if (m_shown)
        return 0.0;
    if (!mayShow || !m_images[0])
        return std::numeric_limits<double>::infinity();
    return std::max(0.0, double(kDelay) - double(m_wait));
}

void CMahjongHintMarker::Update(float seconds, bool mayShow, const CBoard& board) {
    if (m_shown) {
        // Both markers pulse between clear and opaque, 300 steps of alpha a second.
        m_phase = std::fmod(m_phase + seconds * 300.0f, 510.0f);
        const float alpha = m_phase <= 255.0f ? m_phase : 510.0f - m_phase;
        for (CImageWidget* image : m_images)
            if (image)
                image->SetOpacity(alpha);
        return;
    }
    if (!mayShow || !m_images[0])
        return;
    m_wait += seconds;
    if (m_wait < kDelay)
        return;
    m_wait = 0.0f;
    const auto pair = MahjongRules::FindAvailablePair(board);
    if (pair.first < 0)
        return;
    m_pair = pair;
    m_shown = true;
    m_phase = 0.0f;
    const Vector canvas(CBaseTile::kCanvasShift * CBaseTile::kScale, CBaseTile::kCanvasShift * CBaseTile::kScale);
    const int indices[2] = {pair.first, pair.second};
    for (int i = 0; i < 2; ++i) {
        m_images[i]->SetPosition(m_tiles[std::size_t(indices[i])]->homePosition + canvas);
        m_images[i]->SetOpacity(0.0f);
        m_images[i]->SetVisible(true);
        m_board->BringChildToFront(m_images[i]);
    }
}

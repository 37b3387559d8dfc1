#include "mahjong/scene/EditorTile.h"

#include "ui/ImageWidget.h"

void CEditorTile::Init(int tileSet) {
    CBaseTile::Init(tileSet);
    x = y = floor = -1;
    ghost = invalid = false;
    if (tileSet != 1)
        SetScaleOne(kScale);
}

void CEditorTile::SetBodyTint(ORX::Color colour) {
    if (m_boneImage)
        m_boneImage->SetColor(colour);
}

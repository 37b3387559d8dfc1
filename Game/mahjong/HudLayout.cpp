#include "mahjong/HudLayout.h"

#include <algorithm>

SMahjongHudLayout LayOutMahjongHud(ORX::Vector visible, const SMahjongHudSizes& sizes) {
    SMahjongHudLayout layout;
    const float wide = sizes.board.x + 2.0f * (sizes.panelWidth + 2.0f * sizes.margin);
    if (visible.x < wide)
        layout.panelScale = sizes.narrowPanelScale;
    const float panel = sizes.panelWidth * layout.panelScale;
    layout.leftX = -visible.x / 2.0f + sizes.margin + panel / 2.0f;
    layout.rightX = -layout.leftX;
    layout.boardLeft = layout.leftX + panel / 2.0f + sizes.margin;
    layout.boardRight = -layout.boardLeft;
    const float width = layout.boardRight - layout.boardLeft;
    if (sizes.board.x > 0.0f && sizes.board.y > 0.0f)
        layout.boardScale = std::clamp(std::min(width / sizes.board.x, visible.y / sizes.board.y), 0.1f, 1.0f);
    return layout;
}

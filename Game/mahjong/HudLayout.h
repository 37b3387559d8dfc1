#pragma once

#include "core/Types.h"

// Where the Mahjong play screen puts its side panels and how large it draws the board, for a
// visible area of any shape (design units, origin at the centre). The counters (or the undo
// panel) keep to the left edge and the buttons to the right; on screens narrower than the
// board and both panels side by side the panels shrink a little and the board scales down to
// the space between them, so nothing covers a tile.
struct SMahjongHudLayout {
    float panelScale = 1.0f;
    float leftX = 0.0f;  // centre of the left panels
    float rightX = 0.0f; // centre of the button column
    float boardScale = 1.0f;
    float boardLeft = 0.0f; // the board's share of the width, between the panels
    float boardRight = 0.0f;
};

struct SMahjongHudSizes {
    ORX::Vector board{864.0f, 720.0f};
    float panelWidth = 220.0f;
    float margin = 8.0f; // between a panel and the screen's edge, and between panel and board
    float narrowPanelScale = 0.8f;
};

SMahjongHudLayout LayOutMahjongHud(ORX::Vector visible, const SMahjongHudSizes& sizes = {});

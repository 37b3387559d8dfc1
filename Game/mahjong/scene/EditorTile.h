#pragma once

#include "mahjong/scene/GameTile.h"

// A tile of the level editor: a placed tile, or a preview ("ghost") of the brush, tinted by
// what it is.
class CEditorTile : public CBaseTile {
public:
    static constexpr ORX::Color kNormalColour = 0xFFFFFFFF;
    static constexpr ORX::Color kGhostColour = 0xC843BAF8;
    static constexpr ORX::Color kInvalidColour = 0x96ED0A0A;

    // Tile set 1 draws unscaled, every other set at the board's 0.75.
    void Init(int tileSet) override;
    void SetBodyTint(ORX::Color colour);

    bool ghost = false;
    bool invalid = false;
    int x = -1;
    int y = -1;
    int floor = -1;
};

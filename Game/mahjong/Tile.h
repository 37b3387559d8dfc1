#pragma once

#include "core/Types.h"
#include "mahjong/Suits.h"

// One tile of a Mahjong board as the rules see it. The scene's and the editor's tile widgets
// wrap these records and redraw themselves from them; nothing here needs a window.
struct CTile {
    int type = kDefaultType;
    int suit = 0;
    bool silverLook = false; // gold body suppressed (relaxed mode)
    bool blocked = false;
    bool darkened = false;
    bool removed = false;
    bool taken = false;
    bool selected = false;
    bool shaking = false;
    int index = -1;
    int x = -1;
    int y = -1;
    int floor = -1;
    ORX::Vector homePosition;

    static constexpr int kDefaultType = 1;

    bool IsGold() const { return type == kTypeGold; }
    bool IsOnBoard() const { return !removed && !taken; }
    bool IsFree() const { return IsOnBoard() && !blocked; }

    // Rejects faces outside 0..49 with the console message "WRONG SUIT !" and keeps the old one.
    bool SetSuit(int newSuit);
    void SetType(int newType, bool silver);
    // Which body image the tile shows: marks always the plain body, gold unless silvered.
    const char* BoneImage() const;
};

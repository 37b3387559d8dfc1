#include "mahjong/Tile.h"

#include "mahjong/Suits.h"
#include "core/Console.h"

bool CTile::SetSuit(int newSuit) {
    // Negative faces are refused too: they would match each other and confuse the builder.
    if (newSuit > SUIT_MARK_LAST || newSuit < 0) {
        ORX::ConsoleError("WRONG SUIT !");
        return false;
    }
    suit = newSuit;
    return true;
}

void CTile::SetType(int newType, bool silver) {
    type = newType;
    silverLook = silver;
}

const char* CTile::BoneImage() const {
    if (suit > SUIT_EXTRA)
        return "bone_normal.png";
    return type == kTypeGold && !silverLook ? "bone_gold.png" : "bone_silver.png";
}

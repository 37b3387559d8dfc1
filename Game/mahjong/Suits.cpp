#include "mahjong/Suits.h"

namespace {

bool IsSeason(int suit) { return suit >= SUIT_SEASON_FIRST && suit <= SUIT_SEASON_LAST; }
bool IsFlower(int suit) { return suit >= SUIT_FLOWER_FIRST && suit <= SUIT_FLOWER_LAST; }

} // namespace

bool TilesMatch(int a, int b) {
    if (a > SUIT_EXTRA && b > SUIT_EXTRA)
        return a > 46 ? b == a - 3 : b == a + 3;
    if (a == SUIT_NONE || b == SUIT_NONE)
        return false;
    if (a == b)
        return true;
    if (IsSeason(a))
        return IsSeason(b);
    if (IsFlower(a))
        return IsFlower(b);
    return false;
}

int BuilderWantedSuit(int suit) {
    if (suit < SUIT_EXTRA)
        return suit;
    return suit <= 46 ? suit + 3 : suit - 3;
}

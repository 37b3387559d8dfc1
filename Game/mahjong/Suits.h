#pragma once

// Tile faces. 0 is "no face yet"; 1..34 ordinary (four of each in a full set); 35..38 the
// seasons and 39..42 the flowers (one of each); 43 an extra face the builder never deals;
// 44..49 designer marks that pair crosswise (44-47, 45-48, 46-49).
enum MahjongSuit {
    SUIT_NONE = 0,
    SUIT_ORDINARY_LAST = 34,
    SUIT_SEASON_FIRST = 35,
    SUIT_SEASON_LAST = 38,
    SUIT_FLOWER_FIRST = 39,
    SUIT_FLOWER_LAST = 42,
    SUIT_EXTRA = 43,
    SUIT_MARK_FIRST = 44,
    SUIT_MARK_LAST = 49,
};

constexpr int kTypeOrdinary = 1;
constexpr int kTypeGold = 3;
constexpr int kFullSetSize = 144;

// Whether two faces form a pair; symmetric, and a faceless tile matches nothing.
bool TilesMatch(int a, int b);

// The face the layout builder looks for to pair with `suit`: the same face, or for suits
// from 43 up the crosswise partner (the builder treats 43 like a mark).
int BuilderWantedSuit(int suit);

#pragma once

#include "mahjong/TakeFlight.h"

#include <array>
#include <functional>
#include <vector>

namespace ORX::vesper::ui {
class CBaseWidget;
}
namespace ORX::vesper::particles {
class CEmmiterWidget;
}
class CBoard;
class CGameTile;

// The tiles' flights over a Mahjong board: in from outside at the start, a taken pair down off
// the screen and back for undo, off the board at the win, the shuffle's gathering and the change
// of tile set. The tile widgets are the scene's; it counts the take flights still in the air.
class CMahjongFlights {
public:
    using Done = std::function<void()>;

    explicit CMahjongFlights(const std::vector<CGameTile*>& tiles) : m_tiles(tiles) {}

    // `board` holds the tiles; the animation queues run under `host`.
    void Attach(ORX::vesper::ui::CBaseWidget* board, ORX::vesper::ui::CBaseWidget* host);

    // Pairs taken whose tiles have not both landed yet.
    int TakesInAir() const { return m_takesInAir; }

    // Floor by floor, from random points outside the board to their homes.
    void FlyIn(const CBoard& board, Done done);
    // The pair down below the screen; `landed` once both are there and the count has dropped.
    void FlyTaken(int first, int second, Done landed);
    // Undo: the pair from below the screen back home along the take's curves.
    void FlyBack(int first, int second, const CBoard& board, Done landed);
    void FlyOff(const CBoard& board, Done done);
    // The tiles on the board gather near the middle, `gathered` deals them anew, they go home, then `done`.
    void Shuffle(const CBoard& board, Done gathered, Done done);
    // Off the board, `change` shows the new faces, in again, then `done`.
    void ChangeTileSet(const CBoard& board, Done change, Done done);

private:
    std::array<TakeFlight::Path, 2> TakePaths(int first, int second) const;
    // A trail emitter playing from `from`, or null while all are flying.
    ORX::vesper::particles::CEmmiterWidget* StartTrail(ORX::Vector from);
    // The tile and its trail along one curve; the emitter goes back before `landed`.
    void FlyCurve(CGameTile* tile, ORX::Vector to, ORX::Vector control, int easing,
                  ORX::vesper::particles::CEmmiterWidget* trail, Done landed);

    const std::vector<CGameTile*>& m_tiles;
    ORX::vesper::ui::CBaseWidget* m_board = nullptr;
    ORX::vesper::ui::CBaseWidget* m_host = nullptr;
    int m_takesInAir = 0;
};

#pragma once

#include <utility>
#include <vector>

namespace ORX::vesper::ui {
class CBaseWidget;
class CImageWidget;
} // namespace ORX::vesper::ui
class CBoard;
class CGameTile;

// The hint on a Mahjong board: after a while without a move, two pulsing markers over a free
// pair. The tile widgets are the scene's.
class CMahjongHintMarker {
public:
    static constexpr float kDelay = 10.0f;

    explicit CMahjongHintMarker(const std::vector<CGameTile*>& tiles) : m_tiles(tiles) {}

    // Both markers, hidden, on the board in the tile set's look.
    void Create(ORX::vesper::ui::CBaseWidget* board, int tileSet);
    void SetTileSet(int tileSet);
    // Hides the markers; the wait for the next hint starts again.
    void Hide();
    void RestartWait() { m_wait = 0.0f; }
    // Pulses shown markers; otherwise, while `mayShow`, waits out the delay and marks a free pair.
    void Update(float seconds, bool mayShow, const CBoard& board);
    // Seconds until Update changes what shows: 0 while the markers pulse, the rest of the wait
    // while it runs, infinity otherwise.
    double NextChangeIn(bool mayShow) const;
    // The marked pair, -1 and -1 while none is shown.
    std::pair<int, int> Pair() const { return m_shown ? m_pair : std::make_pair(-1, -1); }

private:
    const std::vector<CGameTile*>& m_tiles;
    ORX::vesper::ui::CBaseWidget* m_board = nullptr;
    ORX::vesper::ui::CImageWidget* m_images[2] = {nullptr, nullptr};
    float m_wait = 0.0f;
    bool m_shown = false;
    float m_phase = 0.0f;
    std::pair<int, int> m_pair{-1, -1};
};

#pragma once

#include <string>
#include <vector>

// The music of the game scenes: the tracks of the configuration's `in_game_music_xml`, in random
// order without playing the same track twice in a row. It keeps itself going through a small
// ticker under the scene manager's root, so every game scene gets it without asking.
class CInGamePlaylist {
public:
    static constexpr float kCheckSeconds = 0.25f;

    CInGamePlaylist();

    // previous -1 with the current track still playing does nothing; otherwise a new track.
    void Play(int previous);
    void StopAll();
    // Moves on when the current track has ended; called by the ticker.
    void Tick();

    bool IsActive() const { return m_active; }
    int GetCurrent() const { return m_current; }
    const std::vector<std::string>& GetTracks() const { return m_tracks; }

private:
    void EnsureTicker();

    std::vector<std::string> m_tracks;
    int m_current = -1;
    bool m_active = false;
    bool m_tickerAttached = false;
};

CInGamePlaylist& InGamePlaylist();

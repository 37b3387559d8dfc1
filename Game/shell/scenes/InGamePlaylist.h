#pragma once

#include <string>
#include <vector>

// The music of the game scenes: the tracks of the configuration's `in_game_music_xml`, in random
// order without playing the same track twice in a row. The sound manager tells it when a track
// has played out, so it keeps itself going for every game scene without asking.
class CInGamePlaylist {
public:
    CInGamePlaylist();

    // previous -1 with the current track still playing does nothing; otherwise a new track.
    void Play(int previous);
    void StopAll();
    // Moves on when the stream that ended is the current track.
    void OnStreamEnded(const std::string& name);

    bool IsActive() const { return m_active; }
    int GetCurrent() const { return m_current; }
    const std::vector<std::string>& GetTracks() const { return m_tracks; }

private:
    void EnsureListener();

    std::vector<std::string> m_tracks;
    int m_current = -1;
    bool m_active = false;
    bool m_listening = false;
};

CInGamePlaylist& InGamePlaylist();

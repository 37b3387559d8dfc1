#pragma once

#include "shell/ResumeRecord.h"

#include <string>

// The resume record of one level for the current player, in the save folder beside the
// profile. Game scenes save after every move and clear it when the level ends or restarts.
class CLevelResume {
public:
    enum Found { RESUME_NONE, RESUME_FOUND, RESUME_DAMAGED };

    CLevelResume() = default;
    CLevelResume(std::string game, int pack, int level, int mode);

    // Reads the record (LoadPlayerResume). A damaged one is logged, removed and reported as
    // DAMAGED; one of another player or level offers nothing.
    Found Load();
    const CNumberLists& State() const { return m_loaded; }
    // Writes the state durably; false (logged once) when it cannot be written.
    bool Save(const CNumberLists& state);
    void Clear();

private:
    // Empty without a real player (a stand-in profile keeps nothing).
    std::string Path() const;
    SResumeKey Key() const;

    std::string m_game;
    int m_pack = 0;
    int m_level = 0;
    int m_mode = 0;
    CNumberLists m_loaded;
    bool m_saveFailed = false;
};

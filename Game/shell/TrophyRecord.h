#pragma once

#include <string>

// One trophy's progress: done once count reaches need, and never open again.
struct TrophyRecord {
    std::string id;
    int need = 0;
    int count = 0;
    bool done = false;
};

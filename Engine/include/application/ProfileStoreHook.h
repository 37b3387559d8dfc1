#pragma once

#include <string>

namespace ORX {

// What the engine asks of the game's profile store: load when the engine is ready,
// save everything when the player quits.
class IProfileStore {
public:
    virtual ~IProfileStore() = default;
    virtual void LoadAll(const std::string& company, const std::string& product, const std::string& publisher) = 0;
    virtual void SaveAll() = 0;
};

} // namespace ORX

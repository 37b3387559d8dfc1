#pragma once

#include <string>

namespace ORX {

// What the engine asks of the game's profile store: load when the engine is ready, write what
// play changed once after every frame's update, save everything when the player quits.
class IProfileStore {
public:
    virtual ~IProfileStore() = default;
    virtual void LoadAll(const std::string& company, const std::string& product, const std::string& publisher) = 0;
    virtual void SaveIfChanged() = 0;
    virtual void SaveAll() = 0;
};

} // namespace ORX

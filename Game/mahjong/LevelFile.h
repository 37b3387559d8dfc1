#pragma once

#include "mahjong/Board.h"

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}
namespace ORX {
class CResourcesManager;
}

// One <object> of a level file.
struct CLevelObject {
    int x = 0;
    int y = 0;
    int floor = 0;
    int type = 0;
    int suit = 0;

    bool operator==(const CLevelObject&) const = default;
};

// What a level file says: goals, the builder's pair distance and the tiles in document order.
struct CLevelData {
    int distance = 0;
    int minStepTask = 0;
    int maxStepTask = 0;
    std::vector<CLevelObject> objects;
    int goldTotal = 0;
    // Anchor extremes for centring; start values mean "no tile".
    int minX = CBoard::kColumns, maxX = -1, minY = CBoard::kRows, maxY = -1;
    // Where the level belongs in the library; 0 when the file does not say.
    int pack = 0;
    int level = 0;

    bool Empty() const { return objects.empty(); }
    bool operator==(const CLevelData&) const = default;
};

// Reads a parsed level. Objects outside the 31 x 19 x 20 grid are dropped with a console
// message naming `sourceName`; a document without a <tiles> root gives an empty level.
CLevelData ReadLevel(const pugi::xml_document& document, const std::string& sourceName);
CLevelData ReadLevelFromBytes(const void* bytes, std::size_t size, const std::string& sourceName);

// The level file ReadLevel reads back to the same record: goals, distance, pack and level, the
// objects in order. A non-empty `comment` heads the file (the level tool names the level there).
std::string WriteLevel(const CLevelData& level, const std::string& comment);

// "xml/levels/<pack>/<level>.xml", or the editor's "xml/levels/temp.xml" when either is -1.
std::string LevelPath(int pack, int level);

// The editor's copy in the player's data folder when there is one (UserLevels.h), else the
// shipped level through the resource manager (loose file or pack), released again.
CLevelData LoadLevelResource(ORX::CResourcesManager& resources, int pack, int level);

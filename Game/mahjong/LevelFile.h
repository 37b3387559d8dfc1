#pragma once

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
};

// What a level file says: goals, the builder's pair distance and the tiles in document order.
struct CLevelData {
    int distance = 0;
    int minStepTask = 0;
    int maxStepTask = 0;
    std::vector<CLevelObject> objects;
    int goldTotal = 0;
    // Anchor extremes for centring; start values mean "no tile".
    int minX = 31, maxX = -1, minY = 19, maxY = -1;

    bool Empty() const { return objects.empty(); }
};

// Reads a parsed level. Objects outside the 31 x 19 x 20 grid are dropped with a console
// message naming `sourceName`; a document without a <tiles> root gives an empty level.
CLevelData ReadLevel(const pugi::xml_document& document, const std::string& sourceName);
CLevelData ReadLevelFromBytes(const void* bytes, std::size_t size, const std::string& sourceName);

// "xml/levels/<pack>/<level>.xml", or the editor's "xml/levels/temp.xml" when either is -1.
std::string LevelPath(int pack, int level);

// Opens the level through the resource manager (loose file or pack) and releases it again.
CLevelData LoadLevelResource(ORX::CResourcesManager& resources, int pack, int level);

#include "mahjong/LevelFile.h"

#include "mahjong/Board.h"
#include "mahjong/UserLevels.h"
#include "core/Console.h"
#include "core/XmlValues.h"
#include "resources/ResourcesManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

namespace {

int Attribute(const pugi::xml_node& node, const char* name) { return ORX::vesper::ui::AttrInt(node, name, 0); }

// An XML comment may not hold "--": a level name with dashes must not make the file unreadable.
std::string CommentText(const std::string& text) {
    std::string safe;
    for (char c : text) {
        if (c == '-' && !safe.empty() && safe.back() == '-')
            safe += ' ';
        safe += c;
    }
    return safe;
}

bool InsideGrid(const CLevelObject& object) {
    return object.x >= 0 && object.x < CBoard::kColumns && object.y >= 0 && object.y < CBoard::kRows &&
           object.floor >= 0 && object.floor < CBoard::kFloors;
}

} // namespace

CLevelData ReadLevel(const pugi::xml_document& document, const std::string& sourceName) {
    CLevelData level;
    const pugi::xml_node root = document.child("tiles");
    if (!root) {
        ORX::ConsoleError("Level " + sourceName + " has no <tiles> root; the board stays empty");
        return level;
    }
    level.distance = Attribute(root, "distance");
    level.minStepTask = Attribute(root, "min_step_task");
    level.maxStepTask = Attribute(root, "max_step_task");
    level.pack = Attribute(root, "pack");
    level.level = Attribute(root, "level");
    for (const pugi::xml_node node : root.children("object")) {
        CLevelObject object;
        object.x = Attribute(node, "x");
        object.y = Attribute(node, "y");
        object.floor = Attribute(node, "floor");
        object.type = Attribute(node, "type");
        object.suit = Attribute(node, "suit");
        if (!InsideGrid(object)) {
            ORX::ConsoleError("Level " + sourceName + ": tile at (" + std::to_string(object.x) + ", " +
                              std::to_string(object.y) + ", " + std::to_string(object.floor) +
                              ") lies outside the grid and is skipped");
            continue;
        }
        level.minX = std::min(level.minX, object.x);
        level.maxX = std::max(level.maxX, object.x);
        level.minY = std::min(level.minY, object.y);
        level.maxY = std::max(level.maxY, object.y);
        if (object.type == kTypeGold)
            ++level.goldTotal;
        level.objects.push_back(object);
    }
    return level;
}

CLevelData ReadLevelFromBytes(const void* bytes, std::size_t size, const std::string& sourceName) {
    pugi::xml_document document;
    if (!bytes || !document.load_buffer(bytes, size)) {
        ORX::ConsoleError("Level " + sourceName + " is not readable XML; the board stays empty");
        return {};
    }
    return ReadLevel(document, sourceName);
}

std::string WriteLevel(const CLevelData& level, const std::string& comment) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (!comment.empty())
        out << "<!-- " << CommentText(comment) << " -->\n";
    out << "<tiles distance=\"" << level.distance << "\" min_step_task=\"" << level.minStepTask << "\" max_step_task=\""
        << level.maxStepTask << "\" pack=\"" << level.pack << "\" level=\"" << level.level << "\">\n";
    for (const CLevelObject& o : level.objects)
        out << "  <object x=\"" << o.x << "\" y=\"" << o.y << "\" floor=\"" << o.floor << "\" type=\"" << o.type
            << "\" suit=\"" << o.suit << "\"/>\n";
    out << "</tiles>\n";
    return out.str();
}

std::string LevelPath(int pack, int level) {
    if (pack == -1 || level == -1)
        return "xml/levels/temp.xml";
    return "xml/levels/" + std::to_string(pack) + "/" + std::to_string(level) + ".xml";
}

CLevelData LoadLevelResource(ORX::CResourcesManager& resources, int pack, int level) {
    if (std::string bytes; ReadMyLevel(pack, level, bytes))
        return ReadLevelFromBytes(bytes.data(), bytes.size(), "My levels " + std::to_string(level));
    if (std::string bytes; ReadUserLevel(pack, level, bytes)) {
        // A damaged copy of the editor would hide the shipped level behind an empty board: the
        // shipped one is played, and the player's file is left for the editor to mend.
        const std::string file = UserLevelFile(pack, level);
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
        if (parsed && document.child("tiles"))
            return ReadLevel(document, file);
        ORX::ConsoleError("The editor's level " + file + " cannot be read (" +
                          (parsed ? std::string("no <tiles> element in it")
                                  : ORX::XmlParseError(parsed, bytes.data(), bytes.size())) +
                          "); the shipped level is played instead and the file is left as it is");
    }
    const std::string path = LevelPath(pack, level);
    ORX::ResourceHandle<ORX::CXMLResource> xml = resources.GetXML(path);
    if (!xml)
        return {};
    return ReadLevel(xml->Document(), path);
}

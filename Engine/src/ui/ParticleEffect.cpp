#include "ui/ParticleEffect.h"

#include "core/Console.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <cmath>
#include <string_view>

namespace ORX::vesper::particles {
namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

pugi::xml_node FindById(const pugi::xml_node& parent, std::string_view id) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && id == child.attribute("id").as_string())
            return child;
    return {};
}

// The element with this id, or a report naming what is missing.
pugi::xml_node Require(const pugi::xml_node& root, const char* id) {
    pugi::xml_node node = FindById(root, id);
    if (!node)
        ConsoleError(std::string(id) + " param is not exist");
    return node;
}

SRange ReadRange(const pugi::xml_node& node, const char* low, const char* high, float factor = 1.0f) {
    return {ui::AttrFloat(node, low) * factor, ui::AttrFloat(node, high) * factor};
}

SColor4 ReadColor(const pugi::xml_node& color, const char* id) {
    const pugi::xml_node stage = FindById(color, id);
    return {float(ui::AttrInt(stage, "r")), float(ui::AttrInt(stage, "g")), float(ui::AttrInt(stage, "b")),
            float(ui::AttrInt(stage, "a"))};
}

void ReadZone(const pugi::xml_node& zone, SEffectParams& params) {
    const std::string_view type = zone.attribute("type").as_string();
    const float p[4] = {ui::AttrFloat(zone, "p1"), ui::AttrFloat(zone, "p2"), ui::AttrFloat(zone, "p3"),
                        ui::AttrFloat(zone, "p4")};
    if (type == "rectangle") {
        params.zone = ZONE_RECTANGLE;
        params.zoneHalf = {p[0] / 2.0f, p[1] / 2.0f, 0.0f, 0.0f};
    } else if (type == "circle") {
        params.zone = ZONE_CIRCLE;
        params.zoneParams = {p[0], p[1], 0.0f, 0.0f};
    } else if (type == "oval") {
        params.zone = ZONE_OVAL;
        params.zoneParams = {p[0], p[1], p[2], p[3]};
    } else if (type == "rectangle_border") {
        params.zone = ZONE_RECTANGLE_BORDER;
        params.zoneHalf = {p[0] / 2.0f, p[1] / 2.0f, p[2] / 2.0f, p[3] / 2.0f};
    }
}

} // namespace

void ReadParticleEffect(const pugi::xml_node& root, SEffectParams& params, SEffectFile& file,
                        const std::string& source) {
    file.texture = root.attribute("texture").as_string();
    file.count = ui::AttrInt(root, "count");
    if (pugi::xml_node node = Require(root, "velocity"))
        params.velocity = ReadRange(node, "velocity", "max_velocity");
    if (pugi::xml_node node = Require(root, "angle"))
        params.angle = ReadRange(node, "angle", "max_angle", kDegreesToRadians);
    if (pugi::xml_node node = Require(root, "size")) {
        params.size[0] = ReadRange(node, "sizex", "maxsizex");
        params.size[1] = ReadRange(node, "sizey", "maxsizey");
        params.size[2] = ReadRange(node, "sizez", "maxsizez");
    }
    if (pugi::xml_node node = Require(root, "color")) {
        params.startColor = ReadColor(node, "start");
        params.midColor = ReadColor(node, "mid");
        params.endColor = ReadColor(node, "end");
    }
    if (pugi::xml_node node = Require(root, "life_time"))
        params.life = ReadRange(node, "time", "max_time");
    if (pugi::xml_node node = Require(root, "angular_velocity"))
        params.angularVelocity = ReadRange(node, "velocity", "max_velocity");
    if (pugi::xml_node node = Require(root, "speed"))
        params.speed = ReadRange(node, "speed", "max_speed");
    if (pugi::xml_node node = Require(root, "emission_rate"))
        params.rate = std::trunc(ui::AttrFloat(node, "rate"));
    if (pugi::xml_node node = Require(root, "additive"))
        file.additive = ui::AttrBool(node, "additive");
    if (pugi::xml_node node = FindById(root, "zone"))
        ReadZone(node, params);
    if (pugi::xml_node node = FindById(root, "pre_run")) {
        const float seconds = ui::AttrFloat(node, "rate");
        file.preRunSeconds = seconds >= 0.0f && seconds <= kMaxPreRunSeconds ? seconds
                             : seconds > kMaxPreRunSeconds                    ? kMaxPreRunSeconds
                                                                              : 0.0f;
        if (file.preRunSeconds != seconds)
            ConsoleError("The particle effect \"" + source + "\" pre-runs " + node.attribute("rate").as_string() +
                         " seconds; it gets " + std::to_string(file.preRunSeconds) + ".");
    }
}

} // namespace ORX::vesper::particles

#pragma once

#include <pugixml.hpp>

#include <cstdio>
#include <string>

// The few spellings the profile document uses for its values.
namespace ProfileXml {

inline const char* Bool(bool value) { return value ? "true" : "false"; }

inline std::string Int(int value) { return std::to_string(value); }

inline std::string Float(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

// <element value="..."/> under parent.
inline void SetValue(pugi::xml_node parent, const char* element, const std::string& value) {
    parent.append_child(element).append_attribute("value").set_value(value.c_str());
}

inline pugi::xml_attribute Value(pugi::xml_node parent, const char* element) {
    return parent.child(element).attribute("value");
}

} // namespace ProfileXml

#pragma once

#include <string>

namespace pugi {
class xml_node;
}

namespace ORX::vesper::ui {

class CBaseWidget;

// Reads layout XML into widgets. An element is read in this order: its template (another
// layout read into the same widget), its own attributes, the kind's attributes through
// ParseAttributes, its child objects made by the widget factory, then OnLoaded.
//
// A template that uses itself, directly or through other templates, is skipped, and objects
// nested deeper than kMaxLayoutDepth (templates count as levels) are left out; both are
// reported with the file's name.
inline constexpr int kMaxLayoutDepth = 64;

// Reads a layout resource's root element into the widget. False, and the widget untouched,
// when there is no interface to load from, the file is missing or empty, or it is a template
// already being read.
bool LoadLayoutFile(CBaseWidget& widget, const std::string& resource);
// Reads one element into the widget, for layouts that do not come from the resources.
void LoadLayoutElement(CBaseWidget& widget, const pugi::xml_node& element);
// The layout file whose objects are being read (for messages), or "a layout".
std::string LayoutBeingRead();

} // namespace ORX::vesper::ui

#include "ui/LayoutLoader.h"

#include "core/Console.h"
#include "core/XmlValues.h"
#include "ui/BaseWidget.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ORX::vesper::ui {
namespace {

// Layout files being read, outermost first, and how deep the objects being read are nested.
// Both stop the reader's recursion before it can exhaust the stack. They are per thread, not
// per call, because a widget may read another layout from inside its own ParseAttributes.
thread_local std::vector<std::string> t_layoutFiles;
thread_local int t_layoutDepth = 0;

struct SLayoutLevel {
    SLayoutLevel() { ++t_layoutDepth; }
    ~SLayoutLevel() { --t_layoutDepth; }
    SLayoutLevel(const SLayoutLevel&) = delete;
    SLayoutLevel& operator=(const SLayoutLevel&) = delete;
};

// An unknown blend name keeps the widget's blend but still tells it the blend was set.
int ReadBlend(std::string_view name, int current) {
    if (name == "add")
        return BLEND_ADD;
    if (name == "mod")
        return BLEND_MODULATE;
    if (name == "screen")
        return BLEND_SCREEN;
    return current;
}

// The object elements from `first` on, each made by the factory and added to the parent before
// it reads itself, so that it anchors and cascades from its parent while it loads.
void LoadChildObjects(CBaseWidget& parent, const pugi::xml_node& first) {
    if (t_layoutDepth >= kMaxLayoutDepth) {
        ConsoleError(LayoutBeingRead() + ": objects nest deeper than " + std::to_string(kMaxLayoutDepth) +
                     " levels (templates included); the deeper ones are skipped.");
        return;
    }
    for (pugi::xml_node element = first; element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element || std::string_view(element.name()) != "object")
            continue;
        const std::string type = element.attribute("type").as_string();
        CBaseWidget* child = CWidgetFactory::Instance().CreateWidget(type);
        if (!child) {
            ConsoleError("Unknown widget type \"" + type + "\" in a layout; the element and its children are skipped.");
            continue;
        }
        parent.AddChild(child);
        LoadLayoutElement(*child, element);
    }
}

} // namespace

std::string LayoutBeingRead() { return t_layoutFiles.empty() ? std::string("a layout") : t_layoutFiles.back(); }

bool LoadLayoutFile(CBaseWidget& widget, const std::string& resource) {
    if (!Ui())
        return false;
    if (std::find(t_layoutFiles.begin(), t_layoutFiles.end(), resource) != t_layoutFiles.end()) {
        std::string chain;
        for (const std::string& name : t_layoutFiles)
            chain += name + " -> ";
        ConsoleError("Layout template loop: " + chain + resource + "; the repeated template is skipped.");
        return false;
    }
    auto file = Ui()->Resources().GetXML(resource);
    if (!file)
        return false;
    const pugi::xml_node element = file->Document().document_element();
    if (!element)
        return false;
    t_layoutFiles.push_back(resource);
    LoadLayoutElement(widget, element);
    t_layoutFiles.pop_back();
    return true;
}

void LoadLayoutElement(CBaseWidget& widget, const pugi::xml_node& node) {
    const SLayoutLevel level;
    // No layout pass until the box, pivot and anchor are all read.
    widget.SetLoading(true);
    if (pugi::xml_attribute templ = node.attribute("template")) {
        LoadLayoutFile(widget, templ.value());
        widget.SetLoading(true);
    }
    if (HasAttr(node, "name"))
        widget.SetName(node.attribute("name").as_string());
    if (HasAttr(node, "tag"))
        widget.SetTag(AttrInt(node, "tag"));
    const Vector position(AttrFloat(node, "x"), AttrFloat(node, "y"), AttrFloat(node, "z"));
    const float width = AttrFloat(node, "width"), height = AttrFloat(node, "height");
    const float angle = AttrFloat(node, "angle");
    const int layer = AttrInt(node, "layer");
    Vector scale;
    if (HasAttr(node, "scale")) {
        const float s = AttrFloat(node, "scale");
        scale = Vector(s, s, s);
    } else {
        scale = Vector(AttrFloat(node, "sx", 1.0f), AttrFloat(node, "sy", 1.0f), AttrFloat(node, "sz", 1.0f));
    }
    if (HasAttr(node, "color"))
        widget.SetColor(ParseColor(node.attribute("color").as_string()), true);
    if (HasAttr(node, "blend"))
        widget.SetBlend(ReadBlend(node.attribute("blend").as_string(), widget.GetBlend()));
    if (HasAttr(node, "hide"))
        widget.SetVisible(!AttrBool(node, "hide"));
    widget.SetPosition(position);
    widget.SetSize(width, height, 0.0f);
    widget.SetScale(scale);
    // Folded once only: 730 degrees becomes 370.
    widget.SetRotationAsIs(angle >= 360.0f ? angle - 360.0f : (angle < 0.0f ? angle + 360.0f : angle));
    widget.SetLayer(layer);
    if (HasAttr(node, "scale9"))
        widget.SetScale9(AttrBool(node, "scale9"));
    widget.SetHotSpot(ParseHotSpot(node.attribute("hot_spot").as_string()));
    widget.SetAnchor(ParseHotSpot(node.attribute("anchor").as_string()));
    widget.SetLoading(false);
    widget.UpdateLayout();
    widget.ParseAttributes(node);
    if (HasAttr(node, "disable"))
        widget.SetDisabled(AttrBool(node, "disable"));
    if (HasAttr(node, "touch"))
        widget.SetCatchTouch(AttrBool(node, "touch"));
    if (HasAttr(node, "updatable"))
        widget.SetUpdatable(AttrBool(node, "updatable"));
    if (HasAttr(node, "cascade_opacity"))
        widget.SetCascadeOpacity(AttrBool(node, "cascade_opacity"));
    widget.SetDebug(AttrBool(node, "debug"));
    if (pugi::xml_node first = node.first_child())
        LoadChildObjects(widget, first);
    widget.OnLoaded();
    if (widget.GetChildOrdering() == 1)
        widget.SortChildren();
    widget.UpdateLayout();
}

} // namespace ORX::vesper::ui

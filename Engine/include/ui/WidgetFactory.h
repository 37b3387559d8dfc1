#pragma once

#include "ui/BaseWidget.h"
#include "ui/WidgetCollector.h"

#include <functional>
#include <map>
#include <string>

namespace ORX::vesper::ui {

// Creates a widget of a kind in code: construct, OnCreate, register with the collector.
template <typename T, typename... Args>
T* CreateWidgetOf(Args&&... args) {
    T* widget = new T(std::forward<Args>(args)...);
    widget->OnCreate();
    CWidgetCollector::Instance().Register(widget);
    return widget;
}

// The layout `type` names and the kinds they create.
class CWidgetFactory {
public:
    using Maker = std::function<CBaseWidget*()>;

    static CWidgetFactory& Instance();

    template <typename T>
    void Register(const std::string& type) {
        m_makers[type] = [] { return CreateWidgetOf<T>(); };
    }
    // Null for a type nobody registered.
    CBaseWidget* CreateWidget(const std::string& type) const;

private:
    CWidgetFactory();
    std::map<std::string, Maker> m_makers;
};

} // namespace ORX::vesper::ui

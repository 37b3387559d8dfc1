#include "ui/WidgetFactory.h"

#include "ui/WidgetKinds.h"

namespace ORX::vesper::ui {

CWidgetFactory::CWidgetFactory() {
    Register<CBaseWidget>("container");
    RegisterWidgetKinds(*this);
}

CWidgetFactory& CWidgetFactory::Instance() {
    static CWidgetFactory factory;
    return factory;
}

CBaseWidget* CWidgetFactory::CreateWidget(const std::string& type) const {
    auto found = m_makers.find(type);
    return found == m_makers.end() ? nullptr : found->second();
}

} // namespace ORX::vesper::ui

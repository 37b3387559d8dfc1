#include "ui/CursorWidget.h"

#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"

namespace ORX::vesper::ui {

void CCursorWidget::OnCreate() {
    // A pointer never takes part in input itself.
    SetCatchTouch(false);
    SetCatchKeys(false);
    m_image = CreateWidgetOf<CImageWidget>();
    // Upper-left to upper-left: the picture hangs from the pointer whatever the container's size.
    m_image->SetHotSpot(HS_UL);
    m_image->SetAnchor(HS_UL);
    AddChild(m_image);
}

void CCursorWidget::SetPicture(const std::string& texture) { m_image->SetTexture(texture); }

} // namespace ORX::vesper::ui

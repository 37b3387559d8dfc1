#include "ui/UiContext.h"

#include "ui/WidgetKinds.h"

namespace ORX::vesper::ui {
namespace {
const CUiContext* g_context = nullptr;
}

const CUiContext* Ui() { return g_context; }
void SetUi(const CUiContext* context) { g_context = context; }

CPictureSources CUiContext::Pictures() const {
    return CPictureSources{Editions(), Atlases(), Resources(), TextureManager(), WidgetLocaleName()};
}

} // namespace ORX::vesper::ui

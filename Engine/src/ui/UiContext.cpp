#include "ui/UiContext.h"

namespace ORX::vesper::ui {
namespace {
const CUiContext* g_context = nullptr;
}

const CUiContext* Ui() { return g_context; }
void SetUi(const CUiContext* context) { g_context = context; }

} // namespace ORX::vesper::ui

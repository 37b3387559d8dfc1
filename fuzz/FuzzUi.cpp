#include "FuzzUi.h"

#include "core/RenderState.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "ui/WidgetCollector.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"

#include <memory>

namespace ORX::fuzz {

CFuzzUi::CFuzzUi() {
    SilenceLog();
    m_app.Screen().resourceRoot = m_folder.Root();
    m_app.Init();
    SetCurrentApplication(&m_app);
    vesper::ui::RegisterWidgetKinds();
    m_app.Render().Init(std::make_unique<CHeadlessRenderDevice>());
}

CFuzzUi::~CFuzzUi() {
    vesper::ui::CWidgetCollector::Instance().Collect();
    SetCurrentApplication(nullptr);
}

void CFuzzUi::Clear() {
    m_folder.Clear();
    m_app.Resources().Purge();
}

vesper::ui::CBaseWidget* CFuzzUi::MakeRoot() { return vesper::ui::CreateWidgetOf<vesper::ui::CBaseWidget>(); }

void CFuzzUi::Exercise(vesper::ui::CBaseWidget* root, int frames, float seconds) {
    // Whole frames, as the game draws them: the frame filter keeps a frame until it is presented.
    for (int i = 0; i < frames; ++i) {
        root->Update(seconds);
        m_app.Render().BeginFrame();
        CRenderState state;
        state.PushIdentity();
        root->Draw(state);
        m_app.Render().EndFrame();
    }
    root->Destroy();
    vesper::ui::CWidgetCollector::Instance().Collect();
    m_app.Resources().Purge();
}

} // namespace ORX::fuzz

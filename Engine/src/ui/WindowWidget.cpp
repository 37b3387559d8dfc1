#include "ui/WindowWidget.h"

#include "platform/VirtualKeys.h"

#include "ui/UiContext.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/Easing.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/ScaleActions.h"

#include <pugixml.hpp>

#include <algorithm>

namespace ORX::vesper::ui {
namespace {

// The dimming covers the visible design area, centred on the origin (1366 x 768 without a screen).
constexpr float kDarkHalfWidth = 684.0f;
constexpr float kDarkHalfHeight = 385.0f;
// A window larger than the visible area is drawn smaller, this far from its edges.
constexpr float kScreenMargin = 8.0f;

} // namespace

void CWindowWidget::OnCreate() {
    SetCatchKeys(true);
    SetCatchTouch(true);
    SetUpdatable(true);
    SetDisabled(true);
    SetOpacity(0.0f);
    m_modal = false;
    m_open = false;
    m_darker = true;
    m_closeOnEscape = true;
    m_openSound = "open_window";
    m_closeSound = "close_window";
}

void CWindowWidget::ParseAttributes(const pugi::xml_node& element) {
    m_modal = AttrBool(element, "is_modal", false);
    if (HasAttr(element, "is_darker"))
        m_darker = AttrBool(element, "is_darker");
    if (HasAttr(element, "esc"))
        m_closeOnEscape = AttrBool(element, "esc");
}

ReturnCodes CWindowWidget::MouseMove(const Vector& point) {
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    return m_modal ? RC_HANDLED : result;
}

ReturnCodes CWindowWidget::MouseDown(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseDown(point, button);
    return m_modal ? RC_HANDLED : result;
}

ReturnCodes CWindowWidget::MouseUp(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    return m_modal ? RC_HANDLED : result;
}

ReturnCodes CWindowWidget::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    return m_modal ? RC_HANDLED : result;
}

ReturnCodes CWindowWidget::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    // A game controller's B backs out of a window as Escape does.
    if (m_closeOnEscape && (key == kEscapeKey || key == VK_GAMEPAD_B) && result != RC_HANDLED) {
        Hide();
        return RC_HANDLED;
    }
    return m_modal ? RC_HANDLED : result;
}

ReturnCodes CWindowWidget::Update(float seconds) {
    const ReturnCodes result = CBaseWidget::Update(seconds);
    if (m_modal && m_open)
        return RC_HANDLED;
    return result;
}

int CWindowWidget::DrawSelf(CRenderState&) {
    m_lastDarkening = 0;
    if (!m_darker || !IsVisible() || !m_open || !Ui())
        return 0;
    m_lastDarkening = GetAlpha() / 2;
    if (m_lastDarkening == 0)
        return 0;
    CRender& render = Ui()->Render();
    render.SetBlendMode(BLEND_NORMAL);
    const Vector area = Ui()->Screen().visibleArea;
    const float halfWidth = std::max(kDarkHalfWidth, area.x / 2.0f + 1.0f);
    const float halfHeight = std::max(kDarkHalfHeight, area.y / 2.0f + 1.0f);
    render.DrawMesh(nullptr, Mesh::Quad(-halfWidth, -halfHeight, halfWidth, halfHeight, Color(m_lastDarkening) << 24));
    return 0;
}

void CWindowWidget::Show() {
    m_open = true;
    SetDisabled(false);
    OnShow();
    PlayOpenAnimation();
    PlayUiSound(m_openSound);
}

void CWindowWidget::Hide() {
    m_open = false;
    SetDisabled(true);
    OnHide();
    PlayCloseAnimation();
    PlayUiSound(m_closeSound);
}

float CWindowWidget::FitScale() const {
    const Vector size = GetSize();
    const Vector area = Ui() ? Ui()->Screen().visibleArea : Vector();
    if (size.x <= 0.0f || size.y <= 0.0f || area.x <= 0.0f || area.y <= 0.0f || (size.x <= area.x && size.y <= area.y))
        return 1.0f;
    return std::min(area.x / (size.x + 2.0f * kScreenMargin), area.y / (size.y + 2.0f * kScreenMargin));
}

void CWindowWidget::OnRenderChange(RenderChangeType type) {
    CBaseWidget::OnRenderChange(type);
    if (type == RENDER_RESET_END && m_open && !m_animation)
        SetScaleOne(FitScale());
}

void CWindowWidget::PlayOpenAnimation() {
    using namespace helpers;
    const float fit = FitScale();
    SetOpacity(0.0f);
    SetScaleOne(0.4f * fit);
    CActionQueue* queue = CActionQueue::Create();
    // The fade and the growth run together; the notification waits for both.
    queue->AddAction(new CShowAction(kAnimationSeconds, this, EASING_SINE_IN, 0.0f));
    queue->AddAction(new CScaleToAction(kAnimationSeconds, this, fit, fit, 1.0f, EASING_SINE_IN, -1.0f));
    queue->AddAction(new CCallbackAction([this, queue] { FinishAnimation(queue, true); }));
    StartAnimation(queue, true);
}

void CWindowWidget::PlayCloseAnimation() {
    using namespace helpers;
    CActionQueue* queue = CActionQueue::Create();
    queue->AddAction(new CHideAction(kAnimationSeconds, this, EASING_SINE_OUT, 0.0f));
    const float grown = 1.3f * FitScale();
    queue->AddAction(new CScaleToAction(kAnimationSeconds, this, grown, grown, 1.3f, EASING_SINE_OUT, -1.0f));
    queue->AddAction(new CCallbackAction([this, queue] { FinishAnimation(queue, false); }));
    StartAnimation(queue, false);
}

void CWindowWidget::StartAnimation(helpers::CActionQueue* queue, bool) {
    if (m_animation) {
        // Destroyed without finishing, so the interrupted animation does not report its end.
        // Only marked: the sweep drops it, so a walk over the children is never disturbed.
        helpers::CActionQueue* old = m_animation;
        m_animation = nullptr;
        old->Destroy();
    }
    m_animation = queue;
    AddChild(queue);
}

void CWindowWidget::FinishAnimation(helpers::CActionQueue* queue, bool opening) {
    if (m_animation != queue)
        return; // replaced, or finished by a stop after being replaced
    m_animation = nullptr;
    // Finished queues would pile up under a window that opens again and again.
    queue->Destroy();
    if (opening)
        OnShown();
    else
        OnHidden();
}

} // namespace ORX::vesper::ui

#include "ui/FocusNavigator.h"

#include "platform/VirtualKeys.h"
#include "ui/BaseWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/FocusFrame.h"
#include "ui/ImageWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/PushButtonWidget.h"
#include "ui/SliderWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WindowWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ORX::vesper::ui {

namespace {

bool IsNavigationKey(int key) {
    return key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_RETURN ||
           key == VK_SPACE;
}

// What the player can see and use: a closed window still fading out, a disabled branch or a
// fully transparent one is none of it.
bool IsShown(CBaseWidget* widget) {
    if (!widget->IsVisible() || widget->IsDead() || widget->IsDisabled() || (widget->GetColor() >> 24) == 0)
        return false;
    auto* window = dynamic_cast<CWindowWidget*>(widget);
    return !window || window->IsOpen();
}

// Visits the shown part of the tree in drawing order.
template <typename F>
void Walk(CBaseWidget* widget, F&& visit) {
    if (!widget || !IsShown(widget))
        return;
    if (!visit(widget))
        return;
    for (CBaseWidget* child : widget->GetChildren())
        Walk(child, visit);
}

bool TakesFocus(CBaseWidget* widget) {
    if (auto* button = dynamic_cast<CPushButtonWidget*>(widget))
        return !button->IsShowingDisabled() && button->IsCatchTouch();
    if (auto* box = dynamic_cast<CCheckboxWidget*>(widget))
        return !box->IsDisabled() && box->IsCatchTouch();
    if (auto* slider = dynamic_cast<CSliderWidget*>(widget))
        return slider->IsAdjustable();
    return false;
}

// Left and right on a slider in the ring move its value by this share of the range.
constexpr float kSliderStep = 0.05f;

bool HasTextInput(CBaseWidget* layer) {
    bool found = false;
    Walk(layer, [&found](CBaseWidget* w) {
        found = found || dynamic_cast<CInputTextWidget*>(w) != nullptr;
        return !found;
    });
    return found;
}

// The corner radius of the widget's face picture in design units: the first opaque point on the
// diagonal from its upper-left corner lies r (1 - 1/sqrt 2) in from both edges.
float CornerRadius(CBaseWidget* widget) {
    CImageWidget* face = nullptr;
    Walk(widget, [&face](CBaseWidget* w) {
        if (!face)
            face = dynamic_cast<CImageWidget*>(w);
        return face == nullptr;
    });
    if (!face)
        return 0.0f;
    float box[4];
    CFocusNavigator::DesignBox(face, box);
    const float half = std::min(box[2], box[3]) * 0.5f;
    for (float s = 0.0f; s < half; s += 0.5f)
        if (face->HitTestAlpha(Vector(box[0] + s, box[1] + s)))
            return std::min(half, s / (1.0f - float(M_SQRT1_2)));
    return 0.0f;
}

void Centre(CBaseWidget* widget, float& x, float& y) {
    float box[4];
    CFocusNavigator::DesignBox(widget, box);
    x = box[0] + box[2] * 0.5f;
    y = box[1] + box[3] * 0.5f;
}

} // namespace

CFocusNavigator& CFocusNavigator::Instance() {
    static CFocusNavigator navigator;
    return navigator;
}

void CFocusNavigator::DesignBox(CBaseWidget* widget, float box[4]) {
    const Vector size = widget->GetSize();
    const Matrix3 world = widget->GetWorldMatrix();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (int corner = 0; corner < 4; ++corner) {
        float x = 0.0f, y = 0.0f;
        world.Apply(corner % 2 ? size.x : 0.0f, corner / 2 ? size.y : 0.0f, x, y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    box[0] = minX, box[1] = minY, box[2] = maxX - minX, box[3] = maxY - minY;
}

CBaseWidget* CFocusNavigator::ActiveLayer(CBaseWidget* root) {
    CBaseWidget* layer = root;
    Walk(root, [&layer](CBaseWidget* w) {
        if (auto* window = dynamic_cast<CWindowWidget*>(w); window && window->IsOpen() && window->IsModal())
            layer = window; // drawn later, so above the ones before
        return true;
    });
    return layer;
}

std::vector<CBaseWidget*> CFocusNavigator::Focusable(CBaseWidget* layer) {
    std::vector<CBaseWidget*> items;
    Walk(layer, [&items, layer](CBaseWidget* w) {
        if (w != layer && TakesFocus(w)) {
            items.push_back(w);
            return false;
        }
        return true;
    });
    // Reading order: rows of about a button's height, then left to right.
    std::vector<std::pair<std::pair<int, float>, CBaseWidget*>> keyed;
    for (CBaseWidget* w : items) {
        float x = 0.0f, y = 0.0f;
        Centre(w, x, y);
        keyed.push_back({{int(std::floor(y / 40.0f)), x}, w});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (const auto& entry : keyed)
        items.push_back(entry.second);
    return items;
}

void CFocusNavigator::Press(CBaseWidget* widget) {
    if (widget)
        widget->Activate();
}

CBaseWidget* CFocusNavigator::Focused(CBaseWidget* root) {
    if (!root || !m_focused)
        return nullptr;
    const std::vector<CBaseWidget*> items = Focusable(ActiveLayer(root));
    return std::find(items.begin(), items.end(), m_focused) != items.end() ? m_focused : nullptr;
}

CBaseWidget* CFocusNavigator::Step(const std::vector<CBaseWidget*>& items, CBaseWidget* from, int key, bool shift,
                                   bool board) {
    if (items.empty())
        return nullptr;
    const auto at = std::find(items.begin(), items.end(), from);
    if (key == VK_TAB) {
        // On a board the cycle has one more stop: the board itself (no ring).
        const int count = int(items.size()) + (board ? 1 : 0);
        int index = at == items.end() ? (board ? int(items.size()) : -1) : int(at - items.begin());
        if (index < 0)
            index = shift ? 0 : count - 1;
        index = (index + (shift ? count - 1 : 1)) % count;
        return index < int(items.size()) ? items[std::size_t(index)] : nullptr;
    }
    if (at == items.end())
        return items.front();
    // The nearest widget whose centre lies the arrow's way, within 45 degrees of it (so Right
    // never climbs to a button far above); sideways distance counts double. None: the ring stays.
    float fx = 0.0f, fy = 0.0f;
    Centre(from, fx, fy);
    const float dx = key == VK_LEFT ? -1.0f : key == VK_RIGHT ? 1.0f : 0.0f;
    const float dy = key == VK_UP ? -1.0f : key == VK_DOWN ? 1.0f : 0.0f;
    CBaseWidget* best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (CBaseWidget* w : items) {
        if (w == from)
            continue;
        float x = 0.0f, y = 0.0f;
        Centre(w, x, y);
        const float along = (x - fx) * dx + (y - fy) * dy;
        const float across = std::fabs((x - fx) * dy) + std::fabs((y - fy) * dx);
        if (along <= 1.0f || across > along)
            continue;
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = w;
        }
    }
    return best;
}

bool CFocusNavigator::KeyDown(CBaseWidget* root, int key, bool shift) {
    if (!root || !IsNavigationKey(key))
        return false;
    CBaseWidget* layer = ActiveLayer(root);
    const std::vector<CBaseWidget*> items = Focusable(layer);
    CBaseWidget* focused = std::find(items.begin(), items.end(), m_focused) != items.end() ? m_focused : nullptr;
    if (layer != m_layer) {
        // A window that opens offers its first button; back on the scene the ring rests.
        m_layer = layer;
        m_moved = false;
        focused = layer != root && !items.empty() ? items.front() : nullptr;
    }
    m_focused = focused;
    const bool onBoard = layer == root && m_boardOwner && m_boardOwner->GetParent() == root;
    const bool typing = HasTextInput(layer);
    bool used = false;
    if (key == VK_TAB) {
        m_focused = Step(items, focused, key, shift, onBoard);
        used = true;
    } else if (key == VK_RETURN || key == VK_SPACE) {
        // Over a text field Space types and Enter is the window's own, unless the ring was moved.
        if (focused && !(typing && (key == VK_SPACE || !m_moved))) {
            m_swallowed.push_back(key);
            Press(focused);
            m_shown = true;
            return true;
        }
    } else if (auto* slider = dynamic_cast<CSliderWidget*>(focused); slider && (key == VK_LEFT || key == VK_RIGHT)) {
        slider->Nudge(key == VK_LEFT ? -kSliderStep : kSliderStep);
        m_swallowed.push_back(key);
        m_shown = true;
        return true;
    } else if (!typing && !(onBoard && !focused) && !items.empty()) {
        m_focused = Step(items, focused, key, shift, false);
        used = true;
    }
    if (used) {
        m_moved = true;
        m_shown = m_focused != nullptr;
        m_swallowed.push_back(key);
    }
    return used;
}

bool CFocusNavigator::KeyUp(int key) {
    const auto found = std::find(m_swallowed.begin(), m_swallowed.end(), key);
    if (found == m_swallowed.end())
        return false;
    m_swallowed.erase(found);
    return true;
}

void CFocusNavigator::Draw(CBaseWidget* root, CRenderState& state) {
    if (!m_shown || !m_focused)
        return;
    CBaseWidget* focused = Focused(root);
    if (!focused)
        return;
    if (!m_frame) {
        m_frame = CreateWidgetOf<CFocusFrame>();
        m_frame->SetPersistent(true);
    }
    float box[4];
    DesignBox(focused, box);
    if (focused != m_shapeOf) { // reading the face's pixels once per widget
        m_shapeOf = focused;
        m_radius = CornerRadius(focused);
    }
    m_frame->SetBox(box[0], box[1], box[2], box[3], m_radius);
    state.Reset();
    state.PushIdentity();
    m_frame->Draw(state);
}

} // namespace ORX::vesper::ui

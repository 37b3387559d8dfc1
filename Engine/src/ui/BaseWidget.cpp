#include "ui/BaseWidget.h"

#include "ui/UiContext.h"
#include "core/SineTable.h"
#include "core/Console.h"
#include "ui/WidgetCollector.h"
#include "ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {
namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

Color MultiplyChannel(Color color, int shift, int parentChannel) {
    const int own = int((color >> shift) & 0xFF);
    const int mixed = int(float(parentChannel) / 255.0f * float(own));
    return (color & ~(Color(0xFF) << shift)) | (Color(mixed & 0xFF) << shift);
}

// Applies the parent's channels to a colour: alpha when opacity cascades, RGB when colour does.
Color Cascade(Color own, Color parent, bool alpha, bool rgb) {
    if (alpha)
        own = MultiplyChannel(own, 24, int(parent >> 24));
    if (rgb) {
        own = MultiplyChannel(own, 16, int((parent >> 16) & 0xFF));
        own = MultiplyChannel(own, 8, int((parent >> 8) & 0xFF));
        own = MultiplyChannel(own, 0, int(parent & 0xFF));
    }
    return own;
}

Vector DesignSize() { return Ui() ? Ui()->DesignSize() : Vector(1024.0f, 768.0f); }

} // namespace

// Quadrant winding test: a non-zero winding number means the point is inside.
bool PointInPolygon(const std::vector<Vector>& polygon, const Vector& p) {
    if (polygon.size() < 3)
        return false;
    auto quadrant = [&p](const Vector& v) { return v.x > p.x ? (v.y > p.y ? 0 : 3) : (v.y > p.y ? 1 : 2); };
    int winding = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector& a = polygon[i];
        const Vector& b = polygon[(i + 1) % polygon.size()];
        int delta = quadrant(b) - quadrant(a);
        switch (delta) {
        case 3: delta = -1; break;
        case -3: delta = 1; break;
        case 2:
        case -2: {
            // Two quadrants at once: which way round depends on the side of the edge the point is.
            const float crossX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (crossX > p.x)
                delta = -delta;
            break;
        }
        default: break;
        }
        winding += delta;
    }
    return winding != 0;
}

CBaseWidget::CBaseWidget() { m_cachedTransform.position.x = -9999.0f; }

CBaseWidget::~CBaseWidget() {
    // A widget deleted while an unswept parent still lists it must not be left there dangling.
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (CBaseWidget* child : m_children) {
        if (!child->IsDead())
            child->Destroy();
        if (child->m_parent == this)
            child->m_parent = nullptr;
    }
    if (m_destroyCallback)
        m_destroyCallback();
}

// ---- Layouts ----------------------------------------------------------------

void CBaseWidget::LoadFromFile(const std::string& resource) { LoadLayoutFile(*this, resource); }

// ---- Tree -------------------------------------------------------------------

void CBaseWidget::AttachTo(CBaseWidget* parent) {
    m_parent = parent;
    m_transform.parent = parent ? &parent->m_transform : nullptr;
    SetColor(m_ownColor, true);
}

void CBaseWidget::DetachFromParent() { AttachTo(nullptr); }

void CBaseWidget::AddChild(CBaseWidget* child) {
    if (!child) {
        ConsoleError("Child is NULL!");
        return;
    }
    if (child == this) {
        ConsoleError("You try to add object as his child! " + m_name);
        return;
    }
    // The tree would become a loop that every walk follows forever.
    if (HasAncestor(child)) {
        ConsoleError("Object - " + child->m_name + " contains " + m_name + " and cannot become its child!");
        return;
    }
    if (child->m_parent && child->m_parent != this) {
        ConsoleError("Object - " + child->m_name + " was already added to parent " + child->m_parent->m_name + "!'");
        return;
    }
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end())
        return; // already ours
    child->AttachTo(this);
    if (m_iterating) {
        if (std::find(m_pendingAdds.begin(), m_pendingAdds.end(), child) == m_pendingAdds.end())
            m_pendingAdds.push_back(child);
        return;
    }
    m_children.push_back(child);
    OnChildAdded(child);
    if (m_childOrdering == 1) {
        m_highestChildLayer = std::max(m_highestChildLayer, child->m_layer);
        SortChildren();
    }
    child->OnAddedToParent();
    child->UpdateLayout();
}

void CBaseWidget::RemoveChild(CBaseWidget* child) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end()) {
        auto pending = std::find(m_pendingAdds.begin(), m_pendingAdds.end(), child);
        if (pending == m_pendingAdds.end())
            return;
        m_pendingAdds.erase(pending);
        child->DetachFromParent();
        return;
    }
    child->DetachFromParent();
    m_children.erase(found);
}

void CBaseWidget::DestroyChildren() {
    std::vector<CBaseWidget*> children;
    children.swap(m_children);
    for (CBaseWidget* child : children) {
        child->DetachFromParent();
        child->Destroy();
    }
}

bool CBaseWidget::HasAncestor(const CBaseWidget* widget) const {
    for (const CBaseWidget* up = m_parent; up; up = up->m_parent)
        if (up == widget)
            return true;
    return false;
}

void CBaseWidget::MoveToParent(CBaseWidget* newParent, bool keepWorldTransform) {
    if (!m_parent) {
        if (newParent)
            newParent->AddChild(this);
        return;
    }
    if (m_parent == newParent)
        return;
    if (newParent && (newParent == this || newParent->HasAncestor(this))) {
        ConsoleError("Object - " + m_name + " cannot move into itself!");
        return; // checked before leaving the old parent, so nothing is left detached
    }
    const STransform before = GetWorldTransform();
    m_parent->RemoveChild(this);
    if (newParent)
        newParent->AddChild(this);
    if (keepWorldTransform) {
        const STransform after = GetWorldTransform();
        m_transform.position.x += before.position.x - after.position.x;
        m_transform.position.y += before.position.y - after.position.y;
        m_transform.rotation += before.rotation - after.rotation;
        m_angle = m_transform.rotation / kDegreesToRadians;
        m_transform.scale.x += before.scale.x - after.scale.x;
        m_transform.scale.y += before.scale.y - after.scale.y;
    }
    OnPositionChanged();
    OnRotationChanged();
    OnScaleChanged();
    m_local = m_transform;
    UpdateLayout();
}

// Children first, then those still waiting to be added; each one's subtree before the next.
template <typename Match>
CBaseWidget* CBaseWidget::FindChild(const Match& match, bool recursive) {
    const auto search = [&](const auto& list) -> CBaseWidget* {
        for (CBaseWidget* child : list) {
            if (match(*child))
                return child;
            if (recursive)
                if (CBaseWidget* found = child->FindChild(match, true))
                    return found;
        }
        return nullptr;
    };
    CBaseWidget* found = search(m_children);
    return found ? found : search(m_pendingAdds);
}

CBaseWidget* CBaseWidget::GetChildByName(const std::string& name, bool recursive) {
    return FindChild([&name](const CBaseWidget& c) { return c.m_name == name; }, recursive);
}

CBaseWidget* CBaseWidget::GetChildByTag(int tag, bool recursive) {
    return FindChild([tag](const CBaseWidget& c) { return c.m_tag == tag; }, recursive);
}

void CBaseWidget::SortChildren() {
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const CBaseWidget* a, const CBaseWidget* b) { return a->m_layer < b->m_layer; });
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_orderIndex = int(i);
}

void CBaseWidget::ApplyBringToFront(CBaseWidget* child) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    if (m_childOrdering == 1) {
        child->m_layer = ++m_highestChildLayer;
        SortChildren();
    } else {
        m_children.erase(found);
        m_children.push_back(child);
    }
}

void CBaseWidget::BringChildToFront(CBaseWidget* child) {
    if (m_iterating)
        m_pending.push_back({PENDING_BRING_TO_FRONT, child});
    else
        ApplyBringToFront(child);
}

void CBaseWidget::BringToFront() {
    if (m_parent)
        m_parent->BringChildToFront(this);
    else
        m_pending.push_back({PENDING_BRING_TO_FRONT, this});
}

void CBaseWidget::ApplyPendingOperations() {
    std::vector<PendingOperation> pending;
    pending.swap(m_pending);
    for (const PendingOperation& op : pending) {
        if (op.subject == this) {
            if (m_parent)
                m_parent->ApplyBringToFront(this);
        } else {
            ApplyBringToFront(op.subject);
        }
    }
}

void CBaseWidget::SetLayer(int layer) {
    m_layer = layer;
    if (m_parent && m_parent->m_childOrdering == 1) {
        m_parent->m_highestChildLayer = std::max(m_parent->m_highestChildLayer, layer);
        m_parent->SortChildren();
    }
}

void CBaseWidget::Destroy() {
    if (m_persistent) {
        // Its owner keeps it for another parent: it stays live, for scripts and actions too.
        DetachFromParent();
        return;
    }
    m_dead = true;
    CWidgetCollector::Instance().QueueForDeletion(this);
    std::vector<CBaseWidget*> children;
    children.swap(m_children);
    for (CBaseWidget* child : children) {
        child->Destroy();
        if (child->m_parent == this)
            child->m_parent = nullptr; // dead with us; no one may reach back through it
    }
    for (CBaseWidget* child : m_pendingAdds)
        child->Destroy();
    m_pendingAdds.clear();
}

void CBaseWidget::Sweep() {
    if (m_dead || m_suspended)
        return;
    while (!m_pendingAdds.empty()) {
        CBaseWidget* child = m_pendingAdds.front();
        m_pendingAdds.pop_front();
        child->m_parent = nullptr; // AddChild sets it again, now for real
        AddChild(child);
    }
    if (std::any_of(m_children.begin(), m_children.end(), [](CBaseWidget* c) { return c->m_dead; })) {
        for (CBaseWidget* child : m_children)
            if (child->m_dead && child->m_parent == this)
                child->m_parent = nullptr;
        m_children.erase(std::remove_if(m_children.begin(), m_children.end(), [](CBaseWidget* c) { return c->m_dead; }),
                         m_children.end());
    }
    for (std::size_t i = m_children.size(); i-- > 0;)
        if (i < m_children.size())
            m_children[i]->Sweep();
}

// ---- Transform and layout ---------------------------------------------------

void CBaseWidget::SetPosition(const Vector& position) {
    m_local.position = position;
    m_transform.position = position;
    if (!m_parent)
        OnPositionChanged();
    UpdateLayout();
}

void CBaseWidget::SetScale(const Vector& scale) {
    m_transform.scale = scale;
    OnScaleChanged();
}

void CBaseWidget::SetRotation(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    SetRotationAsIs(degrees);
}

void CBaseWidget::SetRotationAsIs(float degrees) {
    m_angle = degrees;
    m_transform.rotation = degrees * kDegreesToRadians;
    OnRotationChanged();
}

void CBaseWidget::SetSize(float width, float height, float depth) {
    m_size = Vector(width, height, depth);
    RecomputePivot();
    OnSizeChanged();
    UpdateLayout();
}

void CBaseWidget::RecomputePivot() { m_transform.pivot = GetHotSpotOffset(m_hotSpot); }

void CBaseWidget::SetHotSpot(int kind, const Vector& custom) {
    m_hotSpot = kind;
    m_customHotSpot = custom;
    RecomputePivot();
    OnHotSpotChanged();
}

Vector CBaseWidget::GetHotSpotOffset(int kind) const {
    const Vector size = GetSize();
    const float w = size.x, h = size.y;
    switch (kind) {
    case HS_UL: return {0, 0};
    case HS_MU: return {w / 2, 0};
    case HS_UR: return {w, 0};
    case HS_ML: return {0, h / 2};
    case HS_MID: return {w / 2, h / 2};
    case HS_MR: return {w, h / 2};
    case HS_DL: return {0, h};
    case HS_MD: return {w / 2, h};
    case HS_DR: return {w, h};
    case HS_CUSTOM: return m_customHotSpot;
    default: return {w / 2, h / 2};
    }
}

void CBaseWidget::SetAnchor(int kind) {
    m_anchor = kind;
    UpdateLayout();
}

void CBaseWidget::UpdateLayout() {
    if (m_loading)
        return;
    if (m_parent) {
        Vector extent = m_parent->GetLayoutSize();
        if (extent.x == 0.0f && extent.y == 0.0f)
            extent = DesignSize();
        const float w = extent.x, h = extent.y;
        const Vector l = m_local.position;
        static constexpr float kAnchorX[] = {-0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.5f};
        static constexpr float kAnchorY[] = {-0.5f, -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f};
        const int a = (m_anchor >= 0 && m_anchor < 9) ? m_anchor : HS_MID;
        Vector p(l.x + kAnchorX[a] * w, l.y + kAnchorY[a] * h, l.z);
        // Children are placed from the parent's pivot, not its centre.
        const Vector parentPivot = m_parent->m_transform.pivot;
        p.x += w / 2 - parentPivot.x;
        p.y += h / 2 - parentPivot.y;
        m_transform.position = p;
        OnPositionChanged();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateLayout();
}

STransform CBaseWidget::GetWorldTransform() const {
    if (!m_parent)
        return m_transform;
    const STransform parent = m_parent->GetWorldTransform();
    STransform world = m_transform;
    float s, c;
    FastSinCos(parent.rotation, s, c);
    const float x = m_transform.position.x * parent.scale.x, y = m_transform.position.y * parent.scale.y;
    world.position =
        Vector(parent.position.x + x * c - y * s, parent.position.y + x * s + y * c, m_transform.position.z);
    world.rotation = parent.rotation + m_transform.rotation;
    world.scale = Vector(parent.scale.x * m_transform.scale.x, parent.scale.y * m_transform.scale.y,
                         parent.scale.z * m_transform.scale.z);
    return world;
}

Matrix3 CBaseWidget::BuildMatrix(const STransform& t, bool withPivot) {
    float s, c;
    FastSinCos(t.rotation, s, c);
    Matrix3 m;
    m.m = {t.scale.x * c, t.scale.x * s, 0, -t.scale.y * s, t.scale.y * c, 0, t.position.x, t.position.y, 1};
    if (withPivot) {
        m.m[6] += -t.pivot.x * m.m[0] - t.pivot.y * m.m[3];
        m.m[7] += -t.pivot.x * m.m[1] - t.pivot.y * m.m[4];
    }
    return m;
}

Matrix3 CBaseWidget::GetWorldMatrix() const {
    // The matrices the children of each ancestor are drawn with, from the root down.
    Matrix3 parentMatrix;
    std::vector<const CBaseWidget*> chain;
    for (const CBaseWidget* p = m_parent; p; p = p->m_parent)
        chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        parentMatrix = BuildMatrix((*it)->m_transform, (*it)->m_pivotOrigin) * parentMatrix;
    return BuildMatrix(m_transform, true) * parentMatrix;
}

Vector CBaseWidget::WorldToLocal(const Vector& point) const {
    const Matrix3 m = GetWorldMatrix();
    const float det = m.m[0] * m.m[4] - m.m[1] * m.m[3];
    if (det == 0.0f)
        return {};
    const float px = point.x - m.m[6], py = point.y - m.m[7];
    return Vector((px * m.m[4] - py * m.m[3]) / det, (py * m.m[0] - px * m.m[1]) / det);
}

bool CBaseWidget::HitTest(const Vector& point) {
    const Matrix3 m = GetWorldMatrix();
    const Vector size = GetSize();
    const float corners[4][2] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    m_hitQuad.resize(4);
    for (int i = 0; i < 4; ++i) {
        float x, y;
        m.Apply(corners[i][0], corners[i][1], x, y);
        m_hitQuad[i] = Vector(x, y);
    }
    return PointInPolygon(m_hitQuad, point);
}

// ---- Colour -----------------------------------------------------------------

void CBaseWidget::SetColor(Color color, bool fromOwn) {
    Color effective = color;
    if (fromOwn) {
        m_ownColor = color;
        if (m_parent)
            effective = Cascade(color, m_parent->m_color, m_parent->m_cascadeOpacity,
                                m_parent->m_cascadeColor && !m_ignoreParentColor);
    }
    m_color = effective;
    OnColorChanged();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        CBaseWidget* child = m_children[i];
        child->SetColor(
            Cascade(child->m_ownColor, m_color, m_cascadeOpacity, m_cascadeColor && !child->m_ignoreParentColor),
            false);
    }
}

void CBaseWidget::SetOpacity(float alpha) {
    // Clamped as a float: a script may pass anything, and NaN reads as transparent.
    const Color a = Color(alpha > 0.0f ? std::min(alpha, 255.0f) : 0.0f) << 24;
    m_ownColor = (m_ownColor & 0x00FFFFFF) | a;
    m_color = (m_color & 0x00FFFFFF) | a;
    SetColor(m_color, false);
}

// ---- State and events -------------------------------------------------------

void CBaseWidget::SetDisabled(bool disabled) {
    m_disabled = disabled;
    OnDisabledChanged();
}

ReturnCodes CBaseWidget::Activate() {
    CBaseWidget_EventData data;
    const Vector size = GetSize();
    GetWorldMatrix().Apply(size.x * 0.5f, size.y * 0.5f, data.position.x, data.position.y);
    SetPressed(true);
    SendEvent(ET_MOUSE_DOWN, data);
    const ReturnCodes result = SendEvent(ET_MOUSE_UP, data);
    SetPressed(false);
    SendEvent(ET_MOUSE_LEAVE, data); // back to the resting face
    return result;
}

ReturnCodes CBaseWidget::SendEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
    return m_handler ? m_handler(this, type, data) : RC_PASS;
}

void CBaseWidget::Publish(int id, const Vector& position, int button) {
    CEvent event;
    event.id = id;
    event.sender = this;
    event.position = position;
    event.button = button;
    Dispatch(event);
}

void CBaseWidget::OnRenderChange(RenderChangeType type) {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->OnRenderChange(type);
    UpdateLayout();
}

void CBaseWidget::OnFocusChange(FocusChangeType type) {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->OnFocusChange(type);
}

// ---- Input ------------------------------------------------------------------

ReturnCodes CBaseWidget::ChildrenFirst(bool forKeys, const std::function<ReturnCodes(CBaseWidget*)>& call) {
    ReturnCodes result = RC_PASS;
    m_iterating = true;
    // Indexed walk over the live vector: handlers may destroy (mark) but never erase children.
    for (std::size_t i = m_children.size(); i-- > 0;) {
        if (i >= m_children.size())
            continue;
        CBaseWidget* child = m_children[i];
        if ((forKeys ? !child->IsCatchKeys() : !child->IsCatchTouch()) || child->IsDisabled())
            continue;
        result = call(child);
        if (StopsWalk(result))
            break;
    }
    m_iterating = false;
    return result;
}

ReturnCodes CBaseWidget::MouseMove(const Vector& point) {
    if (!m_catchTouch)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(false, [&](CBaseWidget* c) { return c->MouseMove(point); });
    if (StopsWalk(result) || !m_handler)
        return result;
    CBaseWidget_EventData data;
    data.position = point;
    if (HitTest(point)) {
        result = SendEvent(ET_MOUSE_MOVE_IN, data);
        if (m_hovered)
            return result;
        m_hovered = true;
        if (result != RC_PASS)
            return result;
        result = SendEvent(ET_MOUSE_ENTER, data);
        Publish(EV_WIDGET_ENTER, point, 0);
        return result;
    }
    result = SendEvent(ET_MOUSE_MOVE_OUT, data);
    if (!m_hovered)
        return result;
    m_hovered = false;
    if (result != RC_PASS)
        return result;
    result = SendEvent(ET_MOUSE_LEAVE, data);
    Publish(EV_WIDGET_LEAVE, point, 0);
    return result;
}

ReturnCodes CBaseWidget::MouseDown(const Vector& point, int button) {
    if (!m_catchTouch)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(false, [&](CBaseWidget* c) { return c->MouseDown(point, button); });
    if (StopsWalk(result) || !m_handler)
        return result;
    if (!HitTest(point))
        return result;
    m_pressed = true;
    CBaseWidget_EventData data;
    data.position = point;
    data.button = button;
    result = SendEvent(ET_MOUSE_DOWN, data);
    Publish(EV_WIDGET_DOWN, point, button);
    return result;
}

ReturnCodes CBaseWidget::MouseUp(const Vector& point, int button) {
    if (!m_catchTouch)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(false, [&](CBaseWidget* c) { return c->MouseUp(point, button); });
    if (StopsWalk(result) || !m_handler)
        return result;
    CBaseWidget_EventData data;
    data.position = point;
    data.button = button;
    if (HitTest(point)) {
        result = SendEvent(ET_MOUSE_UP, data);
        Publish(EV_WIDGET_CLICK, point, button);
    } else {
        result = SendEvent(ET_MOUSE_UP_OUTSIDE, data);
    }
    m_pressed = false;
    return result;
}

ReturnCodes CBaseWidget::MouseWheel(int step) {
    if (!m_catchTouch)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(false, [&](CBaseWidget* c) { return c->MouseWheel(step); });
    if (StopsWalk(result) || !m_handler || !m_hovered)
        return result;
    CBaseWidget_EventData data;
    data.value = step;
    return SendEvent(ET_MOUSE_WHEEL, data);
}

ReturnCodes CBaseWidget::KeyDown(int key) {
    if (!m_catchKeys)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(true, [&](CBaseWidget* c) { return c->KeyDown(key); });
    if (StopsWalk(result) || !m_handler)
        return result;
    CBaseWidget_EventData data;
    data.value = key;
    return SendEvent(ET_KEY_DOWN, data);
}

ReturnCodes CBaseWidget::KeyUp(int key) {
    if (!m_catchKeys)
        return RC_IGNORED;
    ReturnCodes result = ChildrenFirst(true, [&](CBaseWidget* c) { return c->KeyUp(key); });
    if (StopsWalk(result) || !m_handler)
        return result;
    CBaseWidget_EventData data;
    data.value = key;
    return SendEvent(ET_KEY_UP, data);
}

// ---- Frame walks ------------------------------------------------------------

ReturnCodes CBaseWidget::Update(float seconds) {
    if (!m_updatable)
        return RC_IGNORED;
    ReturnCodes result = RC_PASS;
    if (m_children.empty())
        return result;
    m_iterating = true;
    for (std::size_t i = m_children.size(); i-- > 0;) {
        if (i >= m_children.size())
            continue;
        CBaseWidget* child = m_children[i];
        if (child->m_dead)
            continue;
        result = child->Update(seconds);
        if (!child->m_dead && StopsWalk(result))
            break;
    }
    m_iterating = false;
    return result;
}

// The same walk as Update's: children from the last, ending where an update would end it, so
// what a modal window holds still asks for no frame.
CBaseWidget::SFrameNeed CBaseWidget::FrameNeed() const {
    if (!m_updatable || m_dead)
        return {kNever, false};
    SFrameNeed need{OwnNextFrameIn(), false};
    if (UpdatesChildren())
        for (std::size_t i = m_children.size(); i-- > 0;) {
            const CBaseWidget* child = m_children[i];
            if (child->m_dead)
                continue;
            const SFrameNeed childNeed = child->FrameNeed();
            need.due = std::min(need.due, childNeed.due);
            if (childNeed.stops) {
                need.stops = true;
                break;
            }
        }
    need.stops = StopsUpdateWalk(need.stops);
    if (!m_pending.empty() || !m_pendingAdds.empty())
        need.due = 0.0; // applied by the next draw
    return need;
}

int CBaseWidget::Draw(CRenderState& state) {
    if (!m_pending.empty())
        ApplyPendingOperations();
    if (!m_drawable || !m_visible)
        return 1;
    if (GetAlpha() == 0)
        return 0;
    DrawSelf(state);
    if (!m_children.empty()) {
        m_iterating = true;
        const Matrix3& parent = state.Current();
        if (!m_cacheValid || !m_cachedTransform.SameLocal(m_transform) || m_cachedPivotOrigin != m_pivotOrigin) {
            m_cachedLocal = BuildMatrix(m_transform, m_pivotOrigin);
            m_cachedTransform = m_transform;
            m_cachedPivotOrigin = m_pivotOrigin;
            m_cacheValid = false;
        }
        if (!m_cacheValid || !(m_cachedParent == parent)) {
            m_cachedWorld = m_cachedLocal * parent;
            m_cachedParent = parent;
            m_cacheValid = true;
        }
        state.Push(m_cachedWorld);
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            CBaseWidget* child = m_children[i];
            if (child->m_drawable && child->m_visible && child->GetAlpha() != 0)
                child->Draw(state);
        }
        state.Pop();
    }
    m_iterating = false;
    DrawAfterChildren(state);
    return 0;
}

} // namespace ORX::vesper::ui

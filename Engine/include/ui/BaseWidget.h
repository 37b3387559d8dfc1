#pragma once

#include "core/RenderState.h"
#include "core/Types.h"
#include "core/Event.h"

#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace ORX::vesper::ui {

enum CBaseWidget_EventType {
    ET_KEY_DOWN = 0,
    ET_KEY_UP = 1,
    ET_MOUSE_DOWN = 2,
    ET_MOUSE_UP = 3,
    ET_MOUSE_MOVE_IN = 4,
    ET_MOUSE_MOVE_OUT = 5,
    ET_MOUSE_WHEEL = 6,
    ET_MOUSE_UP_OUTSIDE = 7,
    ET_MOUSE_ENTER = 8,
    ET_MOUSE_LEAVE = 9,
};

enum ReturnCodes { RC_PASS = 0, RC_IGNORED = 1, RC_HANDLED = 2 };

// Any code other than pass or ignored ends a walk.
inline bool StopsWalk(int code) { return code != RC_PASS && code != RC_IGNORED; }

struct CBaseWidget_EventData {
    Vector position;
    int button = 0;
    int value = 0;
    int reserved = 0;
};

enum HotSpotKind { HS_UL, HS_MU, HS_UR, HS_ML, HS_MID, HS_MR, HS_DL, HS_MD, HS_DR, HS_CUSTOM };

enum BlendMode { BLEND_ADD = 0, BLEND_MODULATE = 1, BLEND_SCREEN = 2, BLEND_NORMAL = 3 };

struct STransform {
    Vector pivot;
    float rotation = 0.0f; // radians
    Vector scale{1.0f, 1.0f, 1.0f};
    Vector position;
    const STransform* parent = nullptr;

    bool SameLocal(const STransform& o) const {
        return pivot == o.pivot && rotation == o.rotation && scale == o.scale && position == o.position;
    }
};

// Quadrant winding-number test; a polygon of fewer than three points contains nothing.
bool PointInPolygon(const std::vector<Vector>& polygon, const Vector& point);

// The node of every screen: a box with a pivot, anchored in its parent, drawing itself and
// its children in order and passing input from the topmost child down.
class CBaseWidget : public CEventDispatcher {
public:
    using Handler = std::function<ReturnCodes(CBaseWidget*, CBaseWidget_EventType, CBaseWidget_EventData)>;

    CBaseWidget();
    virtual ~CBaseWidget();
    CBaseWidget(const CBaseWidget&) = delete;
    CBaseWidget& operator=(const CBaseWidget&) = delete;

    // Creation hooks and overridable behaviour.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual Vector GetSize() const { return m_size; }
    virtual Vector GetLayoutSize() const { return m_size; }
    virtual bool HitTest(const Vector& point);
    virtual void OnPositionChanged() {}
    virtual void OnBlendChanged() {}
    virtual void OnRotationChanged() {}
    virtual void OnScaleChanged() {}
    virtual void OnSizeChanged() {}
    virtual void OnColorChanged() {}
    virtual void OnHotSpotChanged() {}
    virtual void ParseAttributes(const pugi::xml_node& element) {}
    virtual void OnLoaded() {}
    virtual void OnDisabledChanged() {}
    virtual void OnChildAdded(CBaseWidget* child) {}
    virtual void OnAddedToParent() {}
    virtual void OnRenderChange(RenderChangeType type);
    virtual void OnFocusChange(FocusChangeType type);
    virtual bool IsDisabled() const { return m_disabled; }
    virtual void SetScale9(bool on) { m_scale9 = on; }

    virtual ReturnCodes MouseMove(const Vector& point);
    virtual ReturnCodes MouseDown(const Vector& point, int button);
    virtual ReturnCodes MouseUp(const Vector& point, int button);
    virtual ReturnCodes MouseWheel(int step);
    virtual ReturnCodes KeyDown(int key);
    virtual ReturnCodes KeyUp(int key);
    virtual ReturnCodes Update(float seconds);
    // The main loop sleeps while nothing moves: seconds until this widget or one beneath it
    // next changes by itself (0 while something moves, kNever while all is still).
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double NextFrameIn() const { return FrameNeed().due; }
    // This widget's own part of NextFrameIn, its children aside. Every widget that does work
    // in Update says here when that work next changes something.
    virtual double OwnNextFrameIn() const { return kNever; }
    // Whether Update would return a code that ends the walk over the earlier siblings (as a
    // modal window does), given whether the walk over this widget's children ended so.
    virtual bool StopsUpdateWalk(bool childrenStopped) const { return childrenStopped; }
    // Whether Update walks the children at all.
    virtual bool UpdatesChildren() const { return true; }
    virtual int DrawSelf(CRenderState& state) { return 0; }
    virtual int DrawAfterChildren(CRenderState& state) { return 0; }
    virtual int Draw(CRenderState& state);

    // Plain state.
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    int GetOrderIndex() const { return m_orderIndex; }
    void SetOrderIndex(int index) { m_orderIndex = index; }
    bool IsCatchTouch() const { return m_catchTouch; }
    void SetCatchTouch(bool on) { m_catchTouch = on; }
    bool IsCatchKeys() const { return m_catchKeys; }
    void SetCatchKeys(bool on) { m_catchKeys = on; }
    bool IsUpdatable() const { return m_updatable; }
    void SetUpdatable(bool on) { m_updatable = on; }
    bool IsDrawable() const { return m_drawable; }
    void SetDrawable(bool on) { m_drawable = on; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }
    bool IsDead() const { return m_dead; }
    void SetDead(bool on) { m_dead = on; }
    bool IsCascadeOpacity() const { return m_cascadeOpacity; }
    void SetCascadeOpacity(bool on) { m_cascadeOpacity = on; }
    bool IsCascadeColorChange() const { return m_cascadeColor; }
    void SetCascadeColorChange(bool on) { m_cascadeColor = on; }
    bool IsIgnoreParentColor() const { return m_ignoreParentColor; }
    void SetIgnoreParentColor(bool on) { m_ignoreParentColor = on; }
    bool IsHovered() const { return m_hovered; }
    void SetHovered(bool on) { m_hovered = on; }
    bool IsDebug() const { return m_debug; }
    void SetDebug(bool on) { m_debug = on; }
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool on) { m_pressed = on; }
    bool IsPivotOrigin() const { return m_pivotOrigin; }
    void SetPivotOrigin(bool on) { m_pivotOrigin = on; }
    int GetChildOrdering() const { return m_childOrdering; }
    void SetChildOrdering(int ordering) { m_childOrdering = ordering; }
    bool IsPersistent() const { return m_persistent; }
    void SetPersistent(bool on) { m_persistent = on; }
    bool IsSuspended() const { return m_suspended; }
    void SetSuspended(bool on) { m_suspended = on; }
    bool IsLoading() const { return m_loading; }
    void SetLoading(bool on) { m_loading = on; }
    bool IsScale9() const { return m_scale9; }
    int GetBlend() const { return m_blend; }
    void SetBlend(int blend) {
        m_blend = blend;
        OnBlendChanged();
    }

    // Reads a layout resource into this widget; the reading is LayoutLoader's.
    void LoadFromFile(const std::string& resource);

    // Tree.
    void AddChild(CBaseWidget* child);
    void RemoveChild(CBaseWidget* child);
    void DestroyChildren();
    void MoveToParent(CBaseWidget* newParent, bool keepWorldTransform);
    CBaseWidget* GetParent() const { return m_parent; }
    // True when the widget is this one's parent, its parent's parent, and so on.
    bool HasAncestor(const CBaseWidget* widget) const;
    const std::vector<CBaseWidget*>& GetChildren() const { return m_children; }
    CBaseWidget* GetChildByName(const std::string& name, bool recursive);
    CBaseWidget* GetChildByTag(int tag, bool recursive);
    template <typename T>
    T* GetChildByTagAs(int tag, bool recursive = true) {
        return dynamic_cast<T*>(GetChildByTag(tag, recursive));
    }
    // Orders the children by layer, equal layers kept in their order, and renumbers them.
    void SortChildren();
    void BringChildToFront(CBaseWidget* child);
    void BringToFront();
    void SetLayer(int layer);
    int GetLayer() const { return m_layer; }
    void Destroy();
    void Sweep();

    // Transform and layout.
    void SetPosition(const Vector& position);
    void SetPositionF(float x, float y, float z) { SetPosition(Vector(x, y, z)); }
    void SetPositionX(float x) { SetPosition(Vector(x, m_local.position.y, m_local.position.z)); }
    void SetPositionY(float y) { SetPosition(Vector(m_local.position.x, y, m_local.position.z)); }
    const Vector& GetPosition() const { return m_local.position; }
    // The anchored position, relative to the parent's pivot.
    const Vector& GetEffectivePosition() const { return m_transform.position; }
    void SetScale(const Vector& scale);
    void SetScaleF(float x, float y, float z) { SetScale(Vector(x, y, z)); }
    void SetScaleOne(float s) { SetScale(Vector(s, s, s)); }
    void SetScaleX(float x) { SetScale(Vector(x, m_transform.scale.y, m_transform.scale.z)); }
    void SetScaleY(float y) { SetScale(Vector(m_transform.scale.x, y, m_transform.scale.z)); }
    const Vector& GetScale() const { return m_transform.scale; }
    // Folds the angle into [0, 360) first.
    void SetRotation(float degrees);
    // Keeps the angle as given, for layouts, which fold it their own way.
    void SetRotationAsIs(float degrees);
    float GetRotation() const { return m_angle; }
    void SetSize(float width, float height, float depth = 0.0f);
    void SetWidth(float width) { SetSize(width, m_size.y, m_size.z); }
    void SetHeight(float height) { SetSize(m_size.x, height, m_size.z); }
    void SetHotSpot(int kind, const Vector& custom = Vector());
    int GetHotSpot() const { return m_hotSpot; }
    Vector GetHotSpotOffset(int kind) const;
    const Vector& GetPivot() const { return m_transform.pivot; }
    void SetAnchor(int kind);
    int GetAnchor() const { return m_anchor; }
    void UpdateLayout();
    const STransform& GetTransform() const { return m_transform; }
    // The transform composed along the parent chain.
    STransform GetWorldTransform() const;
    // The matrix of this node's own box: minus pivot, scale, rotation, position, then the parents'.
    Matrix3 GetWorldMatrix() const;
    // Design-space point to this node's box coordinates (0,0 is its upper-left corner).
    Vector WorldToLocal(const Vector& point) const;

    // Colour.
    void SetColor(Color color, bool fromOwn = true);
    Color GetColor() const { return m_color; }
    Color GetOwnColor() const { return m_ownColor; }
    void SetOpacity(float alpha);
    int GetAlpha() const { return int(m_color >> 24); }

    // State and events.
    void SetDisabled(bool disabled);
    // What a click in the middle of the widget does, without moving the pointer: the
    // keyboard's press of a button or check box.
    ReturnCodes Activate();
    void SetEventHandler(Handler handler) { m_handler = std::move(handler); }
    bool HasHandler() const { return bool(m_handler); }
    void SetDestroyCallback(std::function<void()> callback) { m_destroyCallback = std::move(callback); }
    const std::vector<Vector>& GetHitQuad() const { return m_hitQuad; }

    // The local matrix used for the children (and, with the pivot, for the node's own box).
    static Matrix3 BuildMatrix(const STransform& transform, bool withPivot);

protected:
    ReturnCodes SendEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data);
    void Publish(int id, const Vector& position, int button);
    bool IsIterating() const { return m_iterating; }

private:
    enum PendingKind { PENDING_BRING_TO_FRONT };
    // What NextFrameIn reports, and whether the update walk would end at this widget.
    struct SFrameNeed {
        double due;
        bool stops;
    };
    SFrameNeed FrameNeed() const;

    struct PendingOperation {
        PendingKind kind;
        CBaseWidget* subject;
    };

    void ApplyPendingOperations();
    void RecomputePivot();
    void ApplyBringToFront(CBaseWidget* child);
    void AttachTo(CBaseWidget* parent);
    void DetachFromParent();
    // Offers an input event to the children, topmost first, skipping those that do not take part.
    ReturnCodes ChildrenFirst(bool forKeys, const std::function<ReturnCodes(CBaseWidget*)>& call);

    std::vector<PendingOperation> m_pending;
    STransform m_cachedTransform;
    Matrix3 m_cachedLocal;
    Matrix3 m_cachedParent;
    Matrix3 m_cachedWorld;
    bool m_cacheValid = false;
    bool m_cachedPivotOrigin = false;
    std::string m_name;
    int m_blend = BLEND_NORMAL;
    int m_tag = -1;
    int m_orderIndex = 0;
    bool m_catchTouch = false;
    bool m_catchKeys = true;
    bool m_updatable = true;
    bool m_drawable = true;
    bool m_disabled = false;
    bool m_scale9 = false;
    bool m_visible = true;
    bool m_dead = false;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = false;
    bool m_ignoreParentColor = false;
    bool m_hovered = false;
    bool m_debug = false;
    bool m_pressed = false;
    bool m_pivotOrigin = false;
    int m_childOrdering = 1;
    bool m_persistent = false;
    bool m_suspended = false;
    bool m_loading = false;
    Vector m_size;
    int m_hotSpot = HS_MID;
    Vector m_customHotSpot;
    STransform m_transform;
    STransform m_local;
    Color m_color = 0xFFFFFFFF;
    Color m_ownColor = 0xFFFFFFFF;
    float m_angle = 0.0f;
    int m_layer = 0;
    int m_highestChildLayer = 0;
    int m_anchor = HS_MID;
    std::vector<Vector> m_hitQuad;
    bool m_iterating = false;
    std::vector<CBaseWidget*> m_children;
    std::deque<CBaseWidget*> m_pendingAdds;

    template <typename Match>
    CBaseWidget* FindChild(const Match& match, bool recursive);
    CBaseWidget* m_parent = nullptr;
    Handler m_handler;
    std::function<void()> m_destroyCallback;
};

} // namespace ORX::vesper::ui

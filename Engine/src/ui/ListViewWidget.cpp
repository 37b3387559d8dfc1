#include "ui/ListViewWidget.h"

#include "ui/UiContext.h"
#include "ui/SliderWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

#include <cmath>
#include <string_view>

namespace ORX::vesper::ui {
namespace {

constexpr float kFlingScale = 0.05f;
constexpr float kWheelFraction = 0.25f;
// Far outside every box: lets pressed items see a release outside and reset themselves.
const Vector kNowhere(1.0e9f, 1.0e9f);

} // namespace

CListViewWidget::~CListViewWidget() { *m_alive = false; }

void CListViewWidget::OnCreate() {
    SetCatchTouch(true);
    m_content = CreateWidgetOf<CBaseWidget>();
    m_content->SetCatchTouch(true);
    m_content->SetAnchor(HS_UL);
    m_content->SetHotSpot(HS_UL);
    AddChild(m_content);
    // On top of the content, so it sees every press first; it lets the press through.
    m_capture = CreateWidgetOf<CBaseWidget>();
    m_capture->SetCatchTouch(true);
    m_capture->SetLayer(1);
    m_capture->SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
        if (type == ET_MOUSE_DOWN) {
            m_touching = true;
            m_scrolling = false;
            m_pressPoint = WorldToLocal(data.position);
            m_pressTime = WidgetTimeSeconds();
        }
        return RC_PASS;
    });
    AddChild(m_capture);
    if (Ui()) {
        std::weak_ptr<bool> alive = m_alive;
        Ui()->Input().listeners.AddListener(CInputState::EV_MOUSE_WHEEL, 0, [this, alive](const CEvent& event) {
            const auto token = alive.lock();
            if (!token || !*token || IsDead() || !GetParent() || !IsVisible() || IsDisabled())
                return;
            MouseWheel(event.value > 1.0f ? 1 : -1);
        });
    }
}

void CListViewWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "inertion_stopage"))
        m_inertionStopage = AttrFloat(element, "inertion_stopage");
    if (HasAttr(element, "inertion_power"))
        m_inertionPower = AttrFloat(element, "inertion_power");
    if (HasAttr(element, "items_distance"))
        m_itemsDistance = AttrFloat(element, "items_distance");
    if (HasAttr(element, "direction"))
        m_direction = std::string_view(element.attribute("direction").as_string()) == "horizontal"
                          ? DIRECTION_HORIZONTAL
                          : DIRECTION_VERTICAL;
}

void CListViewWidget::OnSizeChanged() {
    if (m_capture)
        m_capture->SetSize(GetSize().x, GetSize().y);
}

void CListViewWidget::SetContentOffset(float offset) {
    const float view = Along(GetSize()), content = Along(m_content->GetSize());
    if (content <= view)
        return;
    offset = std::fmin(std::fmax(offset, view - content), 0.0f);
    m_offset = offset;
    if (m_direction == DIRECTION_HORIZONTAL)
        m_content->SetPositionX(offset);
    else
        m_content->SetPositionY(offset);
    if (m_indicator)
        m_indicator->SetPercent(offset / (view - content), false);
}

ReturnCodes CListViewWidget::MouseDown(const Vector& point, int button) {
    // Items scrolled out of the box are not shown, so they cannot be pressed either.
    if (IsCatchTouch() && !HitTest(point))
        return RC_PASS;
    return CBaseWidget::MouseDown(point, button);
}

ReturnCodes CListViewWidget::MouseMove(const Vector& point) {
    if (m_touching && IsCatchTouch()) {
        const Vector here = WorldToLocal(point);
        const Vector delta = here - m_pressPoint;
        if (!m_scrolling && std::sqrt(delta.x * delta.x + delta.y * delta.y) > kScrollThreshold) {
            m_scrolling = true;
            m_pressPoint = here;
            m_offsetAtScrollStart = m_offset;
        }
        if (m_scrolling) {
            SetContentOffset(m_offsetAtScrollStart + Along(here - m_pressPoint));
            if (HitTest(point))
                return RC_HANDLED;
        }
    }
    return CBaseWidget::MouseMove(point);
}

ReturnCodes CListViewWidget::MouseUp(const Vector& point, int button) {
    if (!m_touching || !IsCatchTouch())
        return CBaseWidget::MouseUp(point, button);
    m_touching = false;
    const double elapsed = WidgetTimeSeconds() - m_pressTime;
    const float delta = Along(WorldToLocal(point) - m_pressPoint);
    m_velocity = elapsed > 0.0 ? float(delta / elapsed) * m_inertionPower * kFlingScale : 0.0f;
    if (!m_scrolling)
        return CBaseWidget::MouseUp(point, button);
    m_scrolling = false;
    // The release ends the drag and clicks no item; pressed items still reset their faces.
    CBaseWidget::MouseUp(kNowhere, button);
    return RC_HANDLED;
}

ReturnCodes CListViewWidget::MouseWheel(int step) {
    const ReturnCodes result = CBaseWidget::MouseWheel(step);
    if (Ui() && HitTest(Ui()->Input().mousePosition)) {
        SetContentOffset(m_offset + Along(GetSize()) * kWheelFraction * float(step));
        m_velocity = 0.0f;
    }
    return result;
}

ReturnCodes CListViewWidget::Update(float seconds) {
    if (IsUpdatable() && m_velocity != 0.0f) {
        const float slowed = std::fabs(m_velocity) - m_inertionStopage * seconds;
        m_velocity = slowed <= 0.0f ? 0.0f : std::copysign(slowed, m_velocity);
        SetContentOffset(m_offset + seconds * m_velocity);
    }
    return CBaseWidget::Update(seconds);
}

void CListViewWidget::DrawBoxMask(const CRenderState& state) {
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    Mesh box = Mesh::Quad(0.0f, 0.0f, GetSize().x, GetSize().y, 0xFF000000);
    for (Vertex& v : box.vertices)
        world.Apply(v.x, v.y, v.x, v.y);
    Ui()->Render().DrawMesh(nullptr, box);
}

int CListViewWidget::DrawSelf(CRenderState& state) {
    if (!Ui())
        return 0;
    CRender& render = Ui()->Render();
    render.BeginStencilMask();
    DrawBoxMask(state);
    render.BeginStencilTest();
    return 0;
}

int CListViewWidget::DrawAfterChildren(CRenderState&) {
    if (!Ui())
        return 0;
    // Back to the frame's own mask, the visible design area, for whatever is drawn next.
    CRender& render = Ui()->Render();
    render.BeginStencilMask();
    const Vector area = Ui()->Screen().visibleArea;
    render.DrawMesh(nullptr, Mesh::Quad(-area.x / 2.0f, -area.y / 2.0f, area.x / 2.0f, area.y / 2.0f, 0xFF000000));
    render.BeginStencilTest();
    return 0;
}

} // namespace ORX::vesper::ui

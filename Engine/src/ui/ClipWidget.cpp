/*
 * Plays a tree of animated picture parts read from an XML resource. LoadFromXML builds a child
 * clip for each part, with its own image, keyframes and easing. Update advances the top clip's
 * time in fixed steps and passes it to ShowTime as a fraction of the duration; ApplyTime hands
 * that fraction down the tree, and a single layout and colour pass follows. Loading resets the
 * play mode and stops the clip, so SetAnimationType and Play belong after it.
 */
#include "ui/ClipWidget.h"

#include "ui/UiContext.h"
#include "core/Console.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "core/XmlValues.h"
#include "ui/actions/BaseAction.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string_view>

namespace ORX::vesper::ui {
namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.1415927f;

// Skips comments and text, and returns a null node when there is no element; pugixml lets callers
// keep traversing a null node.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

pugi::xml_node FindAnimation(const pugi::xml_node& document, const std::string& animation) {
    const pugi::xml_node root = FirstElement(document);
    if (animation.empty())
        return FirstElement(root);
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && animation == child.attribute("id").as_string())
            return child;
    return {};
}

ClipKeyframe ReadKeyframe(const pugi::xml_node& element, float centerX, float centerY) {
    ClipKeyframe k;
    k.centerX = centerX;
    k.centerY = centerY;
    k.x = AttrFloat(element, "x");
    k.y = AttrFloat(element, "y");
    k.scaleX = AttrFloat(element, "scaleX", 1.0f);
    k.scaleY = AttrFloat(element, "scaleY", 1.0f);
    // Radians become degrees, and alpha is scaled from 0 to 1 up to 0 to 255: an angle of 1.5708
    // gives about 90, an alpha of 0.5 gives 127.5.
    k.angle = AttrFloat(element, "angle") * kRadiansToDegrees;
    k.alpha = AttrFloat(element, "alpha") * 255.0f;
    k.time = AttrFloat(element, "time");
    return k;
}

} // namespace

void CClipWidget::OnCreate() {
    m_loaded = false;
    m_accumulator = 0.0f;
    m_image = nullptr;
    m_finishAction = nullptr;
    m_speed = 1.0f;
    SetCascadeColorChange(true);
    SetUpdatable(true);
}

void CClipWidget::ParseAttributes(const pugi::xml_node& element) {
    // Loading comes first because it resets m_type and m_stopped, which the lines below then set.
    LoadFromXML(element.attribute("path").as_string(), element.attribute("animation").as_string());
    m_type = ParseAnimationType(element.attribute("anim_type").as_string()).value_or(AnimationType_ForwardLoop);
    if (AttrBool(element, "play_from_start"))
        m_stopped = false;
}

void CClipWidget::RemoveParts() {
    for (CClipWidget* part : m_parts) {
        RemoveChild(part);
        part->Destroy();
    }
    m_parts.clear();
}

void CClipWidget::LoadFromXML(const std::string& path, const std::string& animation) {
    RemoveParts();
    m_loaded = true;
    m_currentTime = 0.0f;
    m_accumulator = 0.0f;
    m_depth = 0;
    m_step = kStep;
    m_stopped = true;
    m_pingPongForward = true;
    m_duration = 0.0f;
    m_type = AnimationType_ForwardLoop;

    // The handle stays in scope while the parts are built, since pugixml nodes only point into the
    // document.
    auto file = Ui() ? Ui()->Resources().GetXML(path) : ResourceHandle<CXMLResource>();
    const pugi::xml_node element = file ? FindAnimation(file->Document(), animation) : pugi::xml_node();
    // On failure the duration stays 0, so Update steps nothing even after Play.
    if (!element) {
        ConsoleError("Clip \"" + path + "\": no animation \"" + animation + "\"; the clip stays empty.");
        return;
    }
    m_duration = AttrFloat(element, "time");
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            BuildPart(child);
    ShowTime(0.0f);
}

void CClipWidget::BuildPart(const pugi::xml_node& element) {
    auto* part = CreateWidgetOf<CClipWidget>();
    part->SetSuspended(true);
    // The clip itself has depth 0, its direct parts 1 and their nested parts 2 or more.
    part->m_depth = m_depth + 1;
    // Nested parts are placed from their parent part's upper-left corner, top-level parts from
    // the clip's centre.
    if (part->m_depth >= 2)
        part->SetAnchor(HS_UL);
    const float centerX = AttrFloat(element, "centerX");
    const float centerY = AttrFloat(element, "centerY");

    auto* image = CreateWidgetOf<CImageWidget>();
    image->SetSuspended(true);
    image->SetTag(kPartImageTag);
    std::string texture = element.attribute("texture").as_string();
    std::replace(texture.begin(), texture.end(), '\\', '/');
    // A part without a picture only groups its nested parts.
    if (!texture.empty())
        image->SetTexture(texture);
    part->AddChild(image);
    part->m_image = image;
    const Vector size = image->GetSize();
    part->SetSize(size.x, size.y, 0.0f);

    const bool line = std::string_view(element.attribute("moving_type").as_string()) == "line";
    part->m_easing = helpers::FindEasing(line ? helpers::EASING_LINEAR : helpers::EASING_SINE_IN_OUT);

    AddChild(part);
    m_parts.push_back(part);
    part->SetLayer(AttrInt(element, "order"));

    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // A movingPart element recurses into a nested part; any other element is read as a
        // keyframe, and all keyframes of a part share its centre.
        if (std::string_view(child.name()) == "movingPart")
            part->BuildPart(child);
        else
            part->m_keyframes.push_back(ReadKeyframe(child, centerX, centerY));
    }
}

void CClipWidget::ApplyTime(float t) {
    // t is a fraction of the duration: in a 2 second clip, t = 0.25 is 0.5 seconds. Keyframe times
    // use the same 0 to 1 scale.
    m_currentTime = m_duration * t;
    // Without keyframes the widget keeps its own placement and opacity, as the top clip does.
    if (const std::optional<ClipPose> pose = PoseAt(m_keyframes, t, m_easing)) {
        const bool wasLoading = IsLoading();
        SetLoading(true); // one layout pass per step, made by the clip afterwards
        SetPosition(Vector(pose->x, pose->y, 0.0f));
        SetScale(Vector(pose->scaleX, pose->scaleY, 0.0f));
        SetHotSpot(HS_CUSTOM, Vector(pose->centerX, pose->centerY, 0.0f));
        SetRotation(pose->angle);
        SetOpacity(pose->alpha);
        SetLoading(wasLoading);
    }
    for (CClipWidget* part : m_parts)
        part->ApplyTime(t);
}

void CClipWidget::ShowTime(float t) {
    ApplyTime(t);
    UpdateLayout();
    // Each part's keyframe alpha combines with the clip's own opacity.
    SetColor(GetColor(), false);
}

void CClipWidget::Play(bool fromStart) {
    m_stopped = false;
    if (fromStart)
        ShowTime(StartsAtEnd(m_type) ? 1.0f : 0.0f);
}

void CClipWidget::Stop() {
    m_stopped = true;
    // These two modes rest on the last pose, the others on the first. ShowTime also brings
    // m_currentTime back inside the duration after a final step has overshot it.
    const bool endPose = m_type == AnimationType_ForwardOnce || m_type == AnimationType_BackwardLoop;
    // The action starts on every stop, including one requested by a caller.
    if (m_finishAction)
        m_finishAction->Start();
    ShowTime(endPose ? 1.0f : 0.0f);
}

void CClipWidget::SetAnimationType(AnimationType type, helpers::CBaseAction* action) {
    m_type = type;
    // Only the pointer is kept, so the action must still exist when Stop runs; null means no
    // action.
    m_finishAction = action;
}

ReturnCodes CClipWidget::Update(float seconds) {
    CBaseWidget::Update(seconds);
    // Written as a negated test so that NaN is rejected too; it also guards the division by
    // m_duration below.
    if (!(m_duration > 0.0f) || !m_loaded || m_stopped)
        return RC_PASS;
    m_accumulator += m_speed * seconds;
    // Leftover time carries over to the next call: if the step were 0.02, 0.05 seconds would give
    // two steps and leave 0.01.
    while (m_accumulator > m_step) {
        m_accumulator -= m_step;
        if (StepClipTime(m_currentTime, m_duration, m_step, m_type, m_pingPongForward)) {
            Stop();
            return RC_PASS;
        }
        ShowTime(m_currentTime / m_duration);
    }
    return RC_PASS;
}

} // namespace ORX::vesper::ui

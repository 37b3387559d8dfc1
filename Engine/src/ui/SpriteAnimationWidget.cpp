#include "ui/SpriteAnimationWidget.h"

#include "ui/UiContext.h"
#include "core/Console.h"
#include "resources/AtlasRegistry.h"
#include "ui/ImageWidget.h"
#include "ui/LayoutLoader.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"
#include "ui/actions/BaseAction.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ORX::vesper::ui {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Frame numbers start .. start + count - 1. A damaged count (from a layout or a script) is cut
// so it cannot exhaust memory, and numbers stop before they would overflow.
std::vector<int> NumberedFrames(int start, int count) {
    if (count > CSpriteAnimationWidget::kMaxFrames) {
        ConsoleError("Sprite animation: " + std::to_string(count) + " frames asked for; " +
                     std::to_string(CSpriteAnimationWidget::kMaxFrames) + " are used.");
        count = CSpriteAnimationWidget::kMaxFrames;
    }
    std::vector<int> frames;
    frames.reserve(std::size_t(std::max(count, 0)));
    for (long long frame = start; frame < (long long)start + count && frame <= INT_MAX; ++frame)
        frames.push_back(int(frame));
    return frames;
}

std::vector<int> ParseFrameList(const std::string& list) {
    std::vector<int> frames;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        const std::string_view item = Trim(std::string_view(list).substr(start, comma - start));
        start = comma + 1;
        if (item.empty())
            continue;
        int frame = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), frame);
        if (error != std::errc() || end != item.data() + item.size()) {
            ConsoleError("Frame list \"" + list + "\": \"" + std::string(item) +
                         "\" is not a frame number; it is skipped.");
            continue;
        }
        frames.push_back(frame);
    }
    return frames;
}

} // namespace

void CSpriteAnimationWidget::OnCreate() {
    m_image = CreateWidgetOf<CImageWidget>();
    AddChild(m_image);
    m_stopped = true;
    m_finished = true;
    m_pingPongForward = true;
    m_speed = 1.0f;
    SetCascadeColorChange(true);
    m_customUV[0] = -1.0f;
}

void CSpriteAnimationWidget::ParseAttributes(const pugi::xml_node& element) {
    const std::string texture = element.attribute("texture").as_string();
    const int count = AttrInt(element, "frames_count");
    const int start = AttrInt(element, "start_frame");
    float interval = AttrFloat(element, "interval");
    if (interval > 0.0f && interval < kMinInterval) {
        ConsoleError(LayoutBeingRead() + ", sprite animation \"" + element.attribute("name").as_string() + "\": interval " +
                     element.attribute("interval").as_string() + " is below " + std::to_string(kMinInterval) +
                     " seconds; the limit is used.");
        interval = kMinInterval;
    }
    AnimationType type = AnimationType_ForwardOnce;
    if (HasAttr(element, "animation_type")) {
        const std::string word = element.attribute("animation_type").as_string();
        if (const auto parsed = ParseAnimationType(word))
            type = *parsed;
        else
            ConsoleError("Sprite animation: unknown animation_type \"" + word + "\"; forward_once is used.");
    }
    if (HasAttr(element, "frames_map"))
        InitAnimationFromMap(texture, ParseFrameList(element.attribute("frames_map").as_string()), interval, type);
    else
        InitAnimation(interval, texture, count, type, start);

    if (AttrBool(element, "play_from_start")) {
        // The random picture appears with the next frame step.
        if (AttrBool(element, "random_start_frame") && !m_frames.empty())
            m_position = std::rand() % int(m_frames.size());
        m_stopped = false;
        m_finished = false;
    }
    if (m_image)
        m_image->SetTag(GetTag());
    if (HasAttr(element, "uv")) {
        std::istringstream numbers(element.attribute("uv").as_string());
        m_customUV = {0.0f, 0.0f, 0.0f, 0.0f};
        for (float& value : m_customUV)
            if (!(numbers >> value)) {
                value = 0.0f;
                break;
            }
        if (m_image)
            m_image->SetUV(m_customUV[0], m_customUV[1], m_customUV[2], m_customUV[3]);
    }
    if (element.attribute("repeated"))
        PreloadFrames();
}

void CSpriteAnimationWidget::OnBlendChanged() {
    if (m_image)
        m_image->SetBlend(GetBlend());
}

void CSpriteAnimationWidget::SplitTexturePath(const std::string& texture) {
    // Only a dot in the file name starts the extension, not one in a folder name.
    const std::size_t slash = texture.find_last_of("/\\");
    const std::size_t dot = texture.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        m_framesPath = texture;
        m_extension.clear();
        return;
    }
    m_framesPath = texture.substr(0, dot);
    m_extension = texture.substr(dot);
}

std::string CSpriteAnimationWidget::FrameFile(int frame) const {
    return m_framesPath + "/" + std::to_string(frame) + m_extension;
}

void CSpriteAnimationWidget::StartAt(AnimationType type) {
    m_type = type;
    m_accumulator = 0.0f;
    m_framesCount = int(m_frames.size());
    m_position = StartsAtEnd(type) ? std::max(0, m_framesCount - 1) : 0;
    ShowPosition();
}

void CSpriteAnimationWidget::InitAnimation(float interval, const std::string& texture, int count, AnimationType type,
                                           int start) {
    SplitTexturePath(texture);
    m_frames = NumberedFrames(start, count);
    m_interval = interval;
    m_startFrame = start;
    StartAt(type);
}

void CSpriteAnimationWidget::InitAnimationFromMap(const std::string& texture, const std::vector<int>& frames,
                                                  float interval, AnimationType type) {
    SplitTexturePath(texture);
    m_frames = frames;
    m_interval = interval;
    m_startFrame = 0;
    StartAt(type);
}

void CSpriteAnimationWidget::SetFramesCount(int count) {
    m_frames = NumberedFrames(m_startFrame, count);
    m_framesCount = int(m_frames.size());
    m_position = std::clamp(m_position, 0, std::max(0, m_framesCount - 1));
}

void CSpriteAnimationWidget::SetStartFrame(int start) {
    m_startFrame = start;
    SetFramesCount(m_framesCount);
}

void CSpriteAnimationWidget::Play() {
    m_stopped = false;
    m_finished = false;
}

void CSpriteAnimationWidget::Stop() {
    m_stopped = true;
    m_position = StartsAtEnd(m_type) ? std::max(0, m_framesCount - 1) : 0;
    ShowPosition();
}

void CSpriteAnimationWidget::RandomFrame() {
    if (m_frames.empty())
        return;
    m_position = std::rand() % int(m_frames.size());
    NextFrame();
}

void CSpriteAnimationWidget::SetCallback(int frame, helpers::CBaseAction* action) { m_callbacks[frame] = action; }

void CSpriteAnimationWidget::SetFramesMap(const std::string& list) {
    m_frames = ParseFrameList(list);
    m_framesCount = int(m_frames.size());
    // The position must name an entry of the new list before the next frame is shown.
    m_position = std::clamp(m_position, 0, std::max(0, m_framesCount - 1));
}

void CSpriteAnimationWidget::SetTexture(const std::string& path) {
    if (!m_image)
        return;
    m_image->SetTexture(path);
    const Vector size = m_image->GetSize();
    SetSize(size.x, size.y, GetSize().z);
    // Loading a texture resets the image's rectangle.
    if (m_customUV[0] != -1.0f)
        m_image->SetUV(m_customUV[0], m_customUV[1], m_customUV[2], m_customUV[3]);
}

std::optional<int> CSpriteAnimationWidget::GetCurrentFrame() const {
    if (m_position < 0 || m_position >= int(m_frames.size()))
        return std::nullopt;
    return m_frames[std::size_t(m_position)];
}

void CSpriteAnimationWidget::ShowPosition() {
    if (m_position >= 0 && m_position < int(m_frames.size()))
        SetTexture(FrameFile(m_frames[std::size_t(m_position)]));
}

void CSpriteAnimationWidget::NextFrame() {
    if (m_frames.empty())
        return;
    m_position = NextFramePosition(m_position, int(m_frames.size()), m_type, m_pingPongForward, m_finished);
    // The callback sees the picture before the frame it belongs to.
    const auto callback = m_callbacks.find(m_frames[std::size_t(m_position)]);
    if (callback != m_callbacks.end() && callback->second)
        callback->second->Start();
    ShowPosition();
}

ReturnCodes CSpriteAnimationWidget::Update(float seconds) {
    CBaseWidget::Update(seconds);
    if (IsDisabled() || !IsUpdatable() || m_finished || m_stopped || !CanStep())
        return RC_PASS;
    m_accumulator += m_speed * seconds;
    for (int steps = 0; m_accumulator > m_interval; ++steps) {
        // A long stall (or an interval set far below the file limit) drops the steps it owes
        // rather than spinning through them: the picture just carries on from here.
        if (steps == kMaxStepsPerUpdate || !std::isfinite(m_accumulator)) {
            m_accumulator = 0.0f;
            break;
        }
        m_accumulator -= m_interval;
        NextFrame();
        // Steps left over once a once-type has ended are dropped, so a long frame ends the
        // animation exactly as short ones do (the end frame's callback is not repeated).
        if (m_finished || m_stopped || !CanStep())
            break;
    }
    return RC_PASS;
}

void CSpriteAnimationWidget::PreloadFrames() {
    if (!Ui())
        return;
    m_preloaded.clear();
    for (int frame : m_frames)
        if (auto handle =
                Ui()->Resources().GetAs<CTextureResource>(PictureTextureName(FrameFile(frame), Ui()->Pictures())))
            m_preloaded.push_back(std::move(handle));
    if (m_image)
        m_image->SetTextureWrap(true);
}

} // namespace ORX::vesper::ui

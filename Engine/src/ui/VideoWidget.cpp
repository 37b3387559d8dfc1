#include "ui/VideoWidget.h"

#include "ui/UiContext.h"
#include "core/Console.h"
#include "platform/Texture.h"
#include "core/XmlValues.h"
#include "ui/actions/BaseAction.h"
#include "video/TheoraMemoryDataSource.h"
#include "video/VideoManager.h"

#include <pugixml.hpp>

#include <climits>

namespace ORX::vesper::ui {
namespace {

constexpr float kCacheFill = 0.5f;
constexpr float kCacheWaitSeconds = 1.0f;

} // namespace

CVideoWidget::~CVideoWidget() { ReleaseClip(); }

void CVideoWidget::ReleaseClip() {
    if (m_clip)
        CVideoManager::Shared().DestroyVideoClip(m_clip);
    m_clip = nullptr;
    delete m_frameTexture;
    m_frameTexture = nullptr;
}

void CVideoWidget::ParseAttributes(const pugi::xml_node& element) {
    Init(element.attribute("video").as_string(), AttrBool(element, "play_from_start"), AttrBool(element, "loop"),
         AttrBool(element, "destroy_at_end"), AttrBool(element, "opaque"));
}

void CVideoWidget::Init(const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque) {
    m_paused = false;
    m_opaque = opaque;
    m_path = path;
    m_destroyAtEnd = destroyAtEnd;
    ReleaseClip(); // a second Init replaces the clip instead of leaking it
    if (!Ui())
        return;
    FileData file = Ui()->Files().LoadFile(path);
    if (file.failed || !file.data || file.size > std::uint32_t(INT_MAX)) {
        ConsoleError("Cannot load video: " + path);
        return;
    }
    m_clip = CVideoManager::Shared().CreateVideoClip(
        std::make_unique<TheoraMemoryDataSource>(std::move(file.data), int(file.size)));
    if (!m_clip) {
        ConsoleError("Cannot load video: " + path);
        return;
    }
    m_clip->WaitForCache(kCacheFill, kCacheWaitSeconds);
    m_clip->SetAutoRestart(loop);
    m_duration = m_clip->GetDuration();
    SVideoFrame* frame = m_clip->GetNextFrame();
    if (!opaque && !m_halved) {
        const Vector scale = GetScale();
        SetScale(Vector(scale.x / 2.0f, scale.y, 0.0f));
        OnScaleChanged();
        m_halved = true;
    }
    SetSize(float(m_clip->GetWidth()), float(m_clip->GetHeight()), 0.0f);
    if (frame) {
        Upload(*frame);
        m_clip->PopFrame();
    }
    if (!playFromStart)
        Stop();
}

void CVideoWidget::Upload(const SVideoFrame& frame) {
    m_frameTexture = m_opaque
                         ? CRender::UploadFrame(frame.rgb.data(), SVideoFrame::kBytesPerPixel, frame.width,
                                                frame.height, m_frameTexture)
                         : CRender::UploadFrameWithAlpha(frame.rgb.data(), frame.width, frame.height, m_frameTexture);
}

void CVideoWidget::Play() {
    if (!m_clip || m_clip->IsDone())
        return;
    m_clip->Timer().Play();
    m_clip->WaitForCache(kCacheFill, kCacheWaitSeconds);
    m_paused = false;
}

void CVideoWidget::Stop() {
    if (!m_clip)
        return;
    m_clip->Stop();
    m_paused = true;
}

ReturnCodes CVideoWidget::Update(float seconds) {
    CImageWidget::Update(seconds);
    if (!m_clip || m_clip->IsDone())
        return RC_PASS;
    if (!m_clip->Timer().IsPaused())
        m_clip->Update(seconds);
    // Also while paused, so the sound track pauses with the picture.
    m_clip->DecodedAudioCheck(Ui() ? &Ui()->Sound() : nullptr);
    return RC_PASS;
}

int CVideoWidget::DrawSelf(CRenderState& state) {
    if (!IsVisible() || (!m_clip && !m_frameTexture))
        return 0;
    if (m_clip && m_clip->IsDone()) {
        if (m_destroyAtEnd) {
            if (m_callback)
                m_callback->Start();
            ReleaseClip();
            SetVisible(false);
            return 0;
        }
    } else if (m_clip) {
        if (SVideoFrame* frame = m_clip->GetNextFrame()) {
            Upload(*frame);
            m_clip->PopFrame();
        }
    }
    if (!m_frameTexture || !Ui())
        return 0;
    const Vector size = GetSize();
    Mesh quad = Mesh::Quad(0.0f, 0.0f, size.x, size.y, GetColor());
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    for (Vertex& v : quad.vertices)
        world.Apply(v.x, v.y, v.x, v.y);
    // A batch of its own, always with normal blending.
    CRender& render = Ui()->Render();
    render.Flush(true);
    render.SetBlendMode(BLEND_NORMAL);
    render.DrawMesh(m_frameTexture, quad);
    render.Flush(true);
    return 0;
}

void CVideoWidget::OnFocusChange(FocusChangeType type) {
    if (!m_clip || m_paused)
        return;
    if (type == FOCUS_LOST)
        m_clip->Timer().Pause();
    else if (type == FOCUS_GAINED)
        m_clip->Timer().Play();
}

} // namespace ORX::vesper::ui

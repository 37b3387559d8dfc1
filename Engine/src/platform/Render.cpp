#include "platform/Render.h"

#include "core/Console.h"
#include "core/Log.h"
#include "core/ProcessMutex.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/Texture.h"

#include <cmath>

namespace ORX {

CRender::CRender(const CScreen* screen)
    : m_screen(screen ? screen : &m_standaloneScreen),
      m_device(std::make_unique<CFrameFilter>(std::make_unique<CHeadlessRenderDevice>())) {
    if (!screen)
        m_standaloneScreen.Fit(Vector(1366.0f, 768.0f));
    m_vertices.reserve(kMaxVertices);
    m_indices.reserve(kMaxIndices);
}

CRender::~CRender() = default;

void CRender::Init(std::unique_ptr<IRenderDevice> device) {
    if (device)
        m_device = std::make_unique<CFrameFilter>(std::move(device));
    m_device->SetTracing(FrameTraceRequested());
    Log().Info(std::string("Renderer back end: ") + m_device->Name());
    ResetDevice();
}

void CRender::ResetDevice() {
    if (m_resetListener)
        m_resetListener(RENDER_RESET_BEGIN);

    const CScreen& screen = *m_screen;
    const int width = std::max(1, int(screen.windowSize.x));
    const int height = std::max(1, int(screen.windowSize.y));

    // Design units to clip space: scale to pixels about the window centre, y flipped so that
    // design y grows downward. Column-major.
    m_transform = {};
    m_transform[0] = 2.0f * screen.scaleX / float(width);
    m_transform[5] = -2.0f * screen.scaleY / float(height);
    m_transform[10] = 1.0f;
    m_transform[15] = 1.0f;
    m_designHeight = screen.scaledBaseY / screen.scaleY;

    Flush(false);
    m_device->Reset(width, height, m_transform);
    m_renderMode = -1; // the next SetMode(0) applies every state again

    if (m_resetListener)
        m_resetListener(RENDER_RESET_END);
}

void CRender::ResetBatch() {
    m_vertices.clear();
    m_indices.clear();
    m_batchTriangles = 0;
    m_batchVertices = 0;
    m_batchIndices = 0;
    m_baseVertex = 0;
}

void CRender::BeginFrame() {
    m_device->Clear();
    ResetBatch();
    m_batchTexture = nullptr;
    m_drawCalls = 0;
    m_polygons = 0;
}

void CRender::EndFrame() {
    Flush(false);
    m_batchTexture = nullptr;
    // A device that keeps its frame is read after presenting, so a screenshot shows exactly
    // what the window shows, however much of it this frame redrew.
    const bool readAfter = m_device->Inner().KeepsFrame();
    if (!m_screenshotPath.empty() && !readAfter)
        WriteScreenshot();
    const int presented = m_device->PresentedFrames();
    m_device->Present();
    if (!m_screenshotPath.empty() && readAfter)
        WriteScreenshot();
    if (m_device->Tracing() && m_device->PresentedFrames() != presented && !m_device->LastDifference().empty())
        ConsoleNotice("frame differs: " + m_device->LastDifference());
}

void CRender::ApplyMode() {
    // Mode 0 is the only drawing mode. The cached blend mode and wrap are applied with it so
    // that a reset device never draws with factors the caches do not describe.
    m_device->SetBlendMode(m_blendMode);
    m_device->SetTextureWrap(m_textureWrap);
}

void CRender::SetMode(int mode) {
    if (mode == m_renderMode)
        return;
    Flush(true); // the open batch is drawn with the states it was gathered under
    m_renderMode = mode;
    if (mode == 0)
        ApplyMode();
}

void CRender::Flush(bool reopen) {
    if (m_batchTriangles > 0) {
        ++m_drawCalls;
        if (m_renderMode != 0) {
            // Applied here without a nested flush, so one batch counts as one draw call.
            m_renderMode = 0;
            ApplyMode();
        }
        const bool skipped = m_debugBatchLimit && m_batchLimit != -1 && m_drawCalls - 1 >= m_batchLimit;
        if (!skipped)
            m_device->DrawBatch(m_batchTexture, m_vertices.data(), m_batchVertices, m_indices.data(), m_batchIndices);
        ResetBatch();
    }
    (void)reopen; // the batch lives in memory of its own, always open
}

void CRender::SetBlendMode(int mode) {
    if (mode == m_blendMode || mode < 0 || mode > 3)
        return;
    Flush(true);
    m_blendMode = mode;
    m_device->SetBlendMode(mode);
}

void CRender::SetTextureWrap(bool on) {
    if (on == m_textureWrap)
        return;
    Flush(true);
    m_textureWrap = on;
    m_device->SetTextureWrap(on);
}

void CRender::DrawMesh(CTexture* texture, const Mesh& mesh) {
    std::lock_guard lock(ProcessMutex());
    const int vertices = mesh.VertexCount();
    const int indices = mesh.IndexCount();
    if (vertices == 0 || indices < 3)
        return;
    if (vertices >= kMaxVertices || indices >= kMaxIndices) {
        // No batch could ever hold it; waiting for room would never end.
        Log().Error("A mesh of " + std::to_string(vertices) + " vertices and " + std::to_string(indices) +
                    " indices is too large to draw");
        return;
    }
    if (m_batchVertices + vertices >= kMaxVertices || m_batchIndices + indices >= kMaxIndices)
        Flush(true);
    if (m_batchTriangles == 0)
        m_batchTexture = texture;
    else if (m_batchTexture != texture) {
        Flush(true);
        m_batchTexture = texture;
    }

    m_vertices.insert(m_vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (std::uint16_t index : mesh.indices)
        m_indices.push_back(std::uint16_t(index + m_baseVertex));
    const int triangles = indices / 3;
    m_batchVertices += vertices;
    m_batchIndices += indices;
    m_batchTriangles += triangles;
    m_baseVertex = std::uint16_t(m_baseVertex + vertices);
    m_polygons += triangles;
}

void CRender::DrawLine(float width, float x1, float y1, float x2, float y2, const std::uint8_t rgba[4]) {
    SetMode(0);
    SetBlendMode(BLEND_NORMAL);
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f)
        return; // a point has no direction to be thick across
    const float ox = -dy / length * width, oy = dx / length * width;
    const Color color = MakeColor(rgba[3], rgba[0], rgba[1], rgba[2]);
    Mesh line;
    line.vertices = {{x1 - ox, y1 - oy, 0.0f, color, 0.0f, 0.0f},
                     {x2 - ox, y2 - oy, 0.0f, color, 1.0f, 0.0f},
                     {x1 + ox, y1 + oy, 0.0f, color, 0.0f, 1.0f},
                     {x2 + ox, y2 + oy, 0.0f, color, 1.0f, 1.0f}};
    line.indices = {0, 1, 2, 2, 1, 3};
    DrawMesh(nullptr, line);
}

void CRender::BeginStencilMask() {
    Flush(true);
    m_batchTexture = nullptr;
    m_device->SetStencil(STENCIL_MASK);
}

void CRender::BeginStencilTest() {
    Flush(true);
    m_batchTexture = nullptr;
    m_device->SetStencil(STENCIL_TEST);
}

void CRender::EndStencil() {
    Flush(true);
    m_device->SetStencil(STENCIL_OFF);
}

CAlphaMask CRender::BuildAlphaMask(const CTexture& texture, int x1, int y1, int x2, int y2) {
    CAlphaMask mask;
    if (x2 < x1 || y2 < y1)
        return mask;
    mask.columns = x2 - x1 + 1;
    mask.rows = y2 - y1 + 1;
    mask.cells.assign(std::size_t(mask.columns) * std::size_t(mask.rows), false);
    texture.WithPixels([&](const CImage& image, const std::vector<bool>& coverage) {
        const bool dropped = image.pixels.empty();
        if (dropped && coverage.size() != std::size_t(image.width) * std::size_t(image.height))
            return;
        for (int y = std::max(y1, 0); y <= y2 && y < image.height; ++y)
            for (int x = std::max(x1, 0); x <= x2 && x < image.width; ++x)
                mask.cells[std::size_t(y - y1) * mask.columns + (x - x1)] =
                    dropped ? bool(coverage[std::size_t(y) * image.width + x]) : image.Row(y)[x * 4 + 3] != 0;
    });
    return mask;
}

CTexture* CRender::UploadFrame(const std::uint8_t* pixels, int bytesPerPixel, int width, int height, CTexture* target) {
    if (!pixels || width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return target;
    CImage image;
    image.Allocate(width, height);
    image.hasAlpha = bytesPerPixel == 4;
    const std::uint8_t* source = pixels;
    std::uint8_t* out = image.pixels.data();
    for (std::size_t texel = 0, count = std::size_t(width) * height; texel < count; ++texel) {
        out[0] = source[2];
        out[1] = source[1];
        out[2] = source[0];
        out[3] = bytesPerPixel == 4 ? source[3] : 255;
        source += bytesPerPixel;
        out += 4;
    }
    if (!target)
        return new CTexture(std::move(image));
    target->SetImage(std::move(image));
    return target;
}

CTexture* CRender::UploadFrameWithAlpha(const std::uint8_t* pixels, int width, int height, CTexture* target) {
    const int half = width / 2;
    if (!pixels || half <= 0 || height <= 0)
        return target;
    CImage image;
    image.Allocate(half, height);
    image.hasAlpha = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(width) * 3;
        std::uint8_t* out = image.Row(y);
        for (int x = 0; x < half; ++x, out += 4) {
            const std::uint8_t* colour = row + std::size_t(x) * 3;
            out[0] = colour[2];
            out[1] = colour[1];
            out[2] = colour[0];
            out[3] = row[std::size_t(x + half) * 3];
        }
    }
    if (!target)
        return new CTexture(std::move(image));
    target->SetImage(std::move(image));
    return target;
}

void CRender::WriteScreenshot() {
    const std::string path = std::exchange(m_screenshotPath, {});
    CImage frame;
    if (!m_device->ReadPixels(frame.width, frame.height, frame.pixels)) {
        Log().Error("Screenshot not written: the " + std::string(m_device->Name()) + " back end has no pixels");
        return;
    }
    std::string error = "no screenshot writer is installed";
    if (!m_screenshotWriter || !m_screenshotWriter(path, frame, error)) {
        Log().Error("Screenshot not written to " + path + ": " + error);
        return;
    }
    Log().Success("Screenshot written to " + path);
    m_screenshotDone = true;
}

} // namespace ORX

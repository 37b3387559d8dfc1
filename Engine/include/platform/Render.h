#pragma once

#include "core/Types.h"
#include "platform/FrameFilter.h"
#include "platform/Mesh.h"
#include "platform/RenderDevice.h"
#include "platform/Screen.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ORX {

class CTexture;
struct CImage;

// Cell (x, y) of a pixel-exact hit mask: whether that texel is not fully transparent.
struct CAlphaMask {
    int columns = 0;
    int rows = 0;
    std::vector<bool> cells;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows && cells[std::size_t(y) * columns + x];
    }
};

// Turns the engine's 2D drawing into as few draw calls as possible: meshes are appended to
// one batch until the texture, the render mode, the blend mode or the capacity forces a flush.
// The graphics work itself is done by a device (OpenGL or headless) behind it.
class CRender {
public:
    static constexpr int kMaxVertices = 60000;
    static constexpr int kMaxIndices = 60000;

    // The screen fit it draws with; null makes a standalone renderer (tools, tests) with a
    // 1366 x 768 fit of its own.
    explicit CRender(const CScreen* screen = nullptr);
    virtual ~CRender();
    CRender(const CRender&) = delete;
    CRender& operator=(const CRender&) = delete;

    virtual void SetMode(int mode);
    virtual void Flush(bool reopen);

    // The device draws behind a frame filter: an EndFrame equal to the frame on screen is
    // neither drawn nor presented.
    void Init(std::unique_ptr<IRenderDevice> device);
    // The window lost its picture (exposed, shown again): the next frame is presented.
    void Invalidate() { m_device->Invalidate(); }
    int PresentedFrames() const { return m_device->PresentedFrames(); }
    // Finding what keeps a still-looking screen from being still: with tracing on, every
    // presented frame that differs from the one before prints what differs (ORX_FRAME_TRACE=1
    // turns it on at start).
    void SetFrameTracing(bool on) { m_device->SetTracing(on); }
    const std::string& LastFrameDifference() const { return m_device->LastDifference(); }
    int SkippedFrames() const { return m_device->SkippedFrames(); }
    // Pixels drawn by all presented frames together.
    std::int64_t DrawnPixels() const { return m_device->DrawnPixels(); }
    // Applies the screen fit to the device, announcing the reset before and after.
    void ResetDevice();
    // Told before and after every reset (widgets rebuild what depends on the fit).
    void SetResetListener(std::function<void(RenderChangeType)> listener) { m_resetListener = std::move(listener); }
    // Developer aid: only the first `limit` batches of a frame reach the device (-1: all).
    // Without `enabled` (no cheats) every batch is drawn whatever the limit.
    void SetDebugBatchLimit(bool enabled, int limit) {
        m_debugBatchLimit = enabled;
        m_batchLimit = limit;
    }
    void BeginFrame();
    void EndFrame();
    void SetBlendMode(int mode);
    void SetTextureWrap(bool on);
    // Thread-safe: holds the process-wide mutex while the mesh is batched.
    void DrawMesh(CTexture* texture, const Mesh& mesh);
    void DrawLine(float width, float x1, float y1, float x2, float y2, const std::uint8_t rgba[4]);

    void BeginStencilMask();
    void BeginStencilTest();
    void EndStencil();

    static CAlphaMask BuildAlphaMask(const CTexture& texture, int x1, int y1, int x2, int y2);
    // Video frames: the target is created on first use (null target) and returned.
    static CTexture* UploadFrame(const std::uint8_t* pixels, int bytesPerPixel, int width, int height,
                                 CTexture* target);
    static CTexture* UploadFrameWithAlpha(const std::uint8_t* pixels, int width, int height, CTexture* target);

    // The next EndFrame writes the frame to this PNG file before presenting it, through the
    // writer the owner installed (image files are the resource module's business).
    void RequestScreenshot(const std::string& path) { m_screenshotPath = path; }
    using ScreenshotWriter = std::function<bool(const std::string& path, const CImage& frame, std::string& error)>;
    void SetScreenshotWriter(ScreenshotWriter writer) { m_screenshotWriter = std::move(writer); }
    // True once per screenshot written since the last call.
    bool TakeScreenshotDone() { return std::exchange(m_screenshotDone, false); }

    int DrawCalls() const { return m_drawCalls; }
    int Polygons() const { return m_polygons; }
    int GetBlendMode() const { return m_blendMode; }
    bool GetTextureWrap() const { return m_textureWrap; }
    float DesignHeight() const { return m_designHeight; }
    // Design units to clip space, as handed to the device.
    const std::array<float, 16>& Transform() const { return m_transform; }
    IRenderDevice& Device() { return *m_device; }

private:
    void ResetBatch();
    void ApplyMode();
    void WriteScreenshot();

    CScreen m_standaloneScreen;
    const CScreen* m_screen;
    std::function<void(RenderChangeType)> m_resetListener;
    ScreenshotWriter m_screenshotWriter;
    std::unique_ptr<CFrameFilter> m_device;
    bool m_textureWrap = false;
    float m_designHeight = 768.0f;
    bool m_debugBatchLimit = false;
    int m_batchLimit = -1;
    std::array<float, 16> m_transform{};

    std::vector<Vertex> m_vertices; // the open batch, uploaded as a whole by Flush
    std::vector<std::uint16_t> m_indices;
    CTexture* m_batchTexture = nullptr;
    int m_batchTriangles = 0;
    int m_batchVertices = 0;
    int m_batchIndices = 0;
    std::uint16_t m_baseVertex = 0;

    int m_drawCalls = 0;
    int m_polygons = 0;
    int m_blendMode = BLEND_NORMAL;
    int m_renderMode = -1;

    std::string m_screenshotPath;
    bool m_screenshotDone = false;
};

} // namespace ORX

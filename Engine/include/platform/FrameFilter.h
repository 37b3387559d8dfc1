#pragma once

#include "platform/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ORX {

// Stands in front of the real device and keeps a still screen free: the calls of a frame are
// recorded, and on Present they reach the device only when they differ from the frame on
// screen (batches, their vertices, textures and pixel revisions, blend, wrap and stencil).
// Whatever a frame is made of, a change in it shows, so no widget can forget to ask for one.
// Whether ORX_FRAME_TRACE=1 asks for the frame trace (what differs, what is uploaded).
bool FrameTraceRequested();

class CFrameFilter final : public IRenderDevice {
public:
    explicit CFrameFilter(std::unique_ptr<IRenderDevice> device);

    // The window lost what it showed (exposed, shown again): the next frame is presented.
    void Invalidate() { m_mustPresent = true; }
    int PresentedFrames() const { return m_presented; }
    // A frame of more vertices than this is not kept for comparison: it goes to the device as it
    // is drawn and is always presented, so memory stays bounded whatever a layout asks to draw.
    static constexpr std::size_t kMaxRecordedVertices = 1 << 20;
    int SkippedFrames() const { return m_skipped; }
    // Pixels the presented frames drew, all of them together (a frame drawn whole counts the
    // whole drawable), and those of the last presented frame.
    std::int64_t DrawnPixels() const { return m_drawnPixels; }
    std::int64_t LastDrawnPixels() const { return m_lastDrawnPixels; }
    // A changed frame covering more than this share of the drawable is drawn whole.
    static constexpr double kMaxDamageShare = 0.6;
    static constexpr int kMaxDamageRects = 8;
    IRenderDevice& Inner() { return *m_device; }
    // What made the last presented frame differ from the one before it ("" when it did not,
    // or when it was a forced one); kept only while tracing is on. For finding what keeps a
    // screen that looks still from being still (ORX_FRAME_TRACE=1 prints it).
    void SetTracing(bool on) { m_tracing = on; }
    bool Tracing() const { return m_tracing; }
    const std::string& LastDifference() const { return m_lastDifference; }

    void Reset(int width, int height, const std::array<float, 16>& transform) override;
    void Clear() override;
    void SetBlendMode(int mode) override;
    void SetTextureWrap(bool repeat) override;
    void SetStencil(StencilState state) override;
    void DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                   int indexCount) override;
    void Present() override;
    // A screenshot needs the pixels: the frame so far is drawn first, and then presented.
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& bgra) override;
    void ReleaseTexture(CTexture& texture) override { m_device->ReleaseTexture(texture); }
    const char* Name() const override { return m_device->Name(); }

private:
    enum class Op : std::uint8_t { Clear, Stencil, Draw };
    // Blend mode and wrap only matter to the draws, so each draw carries the state it is made
    // under and a frame compares equal whatever order the states were set in.
    struct Command {
        Op op;
        int blend, wrap, stencil;
        CTexture* texture; // with the revision of its pixels when recorded
        std::uint64_t revision;
        int firstVertex, vertexCount, firstIndex, indexCount;
        bool operator==(const Command& other) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        // An index past its batch's vertices: the device gets it as drawn, but no box is read
        // from it, so such a frame and the one after it are drawn whole.
        bool indexOutOfRange = false;
        bool operator==(const Frame& other) const;
        void Clear();
    };

    static std::string Describe(const Frame& shown, const Frame& current);
    // The pixel boxes of what differs between the shown frame and this one: the old and the
    // new place of every changed triangle, of the whole batch when its texture or state
    // changed. False when the frames differ in their steps, so all of it is drawn.
    bool ChangedBoxes(std::vector<SPixelRect>& boxes) const;
    // The boxes of two steps paired up, one of each frame.
    void PairBoxes(const Command& a, const Command& b, std::vector<SPixelRect>& boxes) const;
    void BatchBox(const Frame& frame, const Command& command, std::vector<SPixelRect>& boxes) const;
    SPixelRect PixelBox(const Vertex* vertices, const std::uint16_t* indices, int indexCount) const;
    void PresentWhole();
    // The commands not yet sent, in order; with `clip`, draws that lie wholly outside it are
    // left out (inside a scissor they would change no pixel).
    void Replay(const SPixelRect* clip = nullptr);
    // Draws the triangles of a batch that reach `clip`.
    void DrawInside(const Command& command, const SPixelRect& clip);
    static bool Overlaps(const SPixelRect& a, const SPixelRect& b);

    std::unique_ptr<IRenderDevice> m_device;
    Frame m_shown;              // what the window shows
    Frame m_current;            // being recorded
    std::size_t m_replayed = 0; // commands of m_current already sent (a screenshot read them)
    bool m_mustPresent = true;
    bool m_oversized = false; // this frame outgrew kMaxRecordedVertices
    // The state as the recorded calls set it.
    int m_blend = BLEND_NORMAL;
    bool m_wrap = false;
    StencilState m_stencil = STENCIL_OFF;
    // The state the device is in; -1 until first set.
    int m_deviceBlend = -1;
    int m_deviceWrap = -1;
    int m_deviceStencil = -1;
    int m_width = 0, m_height = 0;
    std::array<float, 16> m_transform{};
    std::int64_t m_drawnPixels = 0;
    std::int64_t m_lastDrawnPixels = 0;
    std::vector<SPixelRect> m_commandBoxes; // of m_current's commands, for a partial replay
    std::vector<int> m_clipRemap;
    std::vector<Vertex> m_clipVertices;
    std::vector<std::uint16_t> m_clipIndices;
    bool m_tracing = false;
    std::string m_lastDifference;
    int m_presented = 0;
    int m_skipped = 0;
};

} // namespace ORX

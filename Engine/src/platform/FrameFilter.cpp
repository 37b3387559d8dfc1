#include "platform/FrameFilter.h"

#include "platform/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ORX {

bool FrameTraceRequested() {
    static const bool on = [] {
        const char* trace = std::getenv("ORX_FRAME_TRACE");
        return trace && std::strcmp(trace, "1") == 0;
    }();
    return on;
}

bool CFrameFilter::Command::operator==(const Command& other) const {
    return op == other.op && blend == other.blend && wrap == other.wrap && stencil == other.stencil &&
           texture == other.texture && revision == other.revision && firstVertex == other.firstVertex &&
           vertexCount == other.vertexCount && firstIndex == other.firstIndex && indexCount == other.indexCount;
}

bool CFrameFilter::Frame::operator==(const Frame& other) const {
    // Vertex has no padding (24 bytes, checked where it is declared), so bytes compare values.
    return commands == other.commands && indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

void CFrameFilter::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    indexOutOfRange = false;
}

CFrameFilter::CFrameFilter(std::unique_ptr<IRenderDevice> device) : m_device(std::move(device)) {}

// The one way in for a changed drawable (a mode switch, a resize, a display change): the next
// frame is drawn whole.
void CFrameFilter::Reset(int width, int height, const std::array<float, 16>& transform) {
    m_device->Reset(width, height, transform);
    m_width = width;
    m_height = height;
    m_transform = transform;
    // A reset device keeps none of the states it was given.
    m_deviceBlend = m_deviceWrap = m_deviceStencil = -1;
    m_mustPresent = true;
}

void CFrameFilter::Clear() { m_current.commands.push_back({Op::Clear, 0, 0, 0, nullptr, 0, 0, 0, 0, 0}); }

void CFrameFilter::SetBlendMode(int mode) { m_blend = mode; }

void CFrameFilter::SetTextureWrap(bool repeat) { m_wrap = repeat; }

void CFrameFilter::SetStencil(StencilState state) {
    m_stencil = state;
    // Recorded as a step of its own: entering the mask state clears the stencil buffer.
    m_current.commands.push_back({Op::Stencil, 0, 0, int(state), nullptr, 0, 0, 0, 0, 0});
}

void CFrameFilter::DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                             int indexCount) {
    Frame& frame = m_current;
    frame.commands.push_back({Op::Draw, m_blend, m_wrap ? 1 : 0, int(m_stencil), texture,
                              texture ? texture->Revision() : 0, int(frame.vertices.size()), vertexCount,
                              int(frame.indices.size()), indexCount});
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    if (indexCount > 0 && *std::max_element(indices, indices + indexCount) >= vertexCount)
        frame.indexOutOfRange = true;
    if (m_oversized || frame.vertices.size() > kMaxRecordedVertices) {
        Replay();
        frame.Clear();
        m_replayed = 0;
        m_oversized = true;
    }
}

bool CFrameFilter::Overlaps(const SPixelRect& a, const SPixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void CFrameFilter::DrawInside(const Command& command, const SPixelRect& clip) {
    // Only the triangles that reach the rectangle, in their order: the others would draw
    // nothing inside the scissor, and a software renderer would still transform them all.
    const Vertex* vertices = m_current.vertices.data() + command.firstVertex;
    const std::uint16_t* indices = m_current.indices.data() + command.firstIndex;
    m_clipRemap.assign(std::size_t(command.vertexCount), -1);
    m_clipVertices.clear();
    m_clipIndices.clear();
    for (int k = 0; k + 2 < command.indexCount; k += 3) {
        if (!Overlaps(PixelBox(vertices, indices + k, 3), clip))
            continue;
        for (int c = 0; c < 3; ++c) {
            int& slot = m_clipRemap[indices[k + c]];
            if (slot < 0) {
                slot = int(m_clipVertices.size());
                m_clipVertices.push_back(vertices[indices[k + c]]);
            }
            m_clipIndices.push_back(std::uint16_t(slot));
        }
    }
    if (!m_clipIndices.empty())
        m_device->DrawBatch(command.texture, m_clipVertices.data(), int(m_clipVertices.size()), m_clipIndices.data(),
                            int(m_clipIndices.size()));
}

void CFrameFilter::Replay(const SPixelRect* clip) {
    Frame& frame = m_current;
    for (; m_replayed < frame.commands.size(); ++m_replayed) {
        const Command& command = frame.commands[m_replayed];
        bool clipped = false;
        if (clip && command.op == Op::Draw && m_replayed < m_commandBoxes.size()) {
            const SPixelRect& box = m_commandBoxes[m_replayed];
            if (!Overlaps(box, *clip))
                continue;
            clipped = !(Union(*clip, box) == *clip);
        }
        switch (command.op) {
        case Op::Clear: m_device->Clear(); break;
        case Op::Stencil: m_device->SetStencil(StencilState(m_deviceStencil = command.stencil)); break;
        case Op::Draw:
            if (m_deviceBlend != command.blend)
                m_device->SetBlendMode(m_deviceBlend = command.blend);
            if (m_deviceWrap != command.wrap)
                m_device->SetTextureWrap((m_deviceWrap = command.wrap) != 0);
            if (m_deviceStencil != command.stencil)
                m_device->SetStencil(StencilState(m_deviceStencil = command.stencil));
            if (clipped) {
                DrawInside(command, *clip);
                break;
            }
            m_device->DrawBatch(command.texture, frame.vertices.data() + command.firstVertex, command.vertexCount,
                                frame.indices.data() + command.firstIndex, command.indexCount);
            break;
        }
    }
}

bool CFrameFilter::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& bgra) {
    Replay();
    m_mustPresent = true;
    return m_device->ReadPixels(width, height, bgra);
}

std::string CFrameFilter::Describe(const Frame& shown, const Frame& current) {
    char line[320];
    const std::size_t common = std::min(shown.commands.size(), current.commands.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Command& a = shown.commands[i];
        const Command& b = current.commands[i];
        const CTexture* texture = b.texture;
        const int w = texture ? int(texture->width) : 0, h = texture ? int(texture->height) : 0;
        if (!(a == b) && (a.op != b.op || a.texture != b.texture || a.revision != b.revision || a.blend != b.blend ||
                          a.wrap != b.wrap || a.stencil != b.stencil || a.vertexCount != b.vertexCount ||
                          a.indexCount != b.indexCount)) {
            std::snprintf(line, sizeof line,
                          "command %zu: op %d->%d texture %p->%p (%dx%d) revision %llu->%llu blend %d->%d "
                          "vertices %d->%d indices %d->%d",
                          i, int(a.op), int(b.op), static_cast<const void*>(a.texture),
                          static_cast<const void*>(b.texture), w, h, static_cast<unsigned long long>(a.revision),
                          static_cast<unsigned long long>(b.revision), a.blend, b.blend, a.vertexCount, b.vertexCount,
                          a.indexCount, b.indexCount);
            return line;
        }
        for (int v = 0; v < b.vertexCount; ++v) {
            const Vertex& p = shown.vertices[std::size_t(a.firstVertex + v)];
            const Vertex& q = current.vertices[std::size_t(b.firstVertex + v)];
            if (std::memcmp(&p, &q, sizeof p) != 0) {
                std::snprintf(line, sizeof line,
                              "command %zu (texture %dx%d, %d vertices) vertex %d: (%g, %g) %08x uv (%g, %g) -> "
                              "(%g, %g) %08x uv (%g, %g)",
                              i, w, h, b.vertexCount, v, p.x, p.y, unsigned(p.color), p.u, p.v, q.x, q.y,
                              unsigned(q.color), q.u, q.v);
                return line;
            }
        }
        for (int k = 0; k < b.indexCount; ++k)
            if (shown.indices[std::size_t(a.firstIndex + k)] != current.indices[std::size_t(b.firstIndex + k)]) {
                std::snprintf(line, sizeof line, "command %zu (texture %dx%d): index %d", i, w, h, k);
                return line;
            }
    }
    std::snprintf(line, sizeof line, "commands %zu -> %zu", shown.commands.size(), current.commands.size());
    return line;
}

SPixelRect CFrameFilter::PixelBox(const Vertex* vertices, const std::uint16_t* indices, int indexCount) const {
    // Design units to clip space by the column-major transform, then to pixels from the top.
    const std::array<float, 16>& t = m_transform;
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (int k = 0; k < indexCount; ++k) {
        const Vertex& v = vertices[indices[k]];
        const float px = (t[0] * v.x + t[4] * v.y + t[12] + 1.0f) * 0.5f * float(m_width);
        const float py = (1.0f - (t[1] * v.x + t[5] * v.y + t[13])) * 0.5f * float(m_height);
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    if (!(left <= right) || !(top <= bottom))
        return {};
    // A pixel of margin: whatever rounding decides at a triangle's edge stays inside.
    const float limit = 1e8f;
    const int x0 = int(std::floor(std::max(left, -limit))) - 1, y0 = int(std::floor(std::max(top, -limit))) - 1;
    const int x1 = int(std::ceil(std::min(right, limit))) + 1, y1 = int(std::ceil(std::min(bottom, limit))) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void CFrameFilter::PairBoxes(const Command& a, const Command& b, std::vector<SPixelRect>& boxes) const {
    const bool sameState = a.blend == b.blend && a.wrap == b.wrap && a.texture == b.texture &&
                           a.revision == b.revision && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
    if (a.op != Op::Draw)
        return;
    if (!sameState) {
        // Another texture, revision, blend or vertex count: the whole batch, old and new.
        BatchBox(m_shown, a, boxes);
        BatchBox(m_current, b, boxes);
        return;
    }
    // The same batch, wherever it lies in the two buffers: compare triangle by triangle.
    const Vertex* va = m_shown.vertices.data() + a.firstVertex;
    const Vertex* vb = m_current.vertices.data() + b.firstVertex;
    const std::uint16_t* ia = m_shown.indices.data() + a.firstIndex;
    const std::uint16_t* ib = m_current.indices.data() + b.firstIndex;
    if (std::memcmp(va, vb, sizeof(Vertex) * std::size_t(b.vertexCount)) == 0 &&
        std::memcmp(ia, ib, sizeof(std::uint16_t) * std::size_t(b.indexCount)) == 0)
        return;
    for (int k = 0; k + 2 < b.indexCount; k += 3) {
        bool same = ia[k] == ib[k] && ia[k + 1] == ib[k + 1] && ia[k + 2] == ib[k + 2];
        for (int c = 0; same && c < 3; ++c)
            same = std::memcmp(&va[ia[k + c]], &vb[ib[k + c]], sizeof(Vertex)) == 0;
        if (!same) {
            boxes.push_back(PixelBox(va, ia + k, 3));
            boxes.push_back(PixelBox(vb, ib + k, 3));
        }
    }
}

void CFrameFilter::BatchBox(const Frame& frame, const Command& command, std::vector<SPixelRect>& boxes) const {
    boxes.push_back(PixelBox(frame.vertices.data() + command.firstVertex, frame.indices.data() + command.firstIndex,
                             command.indexCount));
}

bool CFrameFilter::ChangedBoxes(std::vector<SPixelRect>& boxes) const {
    if (m_shown.indexOutOfRange || m_current.indexOutOfRange)
        return false;
    const std::vector<Command>& shown = m_shown.commands;
    const std::vector<Command>& current = m_current.commands;
    // Steps pair up from the front and from the back while they are of one kind (a draw on the
    // same texture in the same stencil state, a clear, a stencil change); what lies between is
    // batches that came or went, drawn wherever they were or are.
    auto pairs = [](const Command& a, const Command& b) {
        return a.op == b.op && a.stencil == b.stencil && (a.op != Op::Draw || a.texture == b.texture);
    };
    std::size_t front = 0;
    while (front < shown.size() && front < current.size() && pairs(shown[front], current[front]))
        ++front;
    std::size_t back = 0;
    while (back < shown.size() - front && back < current.size() - front &&
           pairs(shown[shown.size() - 1 - back], current[current.size() - 1 - back]))
        ++back;
    for (std::size_t i = 0; i < front; ++i)
        PairBoxes(shown[i], current[i], boxes);
    for (std::size_t i = 0; i < back; ++i)
        PairBoxes(shown[shown.size() - 1 - i], current[current.size() - 1 - i], boxes);
    // A clear or a stencil step that came or went changes what everything after it draws.
    for (std::size_t i = front; i + back < shown.size(); ++i) {
        if (shown[i].op != Op::Draw)
            return false;
        BatchBox(m_shown, shown[i], boxes);
    }
    for (std::size_t i = front; i + back < current.size(); ++i) {
        if (current[i].op != Op::Draw)
            return false;
        BatchBox(m_current, current[i], boxes);
    }
    return true;
}

void CFrameFilter::PresentWhole() {
    Replay();
    m_device->Present();
    m_lastDrawnPixels = std::int64_t(m_width) * m_height;
    m_drawnPixels += m_lastDrawnPixels;
}

void CFrameFilter::Present() {
    if (m_oversized) {
        // Only the tail of the frame was kept, so nothing is left to compare the next one with.
        PresentWhole();
        m_shown.Clear();
        m_mustPresent = true;
        m_oversized = false;
        ++m_presented;
    } else if (m_mustPresent || !(m_current == m_shown)) {
        if (m_tracing)
            m_lastDifference = m_mustPresent ? std::string() : Describe(m_shown, m_current);
        std::vector<SPixelRect> boxes;
        // A screenshot already drew the frame whole (m_replayed), and so does a forced frame.
        const bool partial = !m_mustPresent && m_replayed == 0 && m_device->KeepsFrame() &&
                             m_width > 0 && m_height > 0 && ChangedBoxes(boxes);
        std::vector<SPixelRect> rects;
        if (partial) {
            // A pass over the frame costs about what drawing a 64 x 64 block does.
            rects = MergeDamage(boxes, m_width, m_height, kMaxDamageRects, 64 * 64);
        }
        std::int64_t area = 0;
        for (const SPixelRect& rect : rects)
            area += rect.Area();
        if (partial && double(area) <= kMaxDamageShare * double(m_width) * double(m_height)) {
            // The whole frame again inside each rectangle, the rest kept from the last one.
            m_commandBoxes.clear();
            for (const Command& command : m_current.commands)
                m_commandBoxes.push_back(command.op == Op::Draw ? PixelBox(m_current.vertices.data() + command.firstVertex,
                                                                           m_current.indices.data() + command.firstIndex,
                                                                           command.indexCount)
                                                                : SPixelRect{});
            for (const SPixelRect& rect : rects) {
                m_device->SetScissor(&rect);
                m_replayed = 0;
                Replay(&rect);
            }
            m_device->SetScissor(nullptr);
            if (!rects.empty())
                m_device->PresentRects(rects);
            m_lastDrawnPixels = area;
            m_drawnPixels += area;
        } else {
            PresentWhole();
        }
        std::swap(m_shown, m_current);
        m_mustPresent = false;
        ++m_presented;
    } else {
        ++m_skipped;
    }
    m_replayed = 0;
    m_current.Clear();
}

} // namespace ORX

#include "platform/FrameFilter.h"

#include "platform/Texture.h"

#include <algorithm>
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
}

CFrameFilter::CFrameFilter(std::unique_ptr<IRenderDevice> device) : m_device(std::move(device)) {}

void CFrameFilter::Reset(int width, int height, const std::array<float, 16>& transform) {
    m_device->Reset(width, height, transform);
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
    if (m_oversized || frame.vertices.size() > kMaxRecordedVertices) {
        Replay();
        frame.Clear();
        m_replayed = 0;
        m_oversized = true;
    }
}

void CFrameFilter::Replay() {
    Frame& frame = m_current;
    for (; m_replayed < frame.commands.size(); ++m_replayed) {
        const Command& command = frame.commands[m_replayed];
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

void CFrameFilter::Present() {
    if (m_oversized) {
        // Only the tail of the frame was kept, so nothing is left to compare the next one with.
        Replay();
        m_device->Present();
        m_shown.Clear();
        m_mustPresent = true;
        m_oversized = false;
        ++m_presented;
    } else if (m_mustPresent || !(m_current == m_shown)) {
        if (m_tracing)
            m_lastDifference = m_mustPresent ? std::string() : Describe(m_shown, m_current);
        Replay();
        m_device->Present();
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

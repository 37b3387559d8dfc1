#include "platform/Texture.h"

#include <utility>

namespace ORX {
namespace {

std::mutex g_releaseMutex;
std::vector<unsigned> g_releases;
std::atomic<std::uint64_t> g_nextRevision{1};

std::uint64_t NextRevision() { return g_nextRevision.fetch_add(1, std::memory_order_relaxed); }

} // namespace

CTexture::CTexture(CImage image) : width(float(image.width)), height(float(image.height)), m_image(std::move(image)), m_revision(NextRevision()) {}

CTexture::CTexture(int declaredWidth, int declaredHeight, Decoder decode)
    : width(float(declaredWidth)), height(float(declaredHeight)), m_decode(std::move(decode)),
      m_revision(NextRevision()) {
    m_image.width = declaredWidth;
    m_image.height = declaredHeight;
}

void CTexture::DecodeLocked() const {
    if (!m_decode)
        return;
    CImage image = std::exchange(m_decode, nullptr)();
    if (image.width != m_image.width || image.height != m_image.height) {
        auto* self = const_cast<CTexture*>(this);
        self->width = float(image.width);
        self->height = float(image.height);
    }
    m_image = std::move(image);
}

CTexture::~CTexture() {
    if (deviceHandle != 0)
        QueueDeviceRelease(deviceHandle);
}

void CTexture::SetImage(CImage image) {
    std::lock_guard lock(m_mutex);
    width = float(image.width);
    height = float(image.height);
    m_image = std::move(image);
    m_decode = nullptr;
    m_coverage.clear();
    m_changed = true;
    m_revision.store(NextRevision(), std::memory_order_relaxed);
}

void CTexture::DropPixelsLocked() {
    if (m_image.pixels.empty())
        return;
    const std::size_t texels = std::size_t(m_image.width) * std::size_t(m_image.height);
    m_coverage.resize(texels);
    for (std::size_t i = 0; i < texels; ++i)
        m_coverage[i] = m_image.pixels[i * 4 + 3] != 0;
    m_image.pixels.clear();
    m_image.pixels.shrink_to_fit();
}

void QueueDeviceRelease(unsigned handle) {
    std::lock_guard lock(g_releaseMutex);
    g_releases.push_back(handle);
}

std::vector<unsigned> TakeDeviceReleases() {
    std::lock_guard lock(g_releaseMutex);
    return std::exchange(g_releases, {});
}

} // namespace ORX

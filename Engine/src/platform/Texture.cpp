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

CTexture::~CTexture() {
    if (deviceHandle != 0)
        QueueDeviceRelease(deviceHandle);
}

void CTexture::SetImage(CImage image) {
    std::lock_guard lock(m_mutex);
    width = float(image.width);
    height = float(image.height);
    m_image = std::move(image);
    m_changed = true;
    m_revision.store(NextRevision(), std::memory_order_relaxed);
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

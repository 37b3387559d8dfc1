#include "platform/Texture.h"

#include <utility>

namespace ORX {
namespace {

std::mutex g_releaseMutex;
std::vector<unsigned> g_releases;

} // namespace

CTexture::CTexture(CImage image) : width(float(image.width)), height(float(image.height)), m_image(std::move(image)) {}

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

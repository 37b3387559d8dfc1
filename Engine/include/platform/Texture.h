#pragma once

#include "core/Image.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

namespace ORX {

// A texture: its size, the pixels kept on the CPU (alpha masks read them) and the graphics
// back end's handle. Any thread may create or refill one; the back end uploads the pixels on
// the UI thread the first time the texture is drawn after a change.
class CTexture {
public:
    explicit CTexture(CImage image);
    // Decodes on first use: a texture that is never drawn nor hit-tested never holds its
    // pixels. The decoder must give an image of the declared size (a damaged file: any
    // stand-in, whose size then replaces it).
    using Decoder = std::function<CImage()>;
    CTexture(int declaredWidth, int declaredHeight, Decoder decode);
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    float width = 0.0f;
    float height = 0.0f;

    // Replaces the pixels (video frames); the size may change.
    void SetImage(CImage image);

    // Runs f(image, changed) under the texture's lock; the back end uploads when changed.
    template <typename F>
    void WithPixels(F&& f) {
        std::lock_guard lock(m_mutex);
        DecodeLocked();
        f(static_cast<const CImage&>(m_image), m_changed);
    }
    // Runs f(image) or f(image, coverage) under the lock. Once the pixels went to the graphics
    // device the image is empty and coverage holds one bit per texel: whether it is not fully
    // transparent.
    template <typename F>
    void WithPixels(F&& f) const {
        std::lock_guard lock(m_mutex);
        DecodeLocked();
        if constexpr (std::is_invocable_v<F, const CImage&>)
            f(m_image);
        else
            f(m_image, m_coverage);
    }

    // For a back end that keeps its own copy: frees the pixels, keeping only the coverage bits
    // pixel-exact hit tests read. Called with the lock held, from inside WithPixels.
    void DropPixelsLocked();

    // Different for every texture and every SetImage, so a frame that draws changed pixels
    // is never taken for the frame on screen.
    std::uint64_t Revision() const { return m_revision.load(std::memory_order_relaxed); }

    // The back end's name for this texture; 0 until uploaded.
    unsigned deviceHandle = 0;

    // Whether the pixels still wait to be decoded.
    bool IsDecodePending() const {
        std::lock_guard lock(m_mutex);
        return bool(m_decode);
    }

private:
    void DecodeLocked() const;

    mutable std::mutex m_mutex;
    mutable CImage m_image;
    mutable Decoder m_decode;
    bool m_changed = true;
    std::vector<bool> m_coverage; // row by row, width x height, once the pixels are dropped
    std::atomic<std::uint64_t> m_revision;
};

// Device handles of destroyed textures wait here until the UI thread deletes them, since the
// graphics context belongs to that thread.
void QueueDeviceRelease(unsigned handle);
std::vector<unsigned> TakeDeviceReleases();

} // namespace ORX

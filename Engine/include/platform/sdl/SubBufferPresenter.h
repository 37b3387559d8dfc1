#pragma once

#include "platform/DamageRects.h"

namespace ORX {

// Shows parts of the back buffer without a swap, where the GL context is GLX with
// GLX_MESA_copy_sub_buffer (Mesa, the software renderer among them). The back buffer is then
// never swapped, so it keeps the frame on screen and the next one may redraw only a part.
class CSubBufferPresenter {
public:
    // Looks at the context current on this thread.
    CSubBufferPresenter();
    bool Available() const { return m_copy != nullptr; }
    // rect in pixels from the top-left of a drawable `height` pixels high.
    void Copy(const SPixelRect& rect, int height) const;
    // The window's size as the X server has it, which the driver's buffers follow; the window
    // layer's own figure may run ahead of it (a mode switch not yet carried out).
    bool ServerSize(int& width, int& height) const;

private:
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
    void (*m_copy)(void*, unsigned long, int, int, int, int) = nullptr;
};

} // namespace ORX

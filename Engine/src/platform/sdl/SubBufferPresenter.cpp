#include "platform/sdl/SubBufferPresenter.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

namespace ORX {

CSubBufferPresenter::CSubBufferPresenter() {
    // An EGL context (Wayland, or SDL told to use EGL) has no GLX display to copy with.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT)
        return;
    if (!glXGetCurrentContext())
        return;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return;
    m_display = display;
    m_drawable = drawable;
    m_copy = [](void* d, unsigned long w, int x, int y, int width, int height) {
        glXCopySubBufferMESA(static_cast<Display*>(d), GLXDrawable(w), x, y, width, height);
    };
}

void CSubBufferPresenter::Copy(const SPixelRect& rect, int height) const {
    if (m_copy && rect.width > 0 && rect.height > 0)
        m_copy(m_display, m_drawable, rect.x, height - rect.y - rect.height, rect.width, rect.height);
}

bool CSubBufferPresenter::ServerSize(int& width, int& height) const {
    if (!m_display)
        return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(static_cast<Display*>(m_display), Window(m_drawable), &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

} // namespace ORX

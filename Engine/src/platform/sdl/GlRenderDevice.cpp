#include "platform/sdl/GlRenderDevice.h"

#include "core/Console.h"
#include "core/Log.h"
#include "platform/Render.h"
#include "platform/TexelLayout.h"
#include "platform/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <cstring>
#include <iterator>
#include <utility>

namespace ORX {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform mat4 transform;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = transform * vec4(position, 1.0);
    vColor = color;
    vUv = uv;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D image;
out vec4 fragment;
void main() {
    fragment = texture(image, vUv) * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log().Error(std::string("OpenGL shader did not compile: ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint MakeSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return sampler;
}

// How the driver keeps each texel layout, and the swizzle that gives the shader its four channels
// back (in the order of TexelLayout).
struct DeviceLayout {
    GLint internal;
    GLenum format;
    GLint swizzle[4];
};
constexpr DeviceLayout kDeviceLayouts[] = {
    {GL_RGBA8, GL_BGRA, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}}, // Rgba
    {GL_RG8, GL_RG, {GL_RED, GL_RED, GL_RED, GL_GREEN}},        // GreyAlpha
    {GL_R8, GL_RED, {GL_ONE, GL_ONE, GL_ONE, GL_RED}},          // Alpha
    {GL_R8, GL_RED, {GL_RED, GL_RED, GL_RED, GL_ONE}},          // Grey
};
static_assert(std::size(kDeviceLayouts) == std::size_t(TexelLayout::Grey) + 1, "one row per texel layout");

// Uploads the pixels in the narrowest exact layout. Returns the bytes the driver keeps.
std::size_t Upload(const CImage& image) {
    const TexelLayout layout = NarrowestTexelLayout(image);
    const DeviceLayout& device = kDeviceLayouts[int(layout)];
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, device.swizzle);
    // Before the upload: a texture that can have no mipmaps is given storage for one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (layout == TexelLayout::Rgba) {
        glTexImage2D(GL_TEXTURE_2D, 0, device.internal, image.width, image.height, 0, device.format, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    } else {
        const std::vector<std::uint8_t> packed = PackTexels(image, layout);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of one- and two-byte texels are not padded
        glTexImage2D(GL_TEXTURE_2D, 0, device.internal, image.width, image.height, 0, device.format, GL_UNSIGNED_BYTE,
                     packed.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    return std::size_t(image.width) * std::size_t(image.height) * std::size_t(BytesPerTexel(layout));
}

} // namespace

CGlRenderDevice::CGlRenderDevice(SDL_Window* window) : m_window(window) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment)
        return;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log().Error("OpenGL shader program did not link");
        glDeleteProgram(program);
        return;
    }
    m_program = program;
    glUseProgram(m_program);
    m_transformLocation = glGetUniformLocation(m_program, "transform");
    glUniform1i(glGetUniformLocation(m_program, "image"), 0);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(CRender::kMaxVertices * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(CRender::kMaxIndices * sizeof(std::uint16_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    // The packed colour lies in memory as blue, green, red, alpha.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));

    m_clampSampler = MakeSampler(GL_CLAMP_TO_EDGE);
    m_repeatSampler = MakeSampler(GL_REPEAT);
    glBindSampler(0, m_clampSampler);

    // Meshes without a texture draw their vertex colour: an opaque white texel stands in.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    const char* full = std::getenv("ORX_FULL_FRAMES");
    m_copies = m_presenter.Available() && !(full && std::string(full) == "1");
    Log().Info(m_copies ? "Frames redraw and present only what changed (GLX_MESA_copy_sub_buffer)"
                            : "Frames are drawn and presented whole");
}

void CGlRenderDevice::Reset(int width, int height, const std::array<float, 16>& transform) {
    m_width = width;
    m_height = height;
    m_swapsLeft = 2;
    m_backBufferKept = false;
    glViewport(0, 0, width, height);
    if (m_program)
        glUniformMatrix4fv(m_transformLocation, 1, GL_FALSE, transform.data());
}

void CGlRenderDevice::Clear() {
    // Textures destroyed on other threads left their names here; this is the GL thread.
    for (unsigned handle : TakeDeviceReleases()) {
        GLuint name = handle;
        glDeleteTextures(1, &name);
        if (auto found = m_textureBytes.find(handle); found != m_textureBytes.end()) {
            m_liveTextureBytes -= found->second;
            m_textureBytes.erase(found);
        }
    }
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CGlRenderDevice::SetBlendMode(int mode) {
    switch (mode) {
    case BLEND_ADD: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    case BLEND_MOD: glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE); break;
    case BLEND_SCREEN: glBlendFunc(GL_DST_COLOR, GL_ONE); break;
    default: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

void CGlRenderDevice::SetTextureWrap(bool repeat) { glBindSampler(0, repeat ? m_repeatSampler : m_clampSampler); }

void CGlRenderDevice::SetStencil(StencilState state) {
    switch (state) {
    case STENCIL_MASK:
        // A new mask starts from nothing: every covered pixel gets 2, the rest stays 0, and
        // nothing reaches the colour buffer.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_NEVER, 2, 0xFF);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        break;
    case STENCIL_TEST:
        // Passes where 1 < stencil, that is only where the mask wrote 2.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_LESS, 1, 0xFF);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        break;
    case STENCIL_OFF: glDisable(GL_STENCIL_TEST); break;
    }
}

unsigned CGlRenderDevice::Bind(CTexture* texture) {
    if (!texture)
        return m_white;
    unsigned name = 0;
    texture->WithPixels([&](const CImage& image, bool& changed) {
        if (texture->deviceHandle == 0) {
            GLuint created = 0;
            glGenTextures(1, &created);
            texture->deviceHandle = created;
            changed = true;
        }
        name = texture->deviceHandle;
        glBindTexture(GL_TEXTURE_2D, name);
        if (changed && image.width > 0 && image.height > 0) {
            const std::size_t bytes = Upload(image);
            std::size_t& kept = m_textureBytes[name];
            m_liveTextureBytes += bytes - kept;
            kept = bytes;
            if (FrameTraceRequested())
                ConsoleNotice("Texture " + std::to_string(image.width) + "x" + std::to_string(image.height) + ": " +
                              std::to_string(bytes / 1024) + " KB, " + std::to_string(m_liveTextureBytes / 1024) +
                              " KB in all");
            texture->DropPixelsLocked(); // the driver holds its own copy now
        }
        changed = false;
    });
    return name;
}

void CGlRenderDevice::DrawBatch(CTexture* texture, const Vertex* vertices, int vertexCount,
                                const std::uint16_t* indices, int indexCount) {
    if (!m_program)
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Bind(texture));
    glBindVertexArray(m_vertexArray);
    // Fresh storage of the batch's own size for each batch: the driver keeps drawing the last
    // batch from the old storage while this one uploads. Storage of the largest possible batch
    // would cost a software driver a clear of over a megabyte per batch.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(std::uint16_t)), indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

bool CGlRenderDevice::DrawableMatches() const {
    int width = 0, height = 0;
    return m_presenter.ServerSize(width, height) && width == m_width && height == m_height;
}

void CGlRenderDevice::Present() {
    // A copy larger than the driver's buffer is an X error, which ends the process.
    if (m_copies && m_swapsLeft == 0 && DrawableMatches()) {
        m_presenter.Copy({0, 0, m_width, m_height}, m_height);
        m_backBufferKept = true;
        return;
    }
    SDL_GL_SwapWindow(m_window);
    m_backBufferKept = false;
    if (m_swapsLeft > 0 && DrawableMatches())
        --m_swapsLeft;
}

void CGlRenderDevice::SetScissor(const SPixelRect* rect) {
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect->x, m_height - rect->y - rect->height, rect->width, rect->height);
}

void CGlRenderDevice::PresentRects(const std::vector<SPixelRect>& rects) {
    if (!KeepsFrame() || !DrawableMatches()) {
        // The window changed under the frame: what was drawn is shown whole and the next frame
        // is drawn whole (the filter is told by KeepsFrame).
        SDL_GL_SwapWindow(m_window);
        m_backBufferKept = false;
        m_swapsLeft = 2;
        return;
    }
    for (const SPixelRect& rect : rects)
        m_presenter.Copy(rect, m_height);
}

bool CGlRenderDevice::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& bgra) {
    if (m_width <= 0 || m_height <= 0)
        return false;
    width = m_width;
    height = m_height;
    std::vector<std::uint8_t> upsideDown(std::size_t(width) * height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, upsideDown.data());
    bgra.resize(upsideDown.size());
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(bgra.data() + stride * y, upsideDown.data() + stride * (height - 1 - y), stride);
    for (std::size_t i = 3; i < bgra.size(); i += 4)
        bgra[i] = 255; // the window shows the frame opaque, whatever the blending left in alpha
    return true;
}

void CGlRenderDevice::ReleaseTexture(CTexture& texture) {
    if (texture.deviceHandle != 0)
        QueueDeviceRelease(std::exchange(texture.deviceHandle, 0u));
}

} // namespace ORX

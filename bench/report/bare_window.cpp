// The software renderer's own cost, for the performance report to set the game's memory against:
// an SDL window of the game's size with an OpenGL 3.3 core context, one compiled shader pair and
// one textured quad drawn and presented for a second, and nothing else. Prints the private memory
// the same way bench/report/report.lua reads it from inside the game ("key value" lines).
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The corners at -0.5 and 0.5 map to texture coordinates 0.25 and 0.75.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 uv;
void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); })";

const char* kFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, uv); })";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Returns the number after "key:", or 0 if the key is absent, as when the file could not be read.
// std::stol skips the padding and stops at the unit, so "VmRSS:    5120 kB" gives 5120.
long Field(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key + ":");
    return at == std::string::npos ? 0 : std::stol(text.substr(at + key.size() + 1));
}

} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1); // the game's own context attributes
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A failed window also leaves the context null, so the single check below covers both
    // failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    glUseProgram(program);

    // Four corners in triangle-strip order, forming two triangles. They span half of each axis, so
    // 683 x 384 pixels of a 1366 x 768 drawable.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    GLuint vertexArray = 0, buffer = 0, texture = 0;
    glGenVertexArrays(1, &vertexArray);
    // A core profile needs a bound vertex array before attributes can be set or anything drawn.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // Two floats per vertex, tightly packed; the null pointer means offset 0 in the buffer bound
    // above.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A 1x1 picture has no smaller mipmap levels, so this one level is enough for the default
    // filter. The sampler is never set and so reads unit 0, where the texture is bound.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    for (int frame = 0; frame < 60; ++frame) {
        SDL_Event event;
        // Events are drained and ignored so that the queue does not fill while the window is
        // shown.
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
        // 60 frames x 16 ms is 960 ms of waiting, plus whatever the drawing and swaps take.
        SDL_Delay(16);
    }

    // Memory is read while the context, window and texture still exist; after the cleanup below
    // their cost would no longer be counted in full.
    std::ifstream status("/proc/self/status"), rollup("/proc/self/smaps_rollup");
    std::stringstream statusText, rollupText;
    statusText << status.rdbuf();
    rollupText << rollup.rdbuf();
    std::printf("bare_rss_kb %ld\n", Field(statusText.str(), "VmRSS"));
    std::printf("bare_pss_anon_kb %ld\n", Field(rollupText.str(), "Pss_Anon"));
    std::printf("bare_private_dirty_kb %ld\n", Field(rollupText.str(), "Private_Dirty"));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

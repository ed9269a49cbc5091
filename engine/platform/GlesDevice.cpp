/*
 * Draws textured, coloured triangles with one shader program and one pair of vertex and index
 * buffers that are refilled for each DrawBatches call. Build makes these objects, both at
 * construction and when Restore follows a lost context. A frame runs from BeginFrame, which sets
 * the viewport, blending and program, through SetProjection and DrawBatches to an optional
 * ReadFrame. The GL calls all act on the current context, so the right one must be current
 * throughout, destruction included.
 */
#include "engine/platform/GlesDevice.h"

#include <GLES2/gl2.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Multiplies the vertex colour by its alpha, as the blend function in BeginFrame expects: (1, 0.5,
// 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5).
const char* kVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// The product is premultiplied only if the texels are as well. GL ES gives fragment shaders no
// default float precision, so the precision line is required.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Returns 0 on failure, with the compiler's log in `error`, cut to what fits the buffer.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

GlesDevice::GlesDevice() {
    Build();
}

// Needs the new context to be current already. The generation goes up even if Build then fails.
void GlesDevice::Restore() {
    // What the lost context held is gone with it; nothing is left to delete.
    program_ = vertexBuffer_ = indexBuffer_ = 0;
    error_.clear();
    ++generation_;
    Build();
}

void GlesDevice::Build() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error_);
    // Skipped after a vertex shader failure, so error_ keeps the message of the first problem.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error_) : 0;
    if (!vs || !fs) return;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The program keeps attached shaders alive, so these names can be released right after
    // linking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = log;
        glDeleteProgram(p);
        return;
    }
    // Assigned only after a successful link; a failure before this point leaves its log in error_
    // instead.
    program_ = p;
    // Locations belong to one linked program, so each Build has to ask for them again.
    projectionLocation_ = glGetUniformLocation(p, "uProjection");
    textureLocation_ = glGetUniformLocation(p, "uTexture");
    positionAttrib_ = glGetAttribLocation(p, "aPosition");
    uvAttrib_ = glGetAttribLocation(p, "aUv");
    colorAttrib_ = glGetAttribLocation(p, "aColor");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
}

GlesDevice::~GlesDevice() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

// Makes only the name and its sampling state; the size is unused here because UploadTexture
// allocates the storage.
GpuTexture GlesDevice::CreateTexture(int, int) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // GL's default filter expects mipmaps, and a texture without them would not sample properly.
    // Clamping is what lets ES 2.0 use sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Defines the whole image anew, whatever size it had before.
void GlesDevice::UploadTexture(GpuTexture texture, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Replaces full-width rows in storage that UploadTexture has already allocated. `rgba` points at
// the first row to send, not at the top of the whole picture.
void GlesDevice::UploadTextureRows(GpuTexture texture, int width, int firstRow, int rows,
                                   const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlesDevice::DestroyTexture(GpuTexture texture) {
    GLuint t = texture;
    glDeleteTextures(1, &t);
}

// Only stored here; it takes effect at the next BeginFrame.
void GlesDevice::SetPictureArea(int framebufferWidth, int framebufferHeight, PictureArea picture) {
    framebufferWidth_ = framebufferWidth;
    framebufferHeight_ = framebufferHeight;
    picture_ = picture;
}

void GlesDevice::BeginFrame(int width, int height, Color c) {
    // Bars are needed only when the frame has the picture's size and the framebuffer differs, such
    // as a 1600x900 picture in a 1600x1200 framebuffer. A frame of any other size is drawn from
    // the corner without bars.
    const bool boxed = picture_.width == width && picture_.height == height &&
                       (width != framebufferWidth_ || height != framebufferHeight_);
    // The scissor may still be on from the last boxed frame and would keep the clear below from
    // reaching the bars.
    glDisable(GL_SCISSOR_TEST);
    if (boxed) {
        glViewport(0, 0, framebufferWidth_, framebufferHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const int bottom = picture_.bottom(framebufferHeight_);
        glViewport(picture_.left, bottom, width, height);
        // A viewport does not limit glClear; the scissor does, so the background colour below
        // leaves the bars black.
        glScissor(picture_.left, bottom, width, height);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glViewport(0, 0, width, height);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // For premultiplied colours: the source is added as it is and the background fades by the
    // source's alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
}

void GlesDevice::SetProjection(const Mat4& m) {
    // Uniforms are written to the program in use. ES 2.0 cannot transpose on upload, so the matrix
    // must already be column by column.
    glUseProgram(program_);
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, m.m.data());
}

// Uploads all vertices and indices once, then draws each batch as a range of the indices. With
// 16-bit indices a call can address at most 65536 vertices.
void GlesDevice::DrawBatches(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                             std::span<const DrawBatch> batches) {
    if (batches.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttrib_));
    glVertexAttribPointer(static_cast<GLuint>(positionAttrib_), 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttrib_));
    glVertexAttribPointer(static_cast<GLuint>(uvAttrib_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(static_cast<GLuint>(colorAttrib_));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(colorAttrib_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    GpuTexture bound = 0;
    for (const DrawBatch& b : batches) {
        // Neighbouring batches that share a texture need only one bind.
        if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, b.texture);
        bound = b.texture;
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 12.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint16_t)));
    }
}

// Has to run before the buffers are swapped, since the back buffer's content is not guaranteed
// afterwards.
bool GlesDevice::ReadFrame(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; pictures are stored top row first.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // Row 0 of the result comes from the last row read; for height 3, rows 0, 1, 2 take raw rows
    // 2, 1, 0.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
    // Makes every pixel opaque, whatever alpha the framebuffer held.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // An error flag left by an earlier GL call also makes this false, although `rgba` has been
    // filled by then.
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine

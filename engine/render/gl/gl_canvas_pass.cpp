/*
 * Draws a canvas's batches over the framebuffer with one program, one vertex array and two
 * streamed buffers. Construction records the vertex layout once; each draw() then refills the
 * buffers, binds the texture of each batch through bind() and issues one indexed call for it.
 * bind() keeps a GPU copy of each texture by id and stamps it with the frame counter, and the end
 * of draw() uses those stamps to drop idle copies. The GL context must be current for all of it,
 * destruction included.
 */
#include "engine/render/gl/gl_canvas_pass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_stream_buffer.h"

namespace scurry {

namespace {

constexpr long kForgetAfterFrames = 300;

// The origin is bottom-left, as in GL, so pixels scale to clip space without a flip: on a screen
// 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha textures (font atlases, shape masks) give coverage only; RGBA ones are tinted.
const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

}  // namespace

GlCanvasPass::GlCanvasPass(std::string& error) {
    program_ = linkProgram(kCanvasVertex, kCanvasFragment, error);
    glGenVertexArrays(1, &vao_);
    vertices_ = std::make_unique<GlStreamBuffer>(GL_ARRAY_BUFFER, GL_STREAM_DRAW);
    indices_ = std::make_unique<GlStreamBuffer>(GL_ELEMENT_ARRAY_BUFFER, GL_STREAM_DRAW);
    // The vertex array remembers the index buffer bound while it is bound, and each attribute
    // pointer captures the vertex buffer bound at that moment, so these binds must come before the
    // pointers.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_->name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_->name());
    const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glBindVertexArray(0);

    // Multiplying by white leaves the vertex colour as it is, so untextured batches can use the
    // same shader as textured ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps, which this one-level texture lacks; with it the
    // texture would be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlCanvasPass::~GlCanvasPass() {
    for (auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &white_);
    vertices_.reset();
    indices_.reset();
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// Binds to the active texture unit, which draw() sets to 0 beforehand. A null texture or one
// without pixels falls back to the white texel and gets no cache entry.
unsigned GlCanvasPass::bind(const CanvasTexture* texture) {
    if (!texture || texture->pixels.empty()) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return white_;
    }
    GpuTexture& gpu = textures_[texture->id];
    gpu.lastUsed = frame_;
    if (gpu.name == 0) {
        glGenTextures(1, &gpu.name);
        ++allocations_;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // A fresh entry has version 0, and so may a new texture; the separate flag makes sure the
    // first upload happens even when the two match.
    if (!gpu.uploaded || gpu.version != texture->version) {
        const bool alpha = texture->format == CanvasTexture::Format::Alpha;
        // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row 5
        // wide would be read as 8 bytes and the image would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        ++allocations_;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width, texture->height, 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels.data());
        // The upload replaces level 0 only, so the smaller levels have to be rebuilt each time or
        // minified drawing would show old pixels.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.version = texture->version;
        gpu.uploaded = true;
    }
    return gpu.name;
}

int GlCanvasPass::draw(const CanvasDrawList& list, int width, int height) {
    ++frame_;
    int calls = 0;
    if (!list.empty()) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(uniform(program_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(uniform(program_, "uTexture"), 0);
        const GLint alphaOnly = uniform(program_, "uAlphaOnly");
        // Bound before the buffers are filled, because the index buffer binding belongs to
        // whichever vertex array is current.
        glBindVertexArray(vao_);
        allocations_ +=
            vertices_->fill(list.vertices().data(), list.vertices().size() * sizeof(CanvasVertex)) ? 1 : 0;
        allocations_ +=
            indices_->fill(list.indices().data(), list.indices().size() * sizeof(std::uint32_t)) ? 1 : 0;
        glActiveTexture(GL_TEXTURE0);
        for (const CanvasBatch& batch : list.batches()) {
            bind(batch.texture);
            // Mirrors the fallback in bind(): an alpha texture without pixels was bound as white
            // RGBA, so it is drawn as plain vertex colour.
            const bool alpha = batch.texture && batch.texture->format == CanvasTexture::Format::Alpha &&
                               !batch.texture->pixels.empty();
            glUniform1i(alphaOnly, alpha ? 1 : 0);
            // GL takes the start as a byte offset into the bound index buffer: firstIndex 6 starts
            // at byte 24.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
            ++calls;
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    // Runs for an empty list too, so textures age while nothing is drawn. One last bound in frame
    // 10 survives frame 310 and goes in frame 311; if its id returns, bind() uploads it afresh.
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kForgetAfterFrames) {
            return false;
        }
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
    return calls;
}

}  // namespace scurry

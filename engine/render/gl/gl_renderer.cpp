/*
 * Draws a frame with OpenGL: depths seen from the light go into a shadow map, then the lit batches
 * go to the default framebuffer, and a canvas can follow on top. draw() first packs the frame's
 * instances into one buffer, and drawBatch() steps through it with nextInstance_, so the passes
 * must run in the order in which uploadInstances() packed them. Meshes reach the GPU when first
 * drawn or when their version changes, and leave it after lying idle. drawCanvas() adds to the
 * call count that draw() resets, so it belongs after draw().
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_canvas_pass.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_stream_buffer.h"

namespace scurry {

namespace {

// Texels a side. Chair slats, gate bars and table legs keep shadows of their own at this size in the
// whole flat; at 1024 they run together and wall edges show steps.
constexpr int kShadowSize = 1536;
// Floats per instance: a 4 x 4 model matrix and a colour.
constexpr int kInstanceFloats = 20;
// A mesh no frame has drawn for this long gives its buffers back.
constexpr long kForgetAfterFrames = 120;

// A mat4 attribute takes four locations, here 2 to 5, which is why the colour sits at 6. The
// inverse transpose keeps normals perpendicular to surfaces under uneven scaling; it can change
// their length, which the fragment stage evens out. The pull is applied before anything is derived
// from the world position, so depth moves with it.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
// The camera's position, apart from the fragment stage's: under ES a uniform both stages declare
// must agree on its precision.
uniform vec3 uEye;
// Brings the surface this far towards the eye (the outline pass's clearance).
uniform float uPull;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    if (uPull > 0.0) {
        world.xyz += normalize(uEye - world.xyz) * uPull;
    }
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(aModel))) * aNormal;
    vColor = aColor;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. Inside, nine taps are averaged, each comparing a
// depth drawn 0.002 nearer to the light so that a surface does not shade itself. With 3 of 9 taps
// lit and a strength of 0.6, the light is scaled by 0.4 + 0.6 / 3 = 0.6. Faces turned from the
// light have no diffuse part to shade, so they skip the lookup.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLightSpace;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uUnlit;
// Scales the drawn alpha (the outlined objects drawn again over what was blended in front of them).
uniform float uOpacity;
out vec4 fragColor;

float lightReaching() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) {
        return 1.0;
    }
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.002));
        }
    }
    return lit / 9.0;
}

void main() {
    if (uUnlit == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * uOpacity);
        return;
    }
    vec3 n = normalize(vNormal);
    // Both faces are lit alike: meshes built at run time may wind either way.
    if (dot(n, uCameraPosition - vWorld) < 0.0) {
        n = -n;
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float shadow = diffuse > 0.0 ? mix(1.0, lightReaching(), uShadowStrength) : 1.0;
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse * shadow), vColor.a * uOpacity);
}
)";

// Uses the same attribute locations as the lit shader, so drawBatch() can set up both passes
// alike; the normal and colour are simply not read here.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour attachment; depth is written without any help from this
// stage.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

// One mesh's GPU copy, owned by its entry in meshes_. Erasing the entry deletes the vertex array
// and both buffers, so that must happen with the context current.
struct GlRenderer::GpuMesh {
    GLuint vao = 0;
    GlStreamBuffer vertices{GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    GlStreamBuffer indices{GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW};
    // Counts indices, not triangles: a cube of 12 triangles has 36.
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    long lastUsed = 0;

    GpuMesh() { glGenVertexArrays(1, &vao); }
    ~GpuMesh() { glDeleteVertexArrays(1, &vao); }
};

// All steps share error_, and each writes to it only while it is empty, so it ends up holding the
// first failure.
GlRenderer::GlRenderer() {
    litProgram_ = linkProgram(kLitVertex, kLitFragment, error_);
    shadowProgram_ = linkProgram(kShadowVertex, kShadowFragment, error_);
    canvas_ = std::make_unique<GlCanvasPass>(error_);
    instances_ = std::make_unique<GlStreamBuffer>(GL_ARRAY_BUFFER, GL_STREAM_DRAW);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // The null pointer reserves storage only; shadowPass() clears and fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // Linear filtering with a compare mode gives each tap four blended comparisons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling through sampler2DShadow needs compare mode. With LEQUAL a comparison yields 1,
    // meaning lit, where the tested depth is no farther from the light than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // With depth as the only attachment there is no colour buffer to draw to or read from; leaving
    // the defaults would make the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && error_.empty()) {
        error_ = "the shadow map cannot be made";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The owned GL objects are released here, while the context must still be current.
GlRenderer::~GlRenderer() {
    meshes_.clear();
    canvas_.reset();
    glDeleteProgram(litProgram_);
    glDeleteProgram(shadowProgram_);
    instances_.reset();
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
}

// Returns the GPU copy of a mesh, refilling it only when the version differs. It stamps the frame
// even when nothing is uploaded, since that stamp is what keeps the mesh from being forgotten. A
// mesh drawn in several passes of a frame is thus uploaded once at most, as long as its version
// holds still.
GlRenderer::GpuMesh& GlRenderer::upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        // A vertex array and its two buffers.
        allocations_ += 3;
    }
    GpuMesh& gpu = *slot;
    gpu.lastUsed = frame_;
    if (gpu.version == mesh.version()) {
        return gpu;
    }
    gpu.version = mesh.version();
    // Positions and normals side by side: six floats a vertex.
    std::vector<float>& interleaved = uploadData_;
    // Clearing keeps the capacity, so later uploads reuse the scratch memory. The loop reads one
    // normal per vertex, so the mesh must supply at least as many normals as vertices.
    interleaved.clear();
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vec3 p = mesh.vertices()[i];
        const Vec3 n = mesh.normals()[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Bound first so that the index buffer becomes part of this vertex array. The attribute
    // pointers below capture the current array buffer, so they rely on fill() leaving the vertex
    // buffer bound.
    glBindVertexArray(gpu.vao);
    allocations_ += gpu.vertices.fill(interleaved.data(), interleaved.size() * sizeof(float)) ? 1 : 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    allocations_ +=
        gpu.indices.fill(mesh.triangles().data(), mesh.triangles().size() * sizeof(std::uint32_t)) ? 1 : 0;
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    glBindVertexArray(0);
    return gpu;
}

// Packs the instances of all five lists into one upload. The list order here is a contract with
// draw() and shadowPass(): change one without the other and batches pick up the matrices and
// colours of others. An object in two lists is stored once for each.
void GlRenderer::uploadInstances(const RenderFrame& frame) {
    instanceData_.clear();
    for (const auto* batches :
         {&frame.shadowCasters, &frame.opaque, &frame.outlines, &frame.outlined, &frame.transparent}) {
        for (const DrawBatch& batch : *batches) {
            for (const DrawInstance& instance : batch.instances) {
                const float* m = glm::value_ptr(instance.model);
                // Sixteen matrix floats, column by column, then four of colour make up the
                // kInstanceFloats that drawBatch() strides over.
                instanceData_.insert(instanceData_.end(), m, m + 16);
                instanceData_.insert(instanceData_.end(), {instance.color.r, instance.color.g,
                                                           instance.color.b, instance.color.a});
            }
        }
    }
    allocations_ += instances_->fill(instanceData_.data(), instanceData_.size() * sizeof(float)) ? 1 : 0;
    nextInstance_ = 0;
}

// Draws one batch with whichever program is in use and moves nextInstance_ past its instances.
// Each call must therefore match the next batch in packing order; skipping a packed batch would
// shift all that follow.
void GlRenderer::drawBatch(const DrawBatch& batch) {
    GpuMesh& gpu = upload(*batch.mesh);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_->name());
    // The frame's instances lie batch after batch in the order the passes draw them.
    const std::size_t first = nextInstance_ * kInstanceFloats * sizeof(float);
    // After a batch of 3 instances the next one starts at byte 3 * 20 * 4 = 240.
    nextInstance_ += batch.instances.size();
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // An instanced draw counts from instance 0, so the batch's place in the buffer goes into the
    // pointer offsets, which is why they are set again for each batch. The matrix is fed as four
    // vec4 columns, and a divisor of 1 advances them per instance instead of per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(first + column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(first + 16 * sizeof(float)));
    glVertexAttribDivisor(6, 1);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++drawCalls_;
}

// Relies on draw() having enabled depth testing and depth writes; with writes masked, even the
// clear would do nothing. It leaves the viewport at the shadow map's size, so the caller must set
// its own afterwards.
void GlRenderer::shadowPass(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(uniform(shadowProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.lightViewProjection));
    // Pushes depths back a little so lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first factor grows with a face's slope towards the light, where one texel spans more
    // depth; the second adds a constant amount.
    glPolygonOffset(2.0f, 4.0f);
    for (const DrawBatch& batch : frame.shadowCasters) {
        drawBatch(batch);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs the passes in a fixed order: shadows, opaque, outlines, outlined objects, transparent, then
// the outlined objects once more. Each pass depends on the depth buffer left by those before it.
void GlRenderer::draw(const RenderFrame& frame, int width, int height) {
    ++frame_;
    drawCalls_ = 0;
    if (!ready()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Must precede the first drawBatch(), as it fills the buffer and sets nextInstance_ back to 0.
    uploadInstances(frame);
    if (!frame.shadowCasters.empty()) {
        shadowPass(frame);
    }
    glViewport(0, 0, width, height);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame.hasCamera) {
        return;
    }
    glUseProgram(litProgram_);
    const Mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(uniform(litProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(uniform(litProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.lightViewProjection));
    glUniform3fv(uniform(litProgram_, "uLightDirection"), 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(uniform(litProgram_, "uLightColor"), 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(uniform(litProgram_, "uAmbient"), 1, glm::value_ptr(frame.ambient));
    glUniform3fv(uniform(litProgram_, "uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(uniform(litProgram_, "uEye"), 1, glm::value_ptr(frame.cameraPosition));
    // Without casters the shadow pass is skipped and the map is not refreshed; a strength of 0
    // makes the shader ignore what it holds.
    glUniform1f(uniform(litProgram_, "uShadowStrength"),
                frame.shadowCasters.empty() ? 0.0f : frame.shadowStrength);
    glUniform1f(uniform(litProgram_, "uShadowTexel"), 1.0f / kShadowSize);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(uniform(litProgram_, "uShadowMap"), 0);
    const GLint unlit = uniform(litProgram_, "uUnlit");
    const GLint pull = uniform(litProgram_, "uPull");
    const GLint opacity = uniform(litProgram_, "uOpacity");
    // Uniform values stay with the program, and start at 0. An opacity of 0 would make the blended
    // passes invisible, so both are set before any batch is drawn.
    glUniform1f(pull, 0.0f);
    glUniform1f(opacity, 1.0f);
    for (const DrawBatch& batch : frame.opaque) {
        glUniform1i(unlit, batch.unlit ? 1 : 0);
        drawBatch(batch);
    }
    if (!frame.outlines.empty()) {
        // Outlines first, against everything else opaque: they show only where something nearer
        // hides their object. Then the objects themselves, which cover their outlines where seen.
        glDepthFunc(GL_GREATER);
        // Outlines leave no depth behind, so they cannot hide the objects drawn after them.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The pull keeps outlines from showing behind things that are barely in front: with a
        // clearance of 0.1, a surface 0.05 behind another along the line of sight ends up 0.05
        // before it and fails the GREATER test.
        glUniform1f(pull, frame.outlineClearance);
        for (const DrawBatch& batch : frame.outlines) {
            glUniform1i(unlit, 1);
            drawBatch(batch);
        }
        glUniform1f(pull, 0.0f);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }
    // The outlined batches are packed once but drawn twice, so their start is remembered. With 4
    // casters, 6 opaque and 2 outline instances before them, it is 12.
    const std::size_t outlinedFirst = nextInstance_;
    for (const DrawBatch& batch : frame.outlined) {
        glUniform1i(unlit, 0);
        drawBatch(batch);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but do not write their own, so
    // one layer does not cut out another. They blend in the order the frame lists them.
    glDepthMask(GL_FALSE);
    for (const DrawBatch& batch : frame.transparent) {
        glUniform1i(unlit, batch.unlit ? 1 : 0);
        drawBatch(batch);
    }
    if (!frame.outlined.empty()) {
        // Once more where they are the nearest opaque thing, over whatever faded walls were blended
        // in front of them, so that layers of a faded rack do not wash them out.
        const std::size_t afterTransparent = nextInstance_;
        nextInstance_ = outlinedFirst;
        // The second drawing lands on the depths the first one wrote, which LESS would reject.
        // Depth writes are still off from the transparent pass.
        glDepthFunc(GL_LEQUAL);
        // For an object of alpha 1, a value of 0.4 mixes 40% of its colour with 60% of what the
        // walls left there.
        glUniform1f(opacity, frame.outlinedShowThrough);
        for (const DrawBatch& batch : frame.outlined) {
            glUniform1i(unlit, 0);
            drawBatch(batch);
        }
        glUniform1f(opacity, 1.0f);
        glDepthFunc(GL_LESS);
        nextInstance_ = afterTransparent;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    forgetUnusedMeshes();
}

// Draws into whatever framebuffer is bound; draw() leaves the default one.
void GlRenderer::drawCanvas(const CanvasDrawList& list, int width, int height) {
    if (ready() && canvas_) {
        drawCalls_ += canvas_->draw(list, width, height);
    }
}

// glFinish blocks until the GPU has completed all commands issued so far, so it runs only when
// waiting is asked for.
void GlRenderer::endFrame() {
    if (ready() && waitForEachFrame_) {
        glFinish();
    }
}

long GlRenderer::allocations() const {
    return allocations_ + (canvas_ ? canvas_->allocations() : 0);
}

// Called after the frame's batches have stamped their meshes. One last drawn in frame 10 is kept
// through frame 130 and may go from 131 on; drawing it later uploads it again.
void GlRenderer::forgetUnusedMeshes() {
    std::erase_if(meshes_,
                  [this](const auto& entry) { return frame_ - entry.second->lastUsed > kForgetAfterFrames; });
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    // Widening before multiplying keeps the byte count out of int range trouble; 100 x 50 pixels
    // take 20000 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    readRows(0, height, width, height, pixels.data());
    return pixels;
}

// Reads a band of `rows` rows whose first row is `top`, counted from the top of the image. `out`
// must have room for rows * width * 4 bytes. For height 100, top 10 and 20 rows, GL is asked for
// its rows 70 to 89.
void GlRenderer::readRows(int top, int rows, int width, int height, std::uint8_t* out) const {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: the band comes bottom row first and is turned over in place.
    glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int row = 0; row < rows / 2; ++row) {
        std::uint8_t* upper = out + rowBytes * static_cast<std::size_t>(row);
        std::uint8_t* lower = out + rowBytes * static_cast<std::size_t>(rows - 1 - row);
        std::swap_ranges(upper, upper + rowBytes, lower);
    }
}

}  // namespace scurry

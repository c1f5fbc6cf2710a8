#include "engine/render/gl/gl_stream_buffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace scurry {

GlStreamBuffer::GlStreamBuffer(unsigned target, unsigned usage) : target_(target), usage_(usage) {
    glGenBuffers(1, &name_);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &name_);
}

bool GlStreamBuffer::fill(const void* data, std::size_t bytes) {
    glBindBuffer(target_, name_);
    if (bytes == 0) {
        return false;
    }
    if (capacity_ == 0) {
        // The first contents set the size: a mesh that never changes holds no spare room.
        capacity_ = bytes;
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), data, usage_);
        return true;
    }
    const bool grows = bytes > capacity_;
    if (grows) {
        capacity_ = std::max(bytes, capacity_ + capacity_ / 2);
    }
    // Orphans the old storage: a draw still reading it keeps it, and this write never waits for one.
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, usage_);
    glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
    return grows;
}

}  // namespace scurry

#pragma once

#include <cstddef>

namespace scurry {

/// One GL buffer object whose contents are replaced again and again (instances, canvas vertices, meshes
/// rebuilt at run time). New contents orphan the storage at its present size and are written into it, so
/// the driver recycles blocks of one size instead of making a new size each time; the storage grows (by
/// half again at least) only when the contents outgrow it. Needs a current context.
class GlStreamBuffer {
public:
    /// `target` and `usage` as for glBufferData (GL_ARRAY_BUFFER, GL_STREAM_DRAW, ...).
    GlStreamBuffer(unsigned target, unsigned usage);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Binds the buffer to its target and makes its contents `bytes` bytes from `data`. True when the
    /// storage had to be made or grown.
    bool fill(const void* data, std::size_t bytes);
    unsigned name() const { return name_; }
    /// Bytes of storage the buffer holds.
    std::size_t capacity() const { return capacity_; }

private:
    unsigned target_;
    unsigned usage_;
    unsigned name_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace scurry

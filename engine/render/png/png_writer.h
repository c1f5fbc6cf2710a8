#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace scurry {

/// Writes an 8-bit RGBA PNG row by row, top row first, deflating each row as it comes: the image is
/// never held whole, so saving a screen costs a row and the deflater's window rather than two copies
/// of the screen.
class PngWriter {
public:
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    /// Creates `file` (replacing it) and writes the header. Nothing, with `error` naming the file,
    /// when it cannot be created or the size is not a picture's.
    static std::unique_ptr<PngWriter> create(const std::string& file, int width, int height,
                                             std::string& error);

    /// The next row: `width` pixels of four bytes. False once anything failed to write.
    bool writeRow(const std::uint8_t* rgba);
    /// Ends the image once every row is written. False, with `error` saying why, when a row is
    /// missing or the file could not be written whole; the partial file is then removed.
    bool finish(std::string& error);

private:
    struct Deflater;
    PngWriter(std::string file, std::FILE* out, int width, int height);
    bool writeChunk(const char type[4], const std::uint8_t* data, std::size_t size);
    bool deflateInto(bool last);
    /// Closes the file and removes what was written of it.
    void discard();
    void removePartial() const;

    std::string file_;
    std::FILE* out_;
    int width_;
    int height_;
    int rowsWritten_ = 0;
    bool failed_ = false;
    std::unique_ptr<Deflater> deflater_;
    /// The filtered row (its filter byte first), the row before it, and the deflater's output.
    std::vector<std::uint8_t> filtered_;
    std::vector<std::uint8_t> previous_;
    std::vector<std::uint8_t> compressed_;
};

}  // namespace scurry

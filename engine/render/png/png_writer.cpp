/*
 * Streams a picture into a PNG file without holding more than two rows of it. Creation opens the
 * file and writes the signature and header; each row is then filtered against the one before and
 * fed to zlib, whose output gathers in a fixed buffer that goes out as a data chunk when full.
 * Finishing drains the deflater, writes the end chunk and closes the file. The first failure
 * sticks in `failed_` and makes later rows and the finish fail too. A writer dropped before it is
 * finished removes its partial file.
 */
#include "engine/render/png/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace scurry {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
/// Each row is filtered by the row above it ("up"): a screen's rows are mostly like their neighbours.
constexpr std::uint8_t kFilterUp = 2;
/// The deflater's output is written as a chunk each time this much has gathered.
constexpr std::size_t kChunkBytes = 64 * 1024;

/// The one message every failure gives, with what went wrong when there is more to say.
std::string cannotWrite(const std::string& file, const std::string& detail = {}) {
    return "cannot write " + file + (detail.empty() ? "" : ": " + detail);
}

// PNG stores its integers most significant byte first; shifting gives that order on a host of
// either endianness. 800 (0x320) becomes 0, 0, 3, 32.
void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

// `started` is set only once deflateInit has succeeded, so deflateEnd never runs on a stream that
// was not set up.
struct PngWriter::Deflater {
    z_stream stream{};
    bool started = false;
    ~Deflater() {
        if (started) {
            deflateEnd(&stream);
        }
    }
};

// Takes over `out`: from here on the file is closed by `finish` or `discard`.
PngWriter::PngWriter(std::string file, std::FILE* out, int width, int height)
    : file_(std::move(file)),
      out_(out),
      width_(width),
      height_(height),
      deflater_(std::make_unique<Deflater>()) {}

// `out_` is null once the file has been closed, so this acts only on a writer abandoned midway,
// the early returns of `create` included.
PngWriter::~PngWriter() {
    if (out_) {
        discard();
    }
}

std::unique_ptr<PngWriter> PngWriter::create(const std::string& file, int width, int height,
                                             std::string& error) {
    // A row's bytes, its filter byte included, must fit the deflater's counts.
    constexpr long long kWidest = (std::numeric_limits<uInt>::max() - 1) / 4;
    // With a 32-bit uInt the widest row is 1073741823 pixels, 4294967293 bytes with its filter
    // byte. Checked before the file is opened, so a refused size leaves an existing file as it
    // was.
    if (width <= 0 || height <= 0 || width > kWidest) {
        error = cannotWrite(file, "a picture of " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = cannotWrite(file);
        return nullptr;
    }
    // The writer owns the file from here, so each failed return below closes and removes it
    // through the destructor.
    std::unique_ptr<PngWriter> png(new PngWriter(file, out, width, height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    png->filtered_.resize(rowBytes + 1);
    // The first row has no row above it; PNG counts that as zeros, so its bytes pass through the
    // filter unchanged.
    png->previous_.assign(rowBytes, 0);
    png->compressed_.resize(kChunkBytes);
    z_stream& stream = png->deflater_->stream;
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) {
        error = cannotWrite(file, "no deflater");
        return nullptr;
    }
    png->deflater_->started = true;
    stream.next_out = png->compressed_.data();
    stream.avail_out = static_cast<uInt>(png->compressed_.size());

    std::array<std::uint8_t, 13> header{};
    putBigEndian(&header[0], static_cast<std::uint32_t>(width));
    putBigEndian(&header[4], static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // red, green, blue and alpha
    // header[10..12]: deflate, adaptive filters, no interlace
    const bool written = std::fwrite(kSignature.data(), 1, kSignature.size(), out) == kSignature.size() &&
                         png->writeChunk("IHDR", header.data(), header.size());
    if (!written) {
        error = cannotWrite(file);
        return nullptr;
    }
    return png;
}

bool PngWriter::writeChunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 8> head{};
    putBigEndian(&head[0], static_cast<std::uint32_t>(size));
    std::copy_n(type, 4, reinterpret_cast<char*>(&head[4]));
    // The checksum covers the type and the data, but not the length before them.
    uLong crc = crc32(0L, &head[4], 4);
    // An empty chunk comes with a null pointer, for which crc32 would return its starting value
    // and lose the type's checksum.
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    std::array<std::uint8_t, 4> tail{};
    putBigEndian(tail.data(), static_cast<std::uint32_t>(crc));
    // Once anything has failed the writes are skipped, so no chunk follows a broken one.
    failed_ = failed_ || std::fwrite(head.data(), 1, head.size(), out_) != head.size() ||
              (size > 0 && std::fwrite(data, 1, size, out_) != size) ||
              std::fwrite(tail.data(), 1, tail.size(), out_) != tail.size();
    return !failed_;
}

// Runs the deflater until it has taken all its input or, with `last`, until it has ended the
// stream.
bool PngWriter::deflateInto(bool last) {
    z_stream& stream = deflater_->stream;
    for (;;) {
        const int status = ::deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            failed_ = true;
            return false;
        }
        const bool full = stream.avail_out == 0;
        // A part-filled buffer is kept from row to row, so chunks ignore row boundaries and only
        // the last may be shorter than the buffer.
        if (full || (last && status == Z_STREAM_END)) {
            const std::size_t gathered = compressed_.size() - stream.avail_out;
            if (gathered > 0 && !writeChunk("IDAT", compressed_.data(), gathered)) {
                return false;
            }
            stream.next_out = compressed_.data();
            stream.avail_out = static_cast<uInt>(compressed_.size());
        }
        // A buffer that came back full may mean that zlib still holds output, so it goes round
        // again even with no input left.
        if (last ? status == Z_STREAM_END : (stream.avail_in == 0 && !full)) {
            return true;
        }
    }
}

// A row too many counts as a failure, so `finish` then fails as well.
bool PngWriter::writeRow(const std::uint8_t* rgba) {
    if (failed_ || rowsWritten_ >= height_) {
        failed_ = true;
        return false;
    }
    filtered_[0] = kFilterUp;
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        // The difference wraps modulo 256: 200 below 250 is stored as 206, and a reader gets 200
        // back from 250 + 206.
        filtered_[i + 1] = static_cast<std::uint8_t>(rgba[i] - previous_[i]);
    }
    // Keeps the unfiltered row, and only after the loop, which still needs the old one.
    std::copy_n(rgba, previous_.size(), previous_.begin());
    z_stream& stream = deflater_->stream;
    stream.next_in = filtered_.data();
    stream.avail_in = static_cast<uInt>(filtered_.size());
    ++rowsWritten_;
    return deflateInto(false);
}

bool PngWriter::finish(std::string& error) {
    if (rowsWritten_ != height_) {
        error = cannotWrite(file_, std::to_string(rowsWritten_) + " of " + std::to_string(height_) + " rows");
        discard();
        return false;
    }
    const bool whole = !failed_ && deflateInto(true) && writeChunk("IEND", nullptr, 0);
    // Closing flushes what stdio still buffers, so a full disk may show only here; its result
    // counts like any write's.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (!whole || !closed) {
        error = cannotWrite(file_);
        removePartial();
        return false;
    }
    return true;
}

void PngWriter::discard() {
    std::fclose(out_);
    out_ = nullptr;
    // Comes after the close, as some platforms refuse to remove an open file.
    removePartial();
}

void PngWriter::removePartial() const {
    // Only a file of our own making: a device or a pipe named as the picture stays.
    std::error_code ignored;
    // The overloads taking an error code report failure without throwing, which matters because
    // the destructor can end up here.
    if (std::filesystem::is_regular_file(file_, ignored)) {
        std::filesystem::remove(file_, ignored);
    }
}

}  // namespace scurry

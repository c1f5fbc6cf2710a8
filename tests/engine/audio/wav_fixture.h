#pragma once

// WAV files written byte by byte, for feeding the loader formats and faults of our choosing.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace scurry::test_wav {

enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

/// How the format chunk says what the samples are: the plain 16 bytes, or the extensible form that
/// names the format by a sub-format GUID.
enum class Header { Plain, Extensible };

inline void put(std::string& bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

inline int bitsOf(Encoding encoding) {
    switch (encoding) {
        case Encoding::Unsigned8:
            return 8;
        case Encoding::Signed16:
            return 16;
        case Encoding::Signed24:
            return 24;
        case Encoding::Signed32:
        case Encoding::Float32:
            return 32;
        case Encoding::Float64:
            return 64;
    }
    return 0;
}

inline bool isFloat(Encoding encoding) {
    return encoding == Encoding::Float32 || encoding == Encoding::Float64;
}

/// A chunk: its four-letter id, its size, its body and, after a body of odd size, the padding byte.
inline std::string chunk(const std::string& id, const std::string& body) {
    std::string bytes = id;
    put(bytes, body.size(), 4);
    bytes += body;
    if (body.size() % 2 == 1) {
        bytes.push_back('\0');
    }
    return bytes;
}

/// A RIFF/WAVE file of these chunks, in this order.
inline std::string riff(const std::vector<std::string>& chunks) {
    std::string body = "WAVE";
    for (const std::string& c : chunks) {
        body += c;
    }
    std::string bytes = "RIFF";
    put(bytes, body.size(), 4);
    return bytes + body;
}

/// The body of a format chunk for a format code (1 PCM, 3 float, or any other) of `bits` a sample.
inline std::string formatBody(int code, int channels, int rate, int bits, Header header = Header::Plain) {
    std::string body;
    put(body, header == Header::Extensible ? 0xFFFEu : static_cast<std::uint32_t>(code), 2);
    put(body, static_cast<std::uint32_t>(channels), 2);
    put(body, static_cast<std::uint32_t>(rate), 4);
    put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(body, static_cast<std::uint32_t>(bits), 2);
    if (header == Header::Extensible) {
        put(body, 22, 2);                                // the size of what follows
        put(body, static_cast<std::uint32_t>(bits), 2);  // valid bits
        put(body, 0, 4);                                 // channel mask: none given
        put(body, static_cast<std::uint32_t>(code), 4);  // the GUID {code-0000-0010-8000-00AA00389B71}
        body += std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
    }
    return body;
}

inline std::string formatBody(Encoding encoding, int channels, int rate, Header header = Header::Plain) {
    return formatBody(isFloat(encoding) ? 3 : 1, channels, rate, bitsOf(encoding), header);
}

/// Samples in [-1, 1] as the body of a data chunk.
inline std::string samples(Encoding encoding, const std::vector<float>& values) {
    std::string data;
    for (float sample : values) {
        switch (encoding) {
            case Encoding::Unsigned8:
                put(data, static_cast<std::uint32_t>(std::lround(128.0f + sample * 127.0f)), 1);
                break;
            case Encoding::Signed16:
                put(data,
                    static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0f))), 2);
                break;
            case Encoding::Signed24:
                put(data,
                    static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(sample * 8388607.0))),
                    3);
                break;
            case Encoding::Signed32:
                put(data,
                    static_cast<std::uint32_t>(
                        static_cast<std::int32_t>(std::llround(sample * 2147483647.0))),
                    4);
                break;
            case Encoding::Float32: {
                std::uint32_t raw = 0;
                std::memcpy(&raw, &sample, sizeof raw);
                put(data, raw, 4);
                break;
            }
            case Encoding::Float64: {
                const double wide = sample;
                std::uint64_t raw = 0;
                std::memcpy(&raw, &wide, sizeof raw);
                put(data, raw, 8);
                break;
            }
        }
    }
    return data;
}

/// A complete file: `frames` interleaved samples in [-1, 1], `channels` to a frame.
inline std::string wav(Encoding encoding, int channels, int rate, const std::vector<float>& frames,
                       Header header = Header::Plain) {
    return riff({chunk("fmt ", formatBody(encoding, channels, rate, header)),
                 chunk("data", samples(encoding, frames))});
}

/// `seconds` of one level held on every channel.
inline std::string steady(Encoding encoding, int channels, int rate, double seconds, float level,
                          Header header = Header::Plain) {
    const auto count =
        static_cast<std::size_t>(std::lround(seconds * rate)) * static_cast<std::size_t>(channels);
    return wav(encoding, channels, rate, std::vector<float>(count, level), header);
}

}  // namespace scurry::test_wav

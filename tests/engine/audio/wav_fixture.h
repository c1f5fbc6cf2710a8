/*
 * Builds complete WAV files in memory as strings of bytes, which tests write to disk. steady()
 * makes a constant signal and hands it to wav(), which encodes the samples first, because the
 * header before them must state their size. Every number goes through put(), so the layout does
 * not depend on the machine's byte order.
 */
#pragma once

// WAV files written byte by byte, for feeding the loader formats and faults of our choosing.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace scurry::test_wav {

enum class Encoding { Unsigned8, Signed16, Float32 };

// Appends the lowest count bytes of value, least significant first: 22050 is 0x5622, so two bytes
// give 0x22, 0x56.
inline void put(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

/// A complete file: `frames` interleaved samples in [-1, 1], `channels` to a frame.
inline std::string wav(Encoding encoding, int channels, int rate, const std::vector<float>& frames) {
    const int bits = encoding == Encoding::Unsigned8 ? 8 : encoding == Encoding::Signed16 ? 16 : 32;
    std::string data;
    for (float sample : frames) {
        switch (encoding) {
            case Encoding::Unsigned8:
                // Eight-bit samples are unsigned with silence at 128, so -1 becomes 1 and 1
                // becomes 255.
                put(data, static_cast<std::uint32_t>(std::lround(128.0f + sample * 127.0f)), 1);
                break;
            case Encoding::Signed16:
                // Going through the signed type and then its unsigned twin keeps the two's
                // complement bits of negative samples: -1 becomes -32767, stored as 0x8001.
                put(data,
                    static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0f))), 2);
                break;
            case Encoding::Float32: {
                std::uint32_t raw = 0;
                std::memcpy(&raw, &sample, sizeof raw);
                put(data, raw, 4);
                break;
            }
        }
    }
    std::string bytes = "RIFF";
    // The size leaves out the first eight bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    put(bytes, static_cast<std::uint32_t>(36 + data.size()), 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    // Format tag 3 means float samples, 1 means integer PCM.
    put(bytes, encoding == Encoding::Float32 ? 3 : 1, 2);
    put(bytes, static_cast<std::uint32_t>(channels), 2);
    put(bytes, static_cast<std::uint32_t>(rate), 4);
    put(bytes, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(bytes, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(bytes, static_cast<std::uint32_t>(bits), 2);
    bytes += "data";
    put(bytes, static_cast<std::uint32_t>(data.size()), 4);
    return bytes + data;
}

/// `seconds` of one level held on every channel.
inline std::string steady(Encoding encoding, int channels, int rate, double seconds, float level) {
    // Rounding to whole frames before multiplying by the channels keeps the last frame complete.
    const auto count =
        static_cast<std::size_t>(std::lround(seconds * rate)) * static_cast<std::size_t>(channels);
    return wav(encoding, channels, rate, std::vector<float>(count, level));
}

}  // namespace scurry::test_wav

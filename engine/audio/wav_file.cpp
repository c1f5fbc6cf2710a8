#include "engine/audio/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>

namespace scurry {

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

/// The last 12 bytes of the sub-format GUID of an extensible format chunk that wraps one of the
/// plain format codes (which fills its first four bytes).
constexpr std::uint8_t kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                             0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint32_t le(const std::uint8_t* at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

std::string hex4(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    return text;
}

/// A chunk's four-letter name as it can be printed: anything unprintable as '?'.
std::string chunkName(const std::uint8_t* id) {
    std::string name = "'";
    for (int i = 0; i < 4; ++i) {
        name += id[i] >= 0x20 && id[i] < 0x7F ? static_cast<char>(id[i]) : '?';
    }
    return name + "'";
}

/// The known formats a WAV file may be compressed in, for saying which one was refused.
const char* compressedFormatName(std::uint32_t code) {
    switch (code) {
        case 0x0002:
            return "Microsoft ADPCM";
        case 0x0006:
            return "A-law";
        case 0x0007:
            return "mu-law";
        case 0x0011:
            return "IMA ADPCM";
        case 0x0031:
            return "GSM 6.10";
        case 0x0050:
            return "MPEG";
        case 0x0055:
            return "MPEG layer 3";
        default:
            return nullptr;
    }
}

std::string unreadableFormat(std::uint32_t code) {
    const char* known = compressedFormatName(code);
    return "cannot read WAV format " + hex4(code) +
           (known ? std::string(" (") + known + ")" : std::string()) +
           ": only uncompressed PCM and float samples are read";
}

std::string malformed(const std::string& why) {
    return "not a sound file: " + why;
}

int bytesPerSample(WavSampleType type) {
    switch (type) {
        case WavSampleType::Unsigned8:
            return 1;
        case WavSampleType::Signed16:
            return 2;
        case WavSampleType::Signed24:
            return 3;
        case WavSampleType::Signed32:
        case WavSampleType::Float32:
            return 4;
        case WavSampleType::Float64:
            return 8;
    }
    return 1;
}

/// Reads the body of a 'fmt ' chunk into `wav` (all but the samples); false with `problem` set.
bool readFormat(const std::uint8_t* body, std::uint32_t size, WavData& wav, std::string& problem) {
    if (size < 16) {
        problem = malformed("its 'fmt ' chunk is " + std::to_string(size) + " bytes, fewer than 16");
        return false;
    }
    std::uint32_t code = le(body, 2);
    const std::uint32_t channels = le(body + 2, 2);
    const std::uint32_t rate = le(body + 4, 4);
    const std::uint32_t blockAlign = le(body + 12, 2);
    const std::uint32_t bits = le(body + 14, 2);
    if (code == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format's GUID.
        if (size < 40 || le(body + 16, 2) < 22) {
            problem = malformed("its extensible 'fmt ' chunk is cut short");
            return false;
        }
        if (!std::equal(std::begin(kSubFormatTail), std::end(kSubFormatTail), body + 28)) {
            problem =
                "cannot read an extensible WAV file whose sub-format is not a plain format code: "
                "only uncompressed PCM and float samples are read";
            return false;
        }
        code = le(body + 24, 4);
    }
    if (code != kFormatPcm && code != kFormatFloat) {
        problem = unreadableFormat(code);
        return false;
    }
    if (channels == 0) {
        problem = malformed("its format has no channels");
        return false;
    }
    if (rate == 0) {
        problem = malformed("its format plays at 0 Hz");
        return false;
    }
    if (code == kFormatPcm) {
        switch (bits) {
            case 8:
                wav.type = WavSampleType::Unsigned8;
                break;
            case 16:
                wav.type = WavSampleType::Signed16;
                break;
            case 24:
                wav.type = WavSampleType::Signed24;
                break;
            case 32:
                wav.type = WavSampleType::Signed32;
                break;
            default:
                problem = "cannot read " + std::to_string(bits) +
                          "-bit PCM samples: only 8, 16, 24 and 32 bits are read";
                return false;
        }
    } else {
        switch (bits) {
            case 32:
                wav.type = WavSampleType::Float32;
                break;
            case 64:
                wav.type = WavSampleType::Float64;
                break;
            default:
                problem = "cannot read " + std::to_string(bits) +
                          "-bit float samples: only 32 and 64 bits are read";
                return false;
        }
    }
    if (blockAlign != channels * static_cast<std::uint32_t>(bytesPerSample(wav.type))) {
        problem = malformed("its frames are " + std::to_string(blockAlign) + " bytes where its " +
                            std::to_string(channels) + " × " + std::to_string(bits) + "-bit samples take " +
                            std::to_string(channels * (bits / 8)));
        return false;
    }
    wav.channels = channels;
    wav.rate = rate;
    return true;
}

/// One sample as a number in [-1, 1]: integers scaled by their full range (so the most negative is
/// exactly -1), floats held to full scale and NaN taken as silence.
double sampleAt(const WavData& wav, std::size_t index) {
    const std::uint8_t* at = wav.samples + index * static_cast<std::size_t>(bytesPerSample(wav.type));
    switch (wav.type) {
        case WavSampleType::Unsigned8:
            return (static_cast<double>(at[0]) - 128.0) / 128.0;
        case WavSampleType::Signed16:
            return static_cast<double>(static_cast<std::int16_t>(le(at, 2))) / 32768.0;
        case WavSampleType::Signed24:
            // The 24 bits in the top of a 32-bit integer, shifted back down with their sign.
            return static_cast<double>(static_cast<std::int32_t>(le(at, 3) << 8) >> 8) / 8388608.0;
        case WavSampleType::Signed32:
            return static_cast<double>(static_cast<std::int32_t>(le(at, 4))) / 2147483648.0;
        case WavSampleType::Float32: {
            const double value = std::bit_cast<float>(le(at, 4));
            return std::isnan(value) ? 0.0 : std::clamp(value, -1.0, 1.0);
        }
        case WavSampleType::Float64: {
            const double value =
                std::bit_cast<double>(static_cast<std::uint64_t>(le(at + 4, 4)) << 32 | le(at, 4));
            return std::isnan(value) ? 0.0 : std::clamp(value, -1.0, 1.0);
        }
    }
    return 0.0;
}

/// Frame `frame` mixed down to one sample, the mean of its channels.
double monoFrame(const WavData& wav, std::size_t frame) {
    if (wav.channels == 1) {
        return sampleAt(wav, frame);
    }
    double sum = 0.0;
    for (std::size_t channel = 0; channel < wav.channels; ++channel) {
        sum += sampleAt(wav, frame * wav.channels + channel);
    }
    return sum / wav.channels;
}

// The resampler: a windowed sinc, reaching this many zero crossings either side of the point it
// samples, under a Kaiser window of this shape. Each output sample is the weighted sum of the input
// samples within reach, divided by the sum of the weights, so a steady level comes out unchanged
// whatever the point's phase. Before the first frame and after the last is silence.
constexpr double kZeroCrossings = 5.0;
constexpr double kKaiserBeta = 8.0;

/// The modified Bessel function of the first kind, order 0, by its power series.
double besselI0(double x) {
    const double quarterSquare = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 64 && term > sum * 1e-15; ++k) {
        term *= quarterSquare / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

/// The filter's weight at `x` input frames from the point sampled; `scale` widens it when the output
/// rate is lower than the input's, so that it also cuts what the output rate cannot hold.
double weight(double x, double scale) {
    const double t = x / scale;
    const double edge = t / kZeroCrossings;
    if (edge <= -1.0 || edge >= 1.0) {
        return 0.0;
    }
    const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
    return sinc * besselI0(kKaiserBeta * std::sqrt(1.0 - edge * edge));
}

/// The filter's weights for each place an output sample can fall between two input frames, worked
/// out once: a clip's outputs fall on only `rate / gcd(wav rate, rate)` places (320 for 22050 Hz to
/// 48000), so the window and the sinc are not evaluated again for every output sample. Where there
/// are too many places for a table, each row is worked out when asked for.
class FilterTable {
public:
    FilterTable(std::uint32_t from, std::uint32_t to, std::int64_t reach, double scale)
        : to_(to),
          step_(std::gcd(from, to)),
          taps_(static_cast<std::size_t>(2 * reach + 2)),
          reach_(reach),
          scale_(scale) {
        const std::size_t places = to / step_;
        if (places * taps_ <= kLargestTable) {
            rows_.resize(places * (taps_ + 1));
            for (std::size_t place = 0; place < places; ++place) {
                fill(place * step_, &rows_[place * (taps_ + 1)]);
            }
        } else {
            rows_.resize(taps_ + 1);
        }
    }

    /// The weights of the taps from `reach` frames before the output's frame to `reach` + 1 after, for
    /// an output that falls `offset` / the output rate of a frame past an input frame.
    const double* weights(std::uint64_t offset) const { return row(offset); }
    /// Their sum, which the filtered value is divided by, so that a steady level comes through as it is.
    double sum(std::uint64_t offset) const { return row(offset)[taps_]; }

private:
    static constexpr std::size_t kLargestTable = 1 << 16;

    const double* row(std::uint64_t offset) const {
        if (rows_.size() == taps_ + 1) {
            if (offset != filled_) {
                fill(offset, rows_.data());
                filled_ = offset;
            }
            return rows_.data();
        }
        return &rows_[offset / step_ * (taps_ + 1)];
    }

    void fill(std::uint64_t offset, double* out) const {
        const double fraction = static_cast<double>(offset) / to_;
        double total = 0.0;
        for (std::size_t tap = 0; tap < taps_; ++tap) {
            const double w =
                weight(static_cast<double>(static_cast<std::int64_t>(tap) - reach_) - fraction, scale_);
            out[tap] = w;
            total += w;
        }
        out[taps_] = total;
    }

    std::uint32_t to_;
    std::uint32_t step_;
    std::size_t taps_;
    std::int64_t reach_;
    double scale_;
    mutable std::vector<double> rows_;
    mutable std::uint64_t filled_ = ~std::uint64_t{0};
};

}  // namespace

std::optional<WavData> readWav(std::span<const std::uint8_t> bytes, std::string& problem) {
    const std::uint8_t* file = bytes.data();
    if (bytes.size() < 12 || !std::equal(file, file + 4, "RIFF") ||
        !std::equal(file + 8, file + 12, "WAVE")) {
        problem = malformed("it does not start with a RIFF/WAVE header");
        return std::nullopt;
    }
    // The RIFF size counts from "WAVE" on. A file with bytes after the RIFF chunk is read up to its end;
    // one that claims more than it holds is read as far as it goes, with each chunk checked against that.
    const std::uint64_t riffSize = le(file + 4, 4);
    if (riffSize < 4) {
        problem =
            malformed("its RIFF chunk is " + std::to_string(riffSize) + " bytes, too small to hold a sound");
        return std::nullopt;
    }
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), 8 + riffSize));

    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (end - at >= 8) {
        const std::uint8_t* id = file + at;
        const std::uint32_t size = le(id + 4, 4);
        const std::size_t body = at + 8;
        if (size > end - body) {
            problem = malformed("its " + chunkName(id) + " chunk claims " + std::to_string(size) +
                                " bytes, but only " + std::to_string(end - body) + " follow");
            return std::nullopt;
        }
        if (std::equal(id, id + 4, "fmt ")) {
            if (haveFormat) {
                problem = malformed("it has two 'fmt ' chunks");
                return std::nullopt;
            }
            if (!readFormat(file + body, size, wav, problem)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::equal(id, id + 4, "data")) {
            if (!haveFormat) {
                problem = malformed("its 'data' chunk comes before its 'fmt ' chunk");
                return std::nullopt;
            }
            // Whatever follows the samples is not needed; bytes short of a whole frame are dropped.
            wav.samples = file + body;
            wav.frames = size / (wav.channels * static_cast<std::size_t>(bytesPerSample(wav.type)));
            return wav;
        }
        // A chunk of odd size is followed by a byte of padding, which the last chunk may lack.
        at = body + size;
        if (size % 2 == 1 && at < end) {
            ++at;
        }
    }
    problem = malformed(haveFormat ? "it has no 'data' chunk" : "it has no 'fmt ' chunk");
    return std::nullopt;
}

std::uint64_t framesAt(const WavData& wav, std::uint32_t rate) {
    if (wav.rate == rate) {
        return wav.frames;
    }
    return (static_cast<std::uint64_t>(wav.frames) * rate + wav.rate / 2) / wav.rate;
}

std::vector<float> monoSamples(const WavData& wav, std::uint32_t rate) {
    std::vector<float> out(static_cast<std::size_t>(framesAt(wav, rate)));
    if (wav.rate == rate) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(monoFrame(wav, i));
        }
        return out;
    }
    const double scale = std::max(1.0, static_cast<double>(wav.rate) / rate);
    const auto reach = static_cast<std::int64_t>(std::ceil(kZeroCrossings * scale));
    const auto frames = static_cast<std::int64_t>(wav.frames);
    const FilterTable table(wav.rate, rate, reach, scale);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Output sample i falls at input frame i × wav.rate / rate: `whole` frames and a fraction. Kept
        // exact, so the points do not drift over a long sound.
        const std::uint64_t position = static_cast<std::uint64_t>(i) * wav.rate;
        const auto whole = static_cast<std::int64_t>(position / rate);
        const std::uint64_t offset = position % rate;
        if (offset == 0 && scale == 1.0 && whole < frames) {
            // On an input frame, the filter passes that frame through (its other taps are zeros of the
            // sinc): taken as it is, so no rounding touches it.
            out[i] = static_cast<float>(monoFrame(wav, static_cast<std::size_t>(whole)));
            continue;
        }
        const double* w = table.weights(offset);
        double sum = 0.0;
        for (std::int64_t k = std::max<std::int64_t>(whole - reach, 0);
             k <= std::min(whole + reach + 1, frames - 1); ++k) {
            sum += w[k - whole + reach] * monoFrame(wav, static_cast<std::size_t>(k));
        }
        const double weights = table.sum(offset);
        // The filter rings a little past steep edges.
        out[i] = weights > 0.0 ? std::clamp(static_cast<float>(sum / weights), -1.0f, 1.0f) : 0.0f;
    }
    return out;
}

}  // namespace scurry

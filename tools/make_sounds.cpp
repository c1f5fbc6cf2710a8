// Synthesises the game's sound effects and writes them as 16-bit mono WAV files.
//
//   make_sounds OUTPUT_DIR     writes every clip of the game: bubble, confetti, coin, spotted, tap,
//                              caught, lose, win, topple and break (NAME.wav)
//
// Everything is plain maths and a fixed-seed noise source, so the files come out the same on every run.
// Every clip is brought to the same loudness: the loudest 50 ms of each has the same power, so a coin
// does not ring over a win nor a tap vanish under a crash.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

double timeOf(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

/// xorshift32: the same numbers everywhere, unlike the standard distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    /// In [-1, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    /// In [0, 1).
    double unit() { return (next() + 1.0) / 2.0; }

private:
    std::uint32_t state_;
};

/// The power every clip's loudest 50 ms is brought to: that of the coin, the first clip the game had
/// (a root mean square of 0.381, about -8.4 dBFS), which keeps its own peak of 0.8.
constexpr double kLoudness = 0.381;
/// Above this a sample is rounded off rather than let through, so a dense clip brought to the same
/// loudness as a sparse one never clips.
constexpr double kKnee = 0.7;

/// The root mean square of the loudest 50 ms window of `samples`.
double loudestWindow(const Samples& samples) {
    const std::size_t window = std::min<std::size_t>(samples.size(), kRate / 20);
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        if (i >= window) {
            sum -= samples[i - window] * samples[i - window];
        }
        best = std::max(best, sum);
    }
    return window > 0 ? std::sqrt(std::max(best, 0.0) / static_cast<double>(window)) : 0.0;
}

/// The highest a limited sample goes, a little under full scale.
constexpr double kCeiling = 0.9;

/// A soft knee: the identity below kKnee, then bending smoothly towards kCeiling.
double limit(double s) {
    const double magnitude = std::abs(s);
    if (magnitude <= kKnee) {
        return s;
    }
    const double room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((magnitude - kKnee) / room), s);
}

/// Ramps the last few milliseconds down, so nothing clicks at the end.
void rampEnd(Samples& samples) {
    const std::size_t ramp = std::min<std::size_t>(samples.size(), kRate / 200);
    for (std::size_t i = samples.size() - ramp; i < samples.size(); ++i) {
        samples[i] *= static_cast<double>(samples.size() - 1 - i) / static_cast<double>(ramp);
    }
}

/// Scales the clip to a peak of `peak`: the coin's own measure, which sets everyone's loudness.
void finishAtPeak(Samples& samples, double peak) {
    double loudest = 0.0;
    for (double s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    for (double& s : samples) {
        s *= loudest > 0.0 ? peak / loudest : 0.0;
    }
    rampEnd(samples);
}

/// Brings the clip to kLoudness and ramps the last few milliseconds down, so nothing clicks at the end.
void finish(Samples& samples) {
    const double loudness = loudestWindow(samples);
    const double gain = loudness > 0.0 ? kLoudness / loudness : 0.0;
    const std::size_t ramp = std::min<std::size_t>(samples.size(), kRate / 200);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = limit(samples[i] * gain);
        const std::size_t fromEnd = samples.size() - 1 - i;
        if (fromEnd < ramp) {
            samples[i] *= static_cast<double>(fromEnd) / static_cast<double>(ramp);
        }
    }
}

/// Adds a bell-like note: a sine with a little of its octave and twelfth, struck at `start` and left to
/// ring for about `ring` seconds.
void addBell(Samples& out, double start, double frequency, double ring, double loudness) {
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = timeOf(i - first);
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / ring);
        const double phase = kTau * frequency * t;
        out[i] += loudness * envelope *
                  (std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase));
    }
}

/// A bubble popping: a sine sweeping quickly upwards, with a fast attack and a short tail.
Samples bubble() {
    Samples out = silence(0.15);
    const double duration = timeOf(out.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double frequency = 280.0 * std::pow(1500.0 / 280.0, std::pow(t / duration, 0.6));
        phase += kTau * frequency / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double decay = std::pow(1.0 - t / duration, 2.0);
        out[i] = attack * decay * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
    }
    finish(out);
    return out;
}

/// A burst of confetti: a short hiss of noise, then many tiny bright bells scattered over the first
/// 0.6 s, thinning out and fading together.
Samples confetti() {
    Samples out = silence(0.75);
    const double duration = timeOf(out.size());
    Noise noise(0x5C0FFEE5u);

    // The hiss: white noise through a one-pole high-pass, gone after about 0.12 s.
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double white = noise.next();
        const double high = 0.7 * (previousOut + white - previousIn);
        previousIn = white;
        previousOut = high;
        out[i] += 0.35 * high * std::min(1.0, timeOf(i) / 0.003) * std::exp(-timeOf(i) / 0.04);
    }

    // The sparkles: notes of a major pentatonic scale, two octaves up from 1568 Hz (G6).
    const double scale[] = {1.0, 9.0 / 8.0, 5.0 / 4.0, 3.0 / 2.0, 5.0 / 3.0};
    constexpr int kSparkles = 46;
    for (int n = 0; n < kSparkles; ++n) {
        const double start = 0.6 * std::pow(noise.unit(), 1.5);
        const double octave = noise.unit() < 0.5 ? 1.0 : 2.0;
        const double frequency = 1568.0 * octave * scale[static_cast<int>(noise.unit() * 5.0) % 5];
        const double ring = 0.03 + 0.05 * noise.unit();
        const double loudness = 0.5 + 0.5 * noise.unit();
        const auto first = static_cast<std::size_t>(start * kRate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = timeOf(i - first);
            const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / ring);
            if (envelope < 1e-4 && t > 0.01) {
                break;
            }
            out[i] += loudness * envelope * std::sin(kTau * frequency * t);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= 1.0 - std::pow(timeOf(i) / duration, 3.0);
    }
    finish(out);
    return out;
}

/// A coin: two bell notes a fourth apart (B5, then E6), the second left to ring.
Samples coin() {
    Samples out = silence(0.35);
    struct Note {
        double start;
        double frequency;
        double ring;
        double loudness;
    };
    for (const Note& note : {Note{0.0, 987.77, 0.05, 0.8}, Note{0.075, 1318.51, 0.11, 1.0}}) {
        const auto first = static_cast<std::size_t>(note.start * kRate);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = timeOf(i - first);
            const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / note.ring);
            const double phase = kTau * note.frequency * t;
            // A little of the octave and twelfth makes it ring like metal rather than whistle.
            out[i] += note.loudness * envelope *
                      (std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase));
        }
    }
    finishAtPeak(out, 0.8);
    return out;
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

bool writeWav(const std::filesystem::path& file, const Samples& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);         // size of the format chunk
    putLittleEndian(bytes, 1, 2);          // PCM
    putLittleEndian(bytes, 1, 2);          // mono
    putLittleEndian(bytes, kRate, 4);      // frames per second
    putLittleEndian(bytes, kRate * 2, 4);  // bytes per second
    putLittleEndian(bytes, 2, 2);          // bytes per frame
    putLittleEndian(bytes, 16, 2);         // bits per sample
    bytes += "data";
    putLittleEndian(bytes, dataBytes, 4);
    for (double sample : samples) {
        const auto level = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
        putLittleEndian(bytes, static_cast<std::uint16_t>(level), 2);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

/// A cat has seen the mouse: two quick chirps rising an octave each, the second a fifth above the
/// first, bright but no louder than the other clips.
Samples spotted() {
    Samples out = silence(0.2);
    struct Chirp {
        double start;
        double from;
        double length;
    };
    for (const Chirp& chirp : {Chirp{0.0, 880.0, 0.07}, Chirp{0.085, 1318.51, 0.11}}) {
        const auto first = static_cast<std::size_t>(chirp.start * kRate);
        double phase = 0.0;
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = timeOf(i - first);
            if (t >= chirp.length) {
                break;
            }
            phase += kTau * chirp.from * std::pow(2.0, t / chirp.length) / kRate;
            const double envelope = std::min(1.0, t / 0.003) * std::pow(1.0 - t / chirp.length, 1.5);
            out[i] += envelope * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
        }
    }
    finish(out);
    return out;
}

/// The tap that starts play: a soft, quick wooden knock, low then bright.
Samples tap() {
    Samples out = silence(0.09);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double frequency = 520.0 + 380.0 * std::exp(-t / 0.015);
        phase += kTau * frequency / kRate;
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.02);
        out[i] = envelope * (std::sin(phase) + 0.35 * std::sin(3.0 * phase));
    }
    finish(out);
    return out;
}

/// The cat catches the mouse: a squeak that bends sharply down, wobbling as it falls.
Samples caught() {
    Samples out = silence(0.4);
    const double duration = timeOf(out.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double wobble = 1.0 + 0.04 * std::sin(kTau * 28.0 * t);
        const double frequency = (1500.0 * std::pow(260.0 / 1500.0, t / duration)) * wobble;
        phase += kTau * frequency / kRate;
        const double envelope = std::min(1.0, t / 0.004) * std::pow(1.0 - t / duration, 1.2);
        // A few odd harmonics make it a squeak rather than a whistle.
        out[i] = envelope * (std::sin(phase) + 0.3 * std::sin(3.0 * phase) + 0.12 * std::sin(5.0 * phase));
    }
    finish(out);
    return out;
}

/// The fail card: three soft notes falling, G4, E4 and C4, the last held and drooping a little.
Samples lose() {
    Samples out = silence(1.1);
    struct Note {
        double start;
        double frequency;
        double length;
    };
    for (const Note& note : {Note{0.0, 392.0, 0.22}, Note{0.24, 329.63, 0.22}, Note{0.48, 261.63, 0.6}}) {
        const auto first = static_cast<std::size_t>(note.start * kRate);
        double phase = 0.0;
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = timeOf(i - first);
            if (t >= note.length) {
                break;
            }
            const double droop = note.length > 0.5 ? 1.0 - 0.03 * t / note.length : 1.0;
            phase += kTau * note.frequency * droop / kRate;
            const double envelope = std::min(1.0, t / 0.02) * std::pow(1.0 - t / note.length, 0.8);
            out[i] += envelope * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
        }
    }
    finish(out);
    return out;
}

/// The win: bells rising through C major, C5 E5 G5 and C6, the last left to ring.
Samples win() {
    Samples out = silence(1.0);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int n = 0; n < 4; ++n) {
        addBell(out, 0.11 * n, notes[n], n == 3 ? 0.35 : 0.12, n == 3 ? 1.0 : 0.75);
    }
    finish(out);
    return out;
}

/// A prop toppling: a low thud as it lands, with a short rattle of its parts.
Samples topple() {
    Samples out = silence(0.45);
    Noise noise(0x70991Eu);
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double thud = std::sin(kTau * (70.0 + 50.0 * std::exp(-t / 0.03)) * t) * std::exp(-t / 0.09);
        // The rattle: noise through a one-pole low-pass, in a few quick knocks.
        low += 0.25 * (noise.next() - low);
        const double knocks = std::exp(-std::fmod(t, 0.07) / 0.012) * std::exp(-t / 0.15);
        out[i] = std::min(1.0, t / 0.002) * (thud + 0.8 * low * knocks);
    }
    finish(out);
    return out;
}

/// A table breaking: a sharp crack, the crash of its pieces and a thump under them.
Samples breaking() {
    Samples out = silence(0.7);
    Noise noise(0xB4EA4u);
    double previousIn = 0.0;
    double previousOut = 0.0;
    double band = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double white = noise.next();
        const double high = 0.8 * (previousOut + white - previousIn);
        previousIn = white;
        previousOut = high;
        // Rounded off at the top too: splinters, not a hiss at the edge of hearing.
        band += 0.45 * (high - band);
        const double crash = band * std::exp(-t / 0.18) * (0.6 + 0.4 * std::exp(-std::fmod(t, 0.09) / 0.02));
        const double thump = std::sin(kTau * (55.0 + 60.0 * std::exp(-t / 0.02)) * t) * std::exp(-t / 0.12);
        out[i] = std::min(1.0, t / 0.001) * (crash + 0.9 * thump);
    }
    finish(out);
    return out;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    struct Clip {
        const char* name;
        Samples samples;
    };
    for (const Clip& clip :
         {Clip{"bubble", bubble()}, Clip{"confetti", confetti()}, Clip{"coin", coin()},
          Clip{"spotted", spotted()}, Clip{"tap", tap()}, Clip{"caught", caught()}, Clip{"lose", lose()},
          Clip{"win", win()}, Clip{"topple", topple()}, Clip{"break", breaking()}}) {
        const std::filesystem::path file = folder / (std::string(clip.name) + ".wav");
        if (!writeWav(file, clip.samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", file.c_str(), static_cast<double>(clip.samples.size()) / kRate);
    }
    return 0;
}

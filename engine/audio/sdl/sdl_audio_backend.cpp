/*
 * Plays clips through an SDL output device. The game thread appends voices to a list, and SDL's
 * audio thread calls back for each buffer, mixes that list and drops the voices that have ended.
 * The list is the state both threads share, so code outside the callback locks the device to reach
 * it once the device is running. Opening also starts SDL's audio subsystem, and the destructor
 * undoes both.
 */
#include "engine/audio/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace scurry {

// Allocated on its own because SDL keeps its address as the callback's userdata; it must not move
// or be freed while the device is open.
struct SdlAudioBackend::Device {
    SDL_AudioDeviceID id = 0;
    int channels = 0;
    /// Touched by the audio thread; everyone else holds the device's lock.
    std::vector<Voice> voices;
};

namespace {

// About 21 ms at 48 kHz: short enough for effects, long enough not to starve on slow phones.
constexpr Uint16 kBufferFrames = 1024;

void SDLCALL mixCallback(void* userdata, Uint8* stream, int length) {
    auto& device = *static_cast<SdlAudioBackend::Device*>(userdata);
    // SDL hands over float buffers, suitably aligned, as the device was opened with AUDIO_F32SYS.
    float* samples = reinterpret_cast<float*>(stream);
    mixVoices(device.voices, std::span<float>(samples, static_cast<std::size_t>(length) / sizeof(float)),
              device.channels);
}

}  // namespace

std::unique_ptr<Audio> openAudioDevice(std::filesystem::path assetsRoot, Log& log) {
    std::string error;
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open(error);
    if (!backend) {
        log.info("audio: no sound device (" + (error.empty() ? std::string("no reason given") : error) +
                 "); the game plays silently");
    }
    return std::make_unique<Audio>(std::move(assetsRoot), std::move(backend));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    // Room for 64 voices up front, so that adding one rarely reallocates while the audio thread
    // waits for the lock.
    device->voices.reserve(64);
    SDL_AudioSpec wanted{};
    wanted.freq = kMixerRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &mixCallback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // SDL converts the rate and sample format for us; the channel count we follow ourselves.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    // A device with, say, 6 channels is closed and opened again with no changes allowed, so SDL
    // converts from our stereo itself.
    if (device->id != 0 && obtained.channels > 2) {
        SDL_CloseAudioDevice(device->id);
        device->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (device->id == 0) {
        // The message is read before the shutdown, which could replace it. The shutdown balances
        // the init above.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must be set before unpausing: SDL opens devices paused, and the callback reads the channel
    // count as soon as it runs.
    device->channels = obtained.channels;
    SDL_PauseAudioDevice(device->id, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first because it stops the callback; only after this body does device_ free
    // the voices the callback was using.
    SDL_CloseAudioDevice(device_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::play(const AudioClip& clip, float volume) {
    if (clip.frames() == 0) {
        return;
    }
    SDL_LockAudioDevice(device_->id);
    // The voice shares ownership of the samples, so the caller's clip may go away while it plays.
    device_->voices.push_back(Voice{clip.sharedSamples(), 0, volume});
    SDL_UnlockAudioDevice(device_->id);
}

int SdlAudioBackend::channels() const {
    return device_->channels;
}

std::string SdlAudioBackend::driver() const {
    // SDL returns null when no audio driver is running, and a std::string cannot be built from
    // null.
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlAudioBackend::activeVoices() const {
    SDL_LockAudioDevice(device_->id);
    const int count = static_cast<int>(device_->voices.size());
    SDL_UnlockAudioDevice(device_->id);
    return count;
}

}  // namespace scurry

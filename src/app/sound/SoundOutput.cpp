/*
 * Plays the cues and the music loop by mixing them sample by sample into a mono stream. Open makes
 * the sounds and starts the SDL device, whose thread then calls Mix through the callback. Play and
 * SetMusic change what Mix reads, so they hold the device lock while they do. Each voice points
 * into the stored cues, which stay unchanged once made.
 */
#include "app/sound/SoundOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/sound/Synth.h"

namespace {

void FillFromDevice(void* self, Uint8* stream, int bytes) {
    // SDL counts bytes and Mix counts samples: 4096 bytes are 1024 mono floats.
    static_cast<SoundOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

SoundOutput::SoundOutput() = default;

// Before the device's thread starts, or with no device at all: never while it mixes.
void SoundOutput::Make() {
    if (made_) return;
    made_ = true;
    music_ = Synth::MusicLoop();
    for (std::size_t i = 0; i < kSoundCueCount; ++i)
        cues_[i] = Synth::Make(static_cast<SoundCue>(i));
}

SoundOutput::~SoundOutput() {
    // Closing the device first ends the callbacks, which use this object's members.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundOutput::Open() {
    Make();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("SDL could not start its audio: ") + SDL_GetError();
    }
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = Synth::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = FillFromDevice;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the format, so SDL converts if the hardware differs and Mix
    // can rely on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) return std::string("no audio device: ") + SDL_GetError();
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void SoundOutput::Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SoundOutput::Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SoundOutput::Play(SoundCue cue) {
    Make();
    const std::vector<float>& samples = cues_[static_cast<std::size_t>(cue)];
    // Mix reads a sample before it checks for the end, so an empty sound must never get a voice.
    if (samples.empty()) return;
    Lock();
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return voice.samples == nullptr; });
    // With all eight voices busy the slots are taken over in turn: 0 first, then 1, and after 7
    // back to 0.
    if (free == voices_.end()) {
        free = voices_.begin() + static_cast<std::ptrdiff_t>(oldest_);
        oldest_ = (oldest_ + 1) % voices_.size();
    }
    *free = Voice{&samples, 0};
    Unlock();
}

void SoundOutput::SetMusic(bool on) {
    Lock();
    musicOn_ = on;
    Unlock();
}

void SoundOutput::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SoundOutput::Mix(float* out, int frames) {
    Make();
    constexpr float kMusicVolume = 0.5f;
    for (int i = 0; i < frames; ++i) {
        float sample = 0.0f;
        // With the music off its position stands still, so it resumes where it stopped.
        if (musicOn_ && !music_.empty()) {
            sample += music_[musicNext_] * kMusicVolume;
            musicNext_ = (musicNext_ + 1) % music_.size();
        }
        for (Voice& voice : voices_) {
            if (voice.samples == nullptr) continue;
            sample += (*voice.samples)[voice.next];
            if (++voice.next >= voice.samples->size()) voice = Voice{};
        }
        // Several voices can add up to more than full scale, so the sum is cut to the range of the
        // device.
        out[i] = std::clamp(sample, -1.0f, 1.0f);
    }
}

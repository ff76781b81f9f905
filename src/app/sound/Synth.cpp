/*
 * Builds the game's sounds as lists of mono float samples, with no sound files. Make layers pitch
 * glides and filtered noise for one cue, and MusicLoop lays out four bars of bass and broken
 * chords. Both add their notes into one buffer, where overlapping notes sum, and scale it to a
 * fixed peak at the end. The volumes inside one sound therefore count only relative to each other.
 */
#include "app/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kTau = 6.2831853f;

// Noise of its own, so the sounds do not depend on the game's random numbers.
class Noise {
  public:
    // The unsigned state wraps at 32 bits by design. Its upper 24 bits, divided by 2^23 and
    // lowered by 1, give a value from -1 up to just below 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    // A fixed start, and a new generator in each Make, give the same samples for a cue every time.
    std::uint32_t state_ = 22222u;
};

int Samples(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(Synth::kSampleRate));
}

float Seconds(int sample) {
    return static_cast<float>(sample) / static_cast<float>(Synth::kSampleRate);
}

// A tone whose pitch glides from `from` to `to` Hz, with a quick attack and a decay.
void AddGlide(std::vector<float>& out, float start, float length, float from, float to,
              float volume, bool square = false) {
    const int first = Samples(start);
    const int count = Samples(length);
    // The buffer only grows, so a short note added late does not cut off a longer one.
    if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0f);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // The phase counts cycles and is summed step by step, which keeps the wave unbroken while
        // the pitch moves. A glide from 180 to 50 Hz is at 115 Hz halfway.
        phase += (from + (to - from) * t) / static_cast<float>(Synth::kSampleRate);
        const float wave =
            square ? (std::sin(kTau * phase) > 0.0f ? 0.6f : -0.6f) : std::sin(kTau * phase);
        // The volume rises over the first 5 ms, since a sudden start would click. The squared fall
        // leaves a quarter of the volume halfway and reaches zero at the end.
        const float attack = std::min(1.0f, Seconds(i) / 0.005f);
        out[first + i] += wave * volume * attack * (1.0f - t) * (1.0f - t);
    }
}

// Noise through a one-pole low-pass: `smooth` near 1 gives a dull rumble, near 0 a hiss.
void AddNoise(std::vector<float>& out, float start, float length, float smooth, float volume,
              Noise& noise) {
    const int first = Samples(start);
    const int count = Samples(length);
    if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0f);
    float low = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // Each step keeps the share `smooth` of the old value: at 0.97 only 3% is new noise, so
        // fast changes are flattened.
        low = low * smooth + noise.Next() * (1.0f - smooth);
        const float attack = std::min(1.0f, Seconds(i) / 0.003f);
        out[first + i] += low * volume * attack * (1.0f - t) * (1.0f - t);
    }
}

// Scales up as well as down, so the loudest sample lands on `peak`. Silence returns early, as it
// would divide by zero.
void Normalize(std::vector<float>& out, float peak) {
    float highest = 0.0f;
    for (float sample : out)
        highest = std::max(highest, std::fabs(sample));
    if (highest <= 0.0f) return;
    for (float& sample : out)
        sample *= peak / highest;
}

}  // namespace

std::vector<float> Synth::Make(SoundCue cue) {
    std::vector<float> out;
    Noise noise;
    switch (cue) {
        case SoundCue::Knockdown:
            AddGlide(out, 0.0f, 0.3f, 180.0f, 50.0f, 1.0f);
            AddNoise(out, 0.0f, 0.12f, 0.8f, 0.6f, noise);
            break;
        case SoundCue::Explosion:
            AddNoise(out, 0.0f, 0.9f, 0.97f, 1.0f, noise);
            AddGlide(out, 0.0f, 0.5f, 90.0f, 30.0f, 0.5f);
            break;
        case SoundCue::Money:
            AddGlide(out, 0.0f, 0.08f, 988.0f, 988.0f, 0.5f, true);
            // Starts 0.01 s before the first note ends, so the two notes join without a gap.
            AddGlide(out, 0.07f, 0.2f, 1319.0f, 1319.0f, 0.5f, true);
            break;
        case SoundCue::Button:
            AddGlide(out, 0.0f, 0.05f, 880.0f, 660.0f, 0.8f);
            break;
        case SoundCue::Slide:
            AddGlide(out, 0.0f, 0.7f, 1100.0f, 300.0f, 0.7f);
            AddNoise(out, 0.0f, 0.7f, 0.5f, 0.15f, noise);
            break;
        case SoundCue::Splash:
            AddNoise(out, 0.0f, 0.7f, 0.6f, 1.0f, noise);
            AddNoise(out, 0.05f, 0.5f, 0.9f, 0.6f, noise);
            break;
        case SoundCue::Confetti:
            // Six pops of 0.06 s, one every 0.07 s, leave a short silence between them; the last
            // ends at 0.41 s.
            for (int pop = 0; pop < 6; ++pop)
                AddNoise(out, 0.07f * static_cast<float>(pop), 0.06f, 0.2f, 0.7f, noise);
            break;
        case SoundCue::Win: {
            // Semitones above the first note: a major chord closed by its octave. Twelve semitones
            // double the pitch, so the last note is 523.25 * 2 = 1046.5 Hz.
            constexpr float kSteps[] = {0.0f, 4.0f, 7.0f, 12.0f};
            for (int note = 0; note < 4; ++note) {
                const float pitch = 523.25f * std::pow(2.0f, kSteps[note] / 12.0f);
                AddGlide(out, 0.12f * static_cast<float>(note), note < 3 ? 0.2f : 0.6f, pitch,
                         pitch, 0.6f, true);
            }
            break;
        }
        case SoundCue::Loss:
            for (int note = 0; note < 4; ++note) {
                // Each note is a semitone below the one before: about 392, 370, 349 and 330 Hz.
                // The last is longer and sags by 6% to about 310 Hz.
                const float pitch = 392.0f * std::pow(2.0f, -static_cast<float>(note) / 12.0f);
                AddGlide(out, 0.3f * static_cast<float>(note), note < 3 ? 0.3f : 0.8f, pitch,
                         note < 3 ? pitch : pitch * 0.94f, 0.6f);
            }
            break;
        case SoundCue::Finish:
            AddGlide(out, 0.0f, 0.25f, 1568.0f, 2093.0f, 0.7f);
            AddGlide(out, 0.22f, 0.45f, 2093.0f, 2093.0f, 0.5f);
            AddNoise(out, 0.0f, 0.4f, 0.3f, 0.25f, noise);
            break;
        case SoundCue::Results:
            AddNoise(out, 0.0f, 0.35f, 0.85f, 0.5f, noise);
            AddGlide(out, 0.05f, 0.3f, 392.0f, 784.0f, 0.6f);
            break;
        case SoundCue::Fill:
            for (int tick = 0; tick < 8; ++tick) {
                // The ticks climb in eighths of an octave, from 440 Hz to about 807 Hz at the
                // eighth, just short of the octave.
                const float pitch = 440.0f * std::pow(2.0f, static_cast<float>(tick) / 8.0f);
                AddGlide(out, 0.06f * static_cast<float>(tick), 0.08f, pitch, pitch, 0.5f, true);
            }
            break;
        case SoundCue::Unlock: {
            constexpr float kSteps[] = {0.0f, 7.0f, 12.0f, 16.0f, 19.0f};
            for (int note = 0; note < 5; ++note) {
                const float pitch = 659.25f * std::pow(2.0f, kSteps[note] / 12.0f);
                // The notes last five times the step between them, so they pile up into a chord:
                // from 0.28 to 0.35 s all five sound.
                AddGlide(out, 0.07f * static_cast<float>(note), 0.35f, pitch, pitch, 0.5f);
            }
            break;
        }
        case SoundCue::Claim:
            AddGlide(out, 0.0f, 0.12f, 784.0f, 1568.0f, 0.7f, true);
            AddGlide(out, 0.1f, 0.5f, 1568.0f, 1568.0f, 0.5f);
            AddNoise(out, 0.1f, 0.5f, 0.1f, 0.2f, noise);
            break;
    }
    // The common peak keeps the cues level with each other. With the music at 0.35 and halved in
    // the mixer, one cue over it reaches at most 0.975, so it is not clipped.
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> Synth::MusicLoop() {
    // C, A minor, F, G: a bass note on every beat and the chord broken into eighths above it.
    constexpr float kRoots[] = {130.81f, 110.0f, 87.31f, 98.0f};
    // Semitones above the root of each bar; the 3 in the second row makes that chord minor.
    constexpr float kChords[][3] = {
        {0.0f, 4.0f, 7.0f}, {0.0f, 3.0f, 7.0f}, {0.0f, 4.0f, 7.0f}, {0.0f, 4.0f, 7.0f}};
    // Two seconds a bar make a beat 0.5 s, 120 a minute, and the whole loop 8 s.
    constexpr float kBar = 2.0f;
    constexpr float kBeat = kBar / 4.0f;
    std::vector<float> out(static_cast<std::size_t>(Samples(kBar * 4.0f)), 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = kBar * static_cast<float>(bar);
        for (int beat = 0; beat < 4; ++beat) {
            // The bass note fills 0.45 s of its 0.5 s beat, so it is over before the next one
            // starts.
            AddGlide(out, start + kBeat * static_cast<float>(beat), kBeat * 0.9f, kRoots[bar],
                     kRoots[bar], 0.8f);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Runs up the chord and back, 0, 1, 2, 1, twice in a bar.
            const int step = eighth % 4 == 3 ? 1 : eighth % 4;
            // Four times the root is two octaves up, clear of the bass: in the second bar 110 Hz
            // becomes 440 Hz, and its third about 523 Hz.
            const float pitch = kRoots[bar] * 4.0f * std::pow(2.0f, kChords[bar][step] / 12.0f);
            AddGlide(out, start + kBeat * 0.5f * static_cast<float>(eighth), kBeat * 0.45f, pitch,
                     pitch, 0.35f, true);
        }
    }
    // Every note has died away inside its own slot, so the loop ends in silence as it began.
    out.resize(static_cast<std::size_t>(Samples(kBar * 4.0f)));
    // A lower peak than the cues get, so that they stand out over the music.
    Normalize(out, 0.35f);
    return out;
}

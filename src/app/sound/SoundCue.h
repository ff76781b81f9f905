#pragma once

#include <cstddef>

// The short sounds of the game, each made once at start-up.
enum class SoundCue {
    Knockdown,
    Explosion,
    Money,
    Button,
    Slide,
    Splash,
    Confetti,
    Win,
    Loss,
};

inline constexpr std::size_t kSoundCueCount = static_cast<std::size_t>(SoundCue::Loss) + 1;

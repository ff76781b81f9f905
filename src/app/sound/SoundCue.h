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
    // The pose flow's couple crossing the finish line.
    Finish,
    // The results panel coming up, the unlock bar filling, the claim button showing and pressed.
    Results,
    Fill,
    Unlock,
    Claim,
};

inline constexpr std::size_t kSoundCueCount = static_cast<std::size_t>(SoundCue::Claim) + 1;

#pragma once

#include <vector>

#include "platform/view/CharacterLook.h"

// The choices one kind of character draws its look from. A choice repeated in a list is simply
// drawn more often.
struct CharacterPalette {
    std::vector<Color> skinTones;
    std::vector<Color> hairColors;
    std::vector<HairStyle> hairStyles;
    std::vector<Color> topColors;
    std::vector<Color> bottomColors;
    std::vector<HatStyle> hats;
    std::vector<Color> accessoryColors;
    int glassesPercent = 0;
    int bagPercent = 0;

    // Shared by every kind of character.
    static const std::vector<Color>& SkinTones();
    static const std::vector<Color>& HairColors();
};

/*
 * Keeps the skin and hair colours that the female and male palettes both copy into their own
 * lists.
 */
#include "platform/view/CharacterPalette.h"

const std::vector<Color>& CharacterPalette::SkinTones() {
    // Built on the first call, so a palette in another file finds it ready whatever the order of
    // static initialisation.
    static const std::vector<Color> tones{{0.98f, 0.85f, 0.74f}, {0.94f, 0.76f, 0.62f},
                                          {0.82f, 0.62f, 0.47f}, {0.63f, 0.44f, 0.31f},
                                          {0.45f, 0.30f, 0.21f}, {0.30f, 0.20f, 0.14f}};
    return tones;
}

const std::vector<Color>& CharacterPalette::HairColors() {
    static const std::vector<Color> colors{{0.10f, 0.08f, 0.07f}, {0.33f, 0.21f, 0.12f},
                                           {0.58f, 0.40f, 0.22f}, {0.90f, 0.78f, 0.45f},
                                           {0.70f, 0.28f, 0.12f}, {0.75f, 0.75f, 0.75f}};
    return colors;
}

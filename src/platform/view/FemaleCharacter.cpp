/*
 * Supplies the female figure's choices to the shared CharacterFigure code and registers the type
 * with its walking speed.
 */
#include "platform/view/FemaleCharacter.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const CharacterPalette& FemalePalette() {
    // Values fill CharacterPalette's fields by position, so a field added or moved there must be
    // matched here; the closing 25 and 50 are the glasses and bag percentages.
    static const CharacterPalette palette{
        CharacterPalette::SkinTones(),
        CharacterPalette::HairColors(),
        {HairStyle::Long, HairStyle::Long, HairStyle::Bun, HairStyle::Short},
        {{0.93f, 0.33f, 0.45f},
         {0.98f, 0.80f, 0.25f},
         {0.55f, 0.35f, 0.75f},
         {0.30f, 0.70f, 0.65f},
         {0.97f, 0.97f, 0.95f},
         {0.20f, 0.45f, 0.85f}},
        {{0.15f, 0.20f, 0.40f},
         {0.85f, 0.85f, 0.80f},
         {0.12f, 0.12f, 0.12f},
         {0.75f, 0.40f, 0.55f},
         {0.45f, 0.55f, 0.35f}},
        {HatStyle::None, HatStyle::None, HatStyle::None, HatStyle::Beanie, HatStyle::Cap},
        {{0.80f, 0.20f, 0.25f}, {0.95f, 0.90f, 0.75f}, {0.40f, 0.25f, 0.15f}},
        25,
        50,
    };
    return palette;
}

const bool registeredFemaleCharacter =
    RegisterComponent<FemaleCharacter>("FemaleCharacter", [](auto& type) {
        // The field lives in the base, so its type is named rather than deduced.
        type.template Optional<float>("walkSpeed", &FemaleCharacter::walkSpeed).Positive();
    });

}  // namespace

// The base keeps a reference, not a copy, so the palette has to be the static one that outlives
// every figure.
FemaleCharacter::FemaleCharacter() : CharacterFigure(FemalePalette()) {}

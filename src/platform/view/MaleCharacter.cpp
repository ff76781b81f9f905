/*
 * Supplies the male figure's choices to the shared CharacterFigure code and registers the type
 * with its walking speed.
 */
#include "platform/view/MaleCharacter.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const CharacterPalette& MalePalette() {
    // Filled by field position, like the struct's declaration. Weights come from repetition: Short
    // takes three of the five hair entries, and two of the five hat entries are None.
    static const CharacterPalette palette{
        CharacterPalette::SkinTones(),
        CharacterPalette::HairColors(),
        {HairStyle::Short, HairStyle::Short, HairStyle::Short, HairStyle::Bald, HairStyle::Long},
        {{0.20f, 0.45f, 0.85f},
         {0.85f, 0.25f, 0.20f},
         {0.30f, 0.60f, 0.30f},
         {0.95f, 0.95f, 0.95f},
         {0.25f, 0.25f, 0.28f},
         {0.95f, 0.60f, 0.20f}},
        {{0.15f, 0.20f, 0.40f},
         {0.55f, 0.45f, 0.30f},
         {0.12f, 0.12f, 0.12f},
         {0.35f, 0.35f, 0.38f}},
        {HatStyle::None, HatStyle::None, HatStyle::Cap, HatStyle::Cap, HatStyle::TopHat},
        {{0.15f, 0.15f, 0.15f}, {0.55f, 0.35f, 0.20f}, {0.20f, 0.30f, 0.55f}},
        30,
        30,
    };
    return palette;
}

// The constant exists for the side effect of its initialisation, which registers the type while
// the program's statics are set up.
const bool registeredMaleCharacter =
    RegisterComponent<MaleCharacter>("MaleCharacter", [](auto& type) {
        // The field lives in the base, so its type is named rather than deduced.
        type.template Optional<float>("walkSpeed", &MaleCharacter::walkSpeed).Positive();
    });

}  // namespace

MaleCharacter::MaleCharacter() : CharacterFigure(MalePalette()) {}

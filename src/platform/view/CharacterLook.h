#pragma once

#include "platform/view/Color.h"

enum class HairStyle { Short, Long, Bun, Bald };
enum class HatStyle { None, Cap, Beanie, TopHat };

// How one background character looks: colours and a few shape choices, all a renderer can show
// with primitives.
struct CharacterLook {
    Color skinTone;
    Color hairColor;
    HairStyle hairStyle = HairStyle::Short;
    Color topColor;
    Color bottomColor;
    HatStyle hat = HatStyle::None;
    bool glasses = false;
    bool bag = false;
    // Hat and bag.
    Color accessoryColor;

    bool operator==(const CharacterLook& other) const = default;
};

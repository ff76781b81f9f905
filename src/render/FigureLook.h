#pragma once

#include "platform/view/CharacterLook.h"
#include "platform/view/Color.h"

class CharacterFigure;
class GameObject;
class MeshRenderer;

// The colours and shapes a drawn character wears. A crowd figure (FemaleCharacter,
// MaleCharacter on the object or above it) wears its own look. Any other character is dressed
// from its body's MeshRenderer colour (the top) and from its names: "esposa", "novia", "mujer",
// "chica" in the object's or a parent's name make a woman, as does riding on someone's back;
// "rubia", "pelonegro" or "pelirroja" pick the hair colour.
struct FigureLook {
    Color skin;
    Color hair;
    Color top;
    Color bottom;
    Color shoes;
    Color accessory;
    HairStyle hairStyle = HairStyle::Short;
    HatStyle hat = HatStyle::None;
    bool glasses = false;
    bool bag = false;
    bool female = false;

    bool operator==(const FigureLook& other) const = default;

    static FigureLook Of(const GameObject& object, const MeshRenderer& body, bool carried);
    // What a crowd figure wears.
    static FigureLook Worn(const CharacterFigure& crowd);
};

// What the names of a character and of everything above it say of its look: they are settled
// once it is in the scene, so the renderer reads them once.
struct FigureNames {
    enum class Hair { Default, Blonde, Black, Red };

    bool man = false;
    bool woman = false;
    Hair hair = Hair::Default;

    static FigureNames Of(const GameObject& object);
    // A character's look from its names read before: the same as FigureLook::Of without a crowd
    // figure above it.
    FigureLook Dress(const MeshRenderer& body, bool carried) const;
};

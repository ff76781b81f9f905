#pragma once

#include "platform/view/CharacterLook.h"
#include "platform/view/Color.h"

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

    static FigureLook Of(const GameObject& object, const MeshRenderer& body, bool carried);
};

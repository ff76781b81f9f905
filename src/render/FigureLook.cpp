/*
 * Settles what a character wears by one of two routes. The nearest CharacterFigure, on the object
 * or above it, wins and its look is copied over. Failing that, the lower-cased names up the parent
 * chain are searched for telling words, and what they say is combined with the body's colour and
 * whether she is carried. The names can be read once and dressed again when either of those
 * changes.
 */
#include "render/FigureLook.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/view/CharacterFigure.h"
#include "platform/view/FemaleCharacter.h"
#include "platform/view/MeshRenderer.h"
#include "render/NameWords.h"

namespace {

const Color kSkin(0.98f, 0.78f, 0.64f);
const Color kBlonde(0.98f, 0.80f, 0.32f);
const Color kBlack(0.09f, 0.07f, 0.07f);
const Color kRed(0.82f, 0.30f, 0.10f);
const Color kBrownHer(0.45f, 0.24f, 0.11f);
const Color kBrownHim(0.24f, 0.15f, 0.09f);
const Color kDenim(0.20f, 0.30f, 0.56f);
const Color kCharcoal(0.22f, 0.22f, 0.27f);
const Color kDarkShoes(0.16f, 0.15f, 0.19f);
const Color kRedShoes(0.86f, 0.18f, 0.30f);

// The names of the object and of everything above it, so a pose object under "EsposaRubia"
// reads as the blonde partner.
std::string Names(const GameObject& object) {
    std::string names;
    // The slash keeps neighbouring names apart, so no word is read across the join of two.
    for (const GameObject* at = &object; at != nullptr; at = at->parent())
        names += LowerCase(at->name) + "/";
    return names;
}

const CharacterFigure* FigureAbove(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (const auto* figure = at->GetComponent<CharacterFigure>()) return figure;
    }
    return nullptr;
}

bool Bluish(const Color& c) {
    return c.b > c.r + 0.15f && c.b > c.g;
}

}  // namespace

FigureLook FigureLook::Of(const GameObject& object, const MeshRenderer& body, bool carried) {
    if (const CharacterFigure* figure = FigureAbove(object)) return Worn(*figure);
    return FigureNames::Of(object).Dress(body, carried);
}

FigureLook FigureLook::Worn(const CharacterFigure& figure) {
    const CharacterLook& look = figure.look;
    FigureLook out;
    out.female = dynamic_cast<const FemaleCharacter*>(&figure) != nullptr;
    out.skin = look.skinTone;
    out.hair = look.hairColor;
    out.hairStyle = look.hairStyle;
    out.top = look.topColor;
    out.bottom = look.bottomColor;
    out.hat = look.hat;
    out.glasses = look.glasses;
    out.bag = look.bag;
    out.accessory = look.accessoryColor;
    // Reads `female` and `accessory`, so both must be set before it.
    out.shoes = out.female ? out.accessory : kDarkShoes;
    return out;
}

FigureNames FigureNames::Of(const GameObject& object) {
    const std::string names = Names(object);
    FigureNames read;
    read.man = HasAnyWord(names, {"esposo", "novio", "hombre", "chico", "varon"});
    read.woman = HasAnyWord(
        names, {"esposa", "novia", "mujer", "chica", "female", "woman", "girl", "partner"});
    // The first match wins: names holding both "rubi" and "negro" give blonde, whichever object
    // each stands on.
    if (HasAnyWord(names, {"rubi", "blond"})) {
        read.hair = Hair::Blonde;
    } else if (HasAnyWord(names, {"pelonegro", "negro", "black"})) {
        read.hair = Hair::Black;
    } else if (HasAnyWord(names, {"pelirroj", "redhead"})) {
        read.hair = Hair::Red;
    }
    return read;
}

FigureLook FigureNames::Dress(const MeshRenderer& body, bool carried) const {
    FigureLook look;
    // `man` outranks the other two signs: carried with `man` set stays male, carried with no
    // telling name is female.
    look.female = !man && (carried || woman);
    look.skin = kSkin;
    // Alpha is forced to 1, so a see-through body still gives an opaque top.
    look.top = Color(glm::vec4(glm::vec3(body.color), 1.0f));
    look.bottom = Bluish(look.top) ? kCharcoal : kDenim;
    look.shoes = look.female ? kRedShoes : kDarkShoes;
    look.accessory = look.shoes;
    look.hairStyle = look.female ? HairStyle::Long : HairStyle::Short;
    switch (hair) {
        case Hair::Blonde:
            look.hair = kBlonde;
            break;
        case Hair::Black:
            look.hair = kBlack;
            break;
        case Hair::Red:
            look.hair = kRed;
            break;
        case Hair::Default:
            look.hair = look.female ? kBrownHer : kBrownHim;
            break;
    }
    return look;
}

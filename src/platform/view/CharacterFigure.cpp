/*
 * Dresses a figure in colours and shapes from its palette and walks it forward. Prepare finds the
 * part renderers and resets the look to a plain one, and Randomize draws a new look over it. Both
 * change only the stored look; FinalizeLook copies it to the renderers, so it has to run after
 * them for the change to show. Movement is separate: Update does nothing until StartWalking has
 * been called.
 */
#include "platform/view/CharacterFigure.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "platform/view/Animator.h"

namespace {

// Prepare stores the renderers in this order, and FinalizeLook asks for them by index, so the
// names and the part constants have to stay in step.
constexpr std::array<const char*, 7> kPartNames{"Head", "Hair",    "Top", "Bottom",
                                                "Hat",  "Glasses", "Bag"};

// Searches depth first, going through a child's whole subtree before its next sibling. A child
// with the right name but no renderer does not end the search, which goes on below it. Null means
// the figure lacks that part.
MeshRenderer* FindPart(const GameObject& object, const std::string& name) {
    for (const GameObject* child : object.children()) {
        if (child->name == name) {
            if (auto* renderer = child->GetComponent<MeshRenderer>()) return renderer;
        }
        if (MeshRenderer* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

template <typename T>
void Draw(const std::vector<T>& options, T& out) {
    // An empty list keeps the value already in `out`. The index relies on Range leaving out its
    // upper bound: three options give 0 to 2.
    if (!options.empty()) out = options[Random::Range(0, static_cast<int>(options.size()))];
}

bool Chance(int percent) {
    // Draws from 0 to 99, so 0 percent never passes and 100 always does.
    return Random::Range(0, 100) < percent;
}

MeshShape HairShape(HairStyle style) {
    switch (style) {
        case HairStyle::Long:
            return MeshShape::Capsule;
        case HairStyle::Bun:
            return MeshShape::Cylinder;
        default:
            return MeshShape::Sphere;
    }
}

MeshShape HatShape(HatStyle hat) {
    switch (hat) {
        case HatStyle::Cap:
            return MeshShape::Box;
        case HatStyle::TopHat:
            return MeshShape::Cylinder;
        default:
            return MeshShape::Sphere;
    }
}

}  // namespace

void CharacterFigure::Prepare() {
    for (int i = 0; i < kPartCount; ++i)
        parts_[i] = FindPart(gameObject(), kPartNames[i]);
    // The first entry of each list makes the plain look. Hat, glasses and bag are not taken from
    // the palette, so they keep the defaults of CharacterLook, as does a field whose list is
    // empty.
    CharacterLook plain;
    const auto first = [](const auto& options, auto& out) {
        if (!options.empty()) out = options.front();
    };
    first(palette_.skinTones, plain.skinTone);
    first(palette_.hairColors, plain.hairColor);
    first(palette_.hairStyles, plain.hairStyle);
    first(palette_.topColors, plain.topColor);
    first(palette_.bottomColors, plain.bottomColor);
    first(palette_.accessoryColors, plain.accessoryColor);
    look = plain;
}

void CharacterFigure::Randomize() {
    // The draws share one random sequence, so reordering them changes which figure a given
    // sequence produces.
    Draw(palette_.skinTones, look.skinTone);
    Draw(palette_.hairColors, look.hairColor);
    Draw(palette_.hairStyles, look.hairStyle);
    Draw(palette_.topColors, look.topColor);
    Draw(palette_.bottomColors, look.bottomColor);
    Draw(palette_.hats, look.hat);
    look.glasses = Chance(palette_.glassesPercent);
    look.bag = Chance(palette_.bagPercent);
    Draw(palette_.accessoryColors, look.accessoryColor);
}

void CharacterFigure::StartWalking(const std::string& animationName) {
    // A figure without an Animator still walks, only without the animation flag.
    if (auto* animator = gameObject().GetComponentInChildren<Animator>()) {
        animator->SetBool(animationName, true);
    }
    walking_ = true;
}

void CharacterFigure::FinalizeLook() {
    if (MeshRenderer* head = part(kHead)) head->color = look.skinTone;
    if (MeshRenderer* hair = part(kHair)) {
        hair->color = look.hairColor;
        hair->shape = HairShape(look.hairStyle);
        // Set either way, so a figure dressed again after being bald gets its hair back. Bald
        // falls to the default sphere in HairShape, which stays hidden.
        hair->SetEnabled(look.hairStyle != HairStyle::Bald);
    }
    if (MeshRenderer* top = part(kTop)) top->color = look.topColor;
    if (MeshRenderer* bottom = part(kBottom)) bottom->color = look.bottomColor;
    if (MeshRenderer* hat = part(kHat)) {
        hat->color = look.accessoryColor;
        hat->shape = HatShape(look.hat);
        hat->SetEnabled(look.hat != HatStyle::None);
    }
    // Glasses are only switched on or off; their colour stays the renderer's own.
    if (MeshRenderer* glasses = part(kGlasses)) glasses->SetEnabled(look.glasses);
    if (MeshRenderer* bag = part(kBag)) {
        bag->color = look.accessoryColor;
        bag->SetEnabled(look.bag);
    }
}

void CharacterFigure::Update() {
    if (!walking_) return;
    Transform& own = transform();
    // Scaling by the frame time makes the speed one per second: at 1.5, a frame of 0.02 s moves
    // the figure 0.03 along its own forward direction.
    own.SetPosition(own.position() + own.forward() * (walkSpeed * Time::deltaTime));
}

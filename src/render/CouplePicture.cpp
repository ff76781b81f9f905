#include "render/CouplePicture.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/view/Animator.h"
#include "platform/view/MeshRenderer.h"
#include "render/FigureBuilder.h"
#include "render/FigureMotions.h"
#include "render/SceneIndex.h"

namespace {

// Where the partner's hips sit for each way of carrying her, from the runner's feet (he faces -Z):
// where the pose flow's couple seats her models, so the card shows what the race will.
constexpr glm::vec3 kSeats[] = {{0.0f, 1.25f, 0.3f}, {0.0f, 1.75f, 0.05f}, {0.0f, 1.55f, 0.0f}};
// A little under the couple's middle, so that they stand clear of the card's label.
constexpr glm::vec3 kLookAt{0.0f, 1.2f, 0.0f};
constexpr float kFieldOfView = 30.0f;
// Far enough for the tallest way of carrying (on the shoulders) to fit the card's height.
constexpr float kDistance = 6.2f;
// Seen from the front and a little from her side, swinging slowly either way: across the
// shoulders she lies along the runner's shoulders, which a view from the side would hide.
constexpr float kHeading = 35.0f;
constexpr float kSwing = 20.0f;

}  // namespace

void CouplePicture::Collect(const std::vector<GameObject*>& drawn, const SceneIndex& index,
                            double time, std::uint64_t drawnVersion) {
    cards_.clear();
    if (drawnVersion == 0 || drawnVersion != listedVersion_) {
        holders_.clear();
        for (const GameObject* element : drawn) {
            const SceneIndex::Entry& entry = index.Of(*element);
            if (entry.shapes.size() >= 2 && entry.image != nullptr && entry.rect != nullptr &&
                entry.names)
                holders_.push_back(element);
        }
        listedVersion_ = drawnVersion;
    }
    for (const GameObject* element : holders_) {
        const SceneIndex::Entry& entry = index.Of(*element);
        const Image* image = entry.image;
        const RectTransform* rect = entry.rect;
        if (!image->enabled() || image->sprite != kSprite) continue;
        std::vector<const MeshRenderer*> bodies;
        for (const SceneIndex::Shape& shape : entry.shapes) {
            const MeshRenderer* body = shape.renderer;
            if (body->enabled() && body->shape == MeshShape::Capsule) bodies.push_back(body);
        }
        if (bodies.size() < 2) continue;
        const Animator* animator = entry.animator;
        const int style = animator != nullptr ? animator->GetInteger("carga") : 0;
        const glm::vec3 seat = kSeats[style == 1 || style == 2 ? style : 0];

        Card card;
        card.rect = rect->ScreenRect();
        const glm::vec2 size = card.rect.size();
        if (size.x < 1.0f || size.y < 1.0f) continue;
        const float heading =
            glm::radians(kHeading + kSwing * static_cast<float>(std::sin(0.6 * time)));
        card.eye = kLookAt + kDistance * glm::vec3(std::sin(heading), 0.12f, -std::cos(heading));
        card.viewProj = glm::perspective(glm::radians(kFieldOfView), size.x / size.y, 0.1f, 50.0f) *
                        glm::lookAt(card.eye, kLookAt, glm::vec3(0.0f, 1.0f, 0.0f));

        const glm::mat4 runner(1.0f);
        FigureBuilder::Build(runner, bodies[0]->size, FigureAnchor::Feet,
                             FigureMotions::Pose({Motion::Run}, time),
                             entry.names->Dress(*bodies[0], false), 0.0f, card.shapes);
        glm::vec3 riderSize = bodies[1]->size;
        riderSize.y /= FigureBuilder::kSeatedShare;
        FigureBuilder::Build(glm::translate(runner, seat), riderSize, FigureAnchor::Hips,
                             FigureMotions::Pose({Motion::Carried, style}, time),
                             entry.names->Dress(*bodies[1], true), seat.y, card.shapes);
        cards_.push_back(std::move(card));
    }
}

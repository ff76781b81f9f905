#include "platform/physics/ContactRules.h"

#include <algorithm>

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsProxies.h"

bool SameFamily(const BodyProxy& a, const BodyProxy& b) {
    for (const BodyProxy* x = &a; x != nullptr; x = x->outer) {
        for (const BodyProxy* y = &b; y != nullptr; y = y->outer) {
            if (x == y) return true;
            if (std::find(x->joined.begin(), x->joined.end(), y) != x->joined.end()) return true;
        }
    }
    return false;
}

namespace {

bool HearsLayer(const ColliderProxy& listener, int layer) {
    if (layer < 0 || layer >= LayerMatrix::kLayers) return true;
    return ((listener.heardLayers >> layer) & 1u) != 0;
}

}  // namespace

bool Heard(const ColliderProxy& a, const ColliderProxy& b) {
    return HearsLayer(a, b.layer) || HearsLayer(b, a.layer);
}

ContactKind Classify(const ColliderProxy& a, const ColliderProxy& b, const LayerMatrix& layers) {
    // Cheapest tests first: the broadphase asks this for every overlap of moving bounds.
    ContactKind kind = ContactKind::None;
    if (a.trigger || b.trigger) {
        if (a.body != nullptr || b.body != nullptr) kind = ContactKind::Trigger;
    } else if (a.bodyDynamic || b.bodyDynamic) {
        kind = ContactKind::Collision;
    }
    if (kind == ContactKind::None || !layers.Collide(a.layer, b.layer)) return ContactKind::None;
    if (a.body != nullptr && b.body != nullptr && SameFamily(*a.body, *b.body)) {
        return ContactKind::None;
    }
    return kind;
}

/*
 * Holds spawned copies in spawn order, so trimming to the limit takes them from the front.
 */
#include "platform/scene/LiveCopies.h"

#include <algorithm>

#include "platform/scene/SceneServices.h"

void LiveCopies::Add(GameObject* copy, int limit) {
    // Freed copies go first: they must not count against the limit, and the loop below uses
    // front() as a live object.
    DropFreed();
    if (copy != nullptr) copies_.emplace_back(copy);
    while (static_cast<int>(copies_.size()) > limit) {
        GameObject* oldest = copies_.front().get();
        oldest->engine().Destroy(oldest);
        copies_.pop_front();
    }
}

int LiveCopies::Count() const {
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(),
                                          [](const Ref<GameObject>& c) { return bool(c); }));
}

void LiveCopies::DropFreed() {
    std::erase_if(copies_, [](const Ref<GameObject>& c) { return !c; });
}

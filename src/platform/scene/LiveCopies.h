#pragma once

#include <deque>

#include "platform/scene/GameObject.h"

// The copies something has spawned into the scene, kept to a limit: one more than the limit
// destroys the oldest still there. Copies that something else removed simply drop out, so with
// working clean-up the limit is never reached.
class LiveCopies {
  public:
    void Add(GameObject* copy, int limit);

    // Copies not yet freed.
    int Count() const;

  private:
    void DropFreed();

    std::deque<Ref<GameObject>> copies_;
};

#pragma once

// The level's tracks and the followers on them, advanced in step 5 of a frame.
class TrackSystem {
public:
    void AdvanceFollowers();
    void Clear();
};

#pragma once

// The UI's buttons: a release over the button that was pressed fires its wired call, in step 4
// after Update.
class CanvasSystem {
public:
    void UpdateButtons();
    void Clear();
};

#pragma once

#include <cstdlib>
#include <string>

#include "app/window/GlWindow.h"

// One hidden 540x960 window of SDL's offscreen driver with a GL ES 3 context, shared by the
// tests of this program, so no display is needed.
class OffscreenGl {
  public:
    static constexpr int kWidth = GlWindow::kDefaultWidth;
    static constexpr int kHeight = GlWindow::kDefaultHeight;

    // Empty once the context is current; otherwise what SDL or the driver said.
    static const std::string& Open() {
        // Never closed: the GL driver's own teardown at exit leaves blocks behind that the leak
        // checker would blame on the tests.
        static GlWindow* window = new GlWindow;
        static const std::string error = [] {
            // Read when SDL's video starts, so before the window opens.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            return window->Open(kWidth, kHeight, true);
        }();
        return error;
    }
};

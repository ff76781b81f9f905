#pragma once

#include <iosfwd>

#include "app/headless/RunOptions.h"

class Engine;
class GlWindow;
class Renderer;

// `carrera` with a window: the game from the boot scene (or --level) in real time, drawn every
// frame, with the mouse, a finger or the space bar as the finger, and the M key or the speaker
// button of a start screen to mute it. With --screenshot it instead plays fixed 1/60 s frames
// offscreen up to --at and writes that frame as a PNG; with --screenshot-every, a picture every
// so many seconds of game time into a folder.
class WindowRunner {
  public:
    explicit WindowRunner(std::ostream& err) : err_(err) {}

    // The process exit code: 0; 2 when a scene, the input or the picture failed (with one
    // message); 1 when no window could be opened. SIGTERM and SIGINT end it between frames.
    int Run(const RunOptions& options);

  private:
    int Play(Engine& engine, GlWindow& window, Renderer& renderer);
    int Screenshot(Engine& engine, GlWindow& window, Renderer& renderer, const RunOptions& options);
    int Fail(const std::string& what, int code);
    int SceneFailed(const Engine& engine, const std::string& error);

    std::ostream& err_;
};

#pragma once

#include <string>

#include <SDL2/SDL_video.h>
#include <glm/vec2.hpp>

// The SDL window with its OpenGL ES 3.0 context. Offscreen, it is a hidden window of SDL's
// offscreen video driver, which must have been chosen before SDL started.
class GlWindow {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Starts SDL's video when needed. Empty on success; otherwise what failed, in SDL's words.
    std::string Open(int width, int height, bool offscreen);
    void Swap();

    // In pixels, for drawing.
    glm::ivec2 drawableSize() const;
    // In the units mouse and finger positions come in.
    glm::ivec2 windowSize() const;

  private:
    std::string TryOpen(int width, int height, bool offscreen, int samples);
    void Close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool started_ = false;
};

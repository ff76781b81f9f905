/*
 * Opens an SDL window and its GL context as a pair and tears both down together. Open starts SDL
 * once, checks which video driver it got, then calls TryOpen, which closes whatever was open
 * before building anew. Swap and the size getters hand window_ straight to SDL, so they need a
 * successful Open first.
 */
#include "app/window/GlWindow.h"

#include <SDL2/SDL.h>

GlWindow::~GlWindow() {
    Close();
    if (started_) SDL_Quit();
}

void GlWindow::Close() {
    // The context goes before the window it was made for; nulling both pointers makes a second
    // Close do nothing.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

std::string GlWindow::Open(int width, int height, bool offscreen) {
    if (!started_) {
        // The game handles SIGTERM and SIGINT itself, in every mode alike.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return std::string("SDL could not start its video: ") + SDL_GetError();
        }
        // Set only after success, so a later Open can try a failed start again and the destructor
        // quits only an SDL started here.
        started_ = true;
    }
    // With no way to reach the display SDL quietly falls back to drawing nowhere.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
        return "no usable display: SDL could only start its " + driver + " video driver";
    }
    // Smooth edges where the driver has them; a plain framebuffer otherwise.
    std::string error = TryOpen(width, height, offscreen, offscreen ? 0 : 4);
    // On screen the first try asks for 4 samples and the second for 0, whose error is the one
    // returned. Offscreen already began at 0, so a retry would change nothing.
    if (!error.empty() && !offscreen) error = TryOpen(width, height, offscreen, 0);
    return error;
}

std::string GlWindow::TryOpen(int width, int height, bool offscreen, int samples) {
    Close();
    // The attributes come before SDL_CreateWindow, which picks the window's pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Carrera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) return std::string("SDL could not open a window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        std::string error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        Close();
        return error;
    }
    if (!offscreen) SDL_GL_SetSwapInterval(1);
    return {};
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 GlWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

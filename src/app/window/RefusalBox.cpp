/*
 * Puts the refusal text in an SDL error box that has no parent window.
 */
#include "app/window/RefusalBox.h"

#include <SDL2/SDL.h>

void ShowRefusal(const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Carrera", message.c_str(), nullptr);
}

#pragma once

#include <string>

// The stored skin index (0, 1 or 2). A value the game never stores reads as skin 0; the store
// is left as it is.
int SkinActual(const std::string& clave);

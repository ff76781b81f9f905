#pragma once

#include <string>

// Adds a level's money to the stored total under `clave`. The total stops at the largest value
// it can hold: a sum that wrapped around would show a player near the top a debt instead.
void SumarAlDineroGuardado(const std::string& clave, int ganado);

/*
 * Reads the stored total, adds in a wider type and clamps before writing back.
 */
#include "core/DineroGuardado.h"

#include <limits>

#include "platform/store/Prefs.h"

void SumarAlDineroGuardado(const std::string& clave, int ganado) {
    // With 2147483647 stored and 5 earned, the sum is 2147483652 and 2147483647 is written.
    const long long suma = static_cast<long long>(Prefs::GetInt(clave, 0)) + ganado;
    const long long tope = std::numeric_limits<int>::max();
    const long long piso = std::numeric_limits<int>::min();
    Prefs::SetInt(clave, static_cast<int>(suma > tope ? tope : suma < piso ? piso : suma));
}

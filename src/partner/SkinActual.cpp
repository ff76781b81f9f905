/*
 * Falls back to 0 for a missing key or a value such as 3, so callers can index with the result.
 */
#include "partner/SkinActual.h"

#include "platform/store/Prefs.h"

int SkinActual(const std::string& clave) {
    const int skin = Prefs::GetInt(clave, 0);
    return skin >= 0 && skin <= 2 ? skin : 0;
}

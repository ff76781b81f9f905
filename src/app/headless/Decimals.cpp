/*
 * Formats in fixed notation, rounded: 2.346 with 2 decimals gives "2.35".
 */
#include "app/headless/Decimals.h"

#include <cstdio>

std::string Decimals(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

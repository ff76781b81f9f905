#pragma once

#include <string>

// A number written with a fixed count of decimals, as the program's tables and reports show it.
std::string Decimals(double value, int decimals);

#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"

// Numbers of a level file as the game holds them. A value that does not fit its type is refused:
// never wrapped round to another integer, never rounded to infinity. Each Read returns an error
// text (what is wrong, without the where) or empty.
class JsonNumber {
  public:
    static std::string ReadInt(const nlohmann::json& j, int& out) {
        if (!j.is_number_integer()) return "expected an integer, got " + JsonReader::Shown(j);
        // Above the signed range the parser keeps the value unsigned; read as signed it would
        // wrap round.
        constexpr long long kMin = std::numeric_limits<int>::min();
        constexpr long long kMax = std::numeric_limits<int>::max();
        const bool fits = j.is_number_unsigned()
                              ? j.get<unsigned long long>() <= static_cast<unsigned long long>(kMax)
                              : j.get<long long>() >= kMin && j.get<long long>() <= kMax;
        if (!fits) return "integer out of range: " + JsonReader::Shown(j);
        out = j.get<int>();
        return {};
    }

    template <typename V>
    static std::string ReadReal(const nlohmann::json& j, V& out) {
        static_assert(std::is_floating_point_v<V>);
        if (!j.is_number()) return "expected a number, got " + JsonReader::Shown(j);
        // The parser refuses what a double cannot hold, so only a narrower type needs the check.
        const double value = j.get<double>();
        if (std::abs(value) > std::numeric_limits<V>::max()) {
            return "number out of range: " + JsonReader::Shown(j);
        }
        out = static_cast<V>(value);
        return {};
    }
};

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/FieldCodec.h"

// Named values of one type, kept in the order they were first set (a character has a handful,
// so a short list beats a map and shows the renderer a stable order).
template <typename V>
class ParameterTable {
  public:
    using Entry = std::pair<std::string, V>;

    void Set(const std::string& name, V value) {
        for (Entry& entry : entries_) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        entries_.emplace_back(name, value);
    }
    // An unknown name reads as the type's zero (false, 0). Asked by a literal, the name is
    // compared as it stands, with no string made for it.
    V Get(std::string_view name) const {
        for (const Entry& entry : entries_) {
            if (entry.first == name) return entry.second;
        }
        return V{};
    }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// A level file presets parameters as an object of names: {"Correr": false, "Bailar": false}.
template <typename V>
struct FieldCodec<ParameterTable<V>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, ParameterTable<V>& out) {
        ParameterTable<V> table;
        std::string error = field_text::ReadMembers(
            j, "parameter names",
            [&](const std::string& name, const nlohmann::json& value) -> std::string {
                V read{};
                std::string error = FieldCodec<V>::Read(value, context, read);
                if (!error.empty()) return "parameter '" + name + "': " + error;
                table.Set(name, read);
                return {};
            });
        if (error.empty()) out = std::move(table);
        return error;
    }
};

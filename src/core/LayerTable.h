#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// A rule of the course written as rows: what an obstacle's contact layer (and, where the rule
// needs it, its tag) sends a runner to. A layer the rows do not list gives nothing.
template <typename V>
class LayerTable {
  public:
    struct Row {
        int layer;
        const char* tag;  // null: any tag
        V value;
    };

    constexpr explicit LayerTable(std::span<const Row> rows) : rows_(rows) {}

    // The first row of the layer whose tag matches.
    constexpr std::optional<V> Find(int layer, std::string_view tag = {}) const {
        for (const Row& row : rows_) {
            if (row.layer == layer && (row.tag == nullptr || tag == row.tag)) return row.value;
        }
        return std::nullopt;
    }

  private:
    std::span<const Row> rows_;
};

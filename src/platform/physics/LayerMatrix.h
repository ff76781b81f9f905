#pragma once

#include <array>
#include <cstdint>

// Which pairs of contact layers may touch. Every pair may, until a level says otherwise.
class LayerMatrix {
  public:
    static constexpr int kLayers = 32;

    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    // Layers outside 0..31 always touch: the loader refuses such layers on objects.
    bool Collide(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return true;
        return ((rows_[a] >> b) & 1u) != 0;
    }
    void Ignore(int a, int b, bool ignore = true);

    bool operator==(const LayerMatrix&) const = default;

  private:
    std::array<std::uint32_t, kLayers> rows_;
};

/*
 * Writes a layer pair into both rows, so Collide answers alike in either order; layers outside
 * 0..31 change nothing.
 */
#include "platform/physics/LayerMatrix.h"

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return;
    const std::uint32_t bitB = std::uint32_t{1} << b;
    const std::uint32_t bitA = std::uint32_t{1} << a;
    rows_[a] = ignore ? rows_[a] & ~bitB : rows_[a] | bitB;
    rows_[b] = ignore ? rows_[b] & ~bitA : rows_[b] | bitA;
}

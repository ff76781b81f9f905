/*
 * Replaces one figure's stretch of the per-shape part lists by cutting them back to where it
 * starts and appending there, so the figures after it have to be put again.
 */
#include "render/FigureDraw.h"

void FigureDraw::PutAgain(std::size_t figure,
                          const std::array<std::vector<FigureInstance>, kShapeCount>& parts,
                          std::uint64_t made) {
    Cut(figure);
    Ends& ends = put_.emplace_back().ends;
    put_.back().made = made;
    for (std::size_t shape = 0; shape < kShapeCount; ++shape) {
        std::vector<FigureInstance>& list = byShape[shape];
        list.insert(list.end(), parts[shape].begin(), parts[shape].end());
        ends[shape] = static_cast<std::uint32_t>(list.size());
    }
}

void FigureDraw::Cut(std::size_t figure) {
    // An unchanged figure count ends here, leaving the lists alone.
    if (figure >= put_.size()) return;
    for (std::size_t shape = 0; shape < kShapeCount; ++shape)
        byShape[shape].resize(figure == 0 ? 0 : put_[figure - 1].ends[shape]);
    put_.resize(figure);
}

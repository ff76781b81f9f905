#pragma once

#include <algorithm>

// A place on a track as the fraction of its length, 0..1. Level files must give it in range;
// code that writes one out of range gets the nearer end.
class TrackPercent {
  public:
    TrackPercent(double value = 0.0) : value_(std::clamp(value, 0.0, 1.0)) {}
    operator double() const { return value_; }

  private:
    double value_;
};

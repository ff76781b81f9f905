#pragma once

#include <algorithm>

// A share of a whole, 0..1, such as how much of an image is filled. It reads and writes as a
// float; a write outside the range is clamped, so a value that overshoots never overfills.
class Fraction {
  public:
    Fraction(float value = 0.0f) : value_(std::clamp(value, 0.0f, 1.0f)) {}
    operator float() const { return value_; }

  private:
    float value_;
};

#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/FieldCodec.h"

// A virtual camera's priority and when it was written. Equal priorities go to the camera written
// last, so every write (a level file's value at load, in file order, or a write at run time)
// takes the next number of one process-wide count. An unwritten priority counts as older than
// every write.
class CameraPriority {
  public:
    CameraPriority() = default;
    CameraPriority(const CameraPriority&) = default;
    CameraPriority& operator=(int value);
    // Assigning one priority to another is a write too.
    CameraPriority& operator=(const CameraPriority& other) { return *this = other.value_; }

    int value() const { return value_; }
    std::uint64_t writeOrder() const { return writeOrder_; }

  private:
    int value_ = 0;
    std::uint64_t writeOrder_ = 0;
};

template <>
struct FieldCodec<CameraPriority> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, CameraPriority& out);
};

/*
 * Stamps each priority write from a shared counter, and sends values read from JSON through the
 * same assignment.
 */
#include "platform/view/CameraPriority.h"

namespace {

std::uint64_t lastWrite = 0;

}  // namespace

CameraPriority& CameraPriority::operator=(int value) {
    value_ = value;
    // Incrementing first makes the earliest stamp 1, above the 0 of an unwritten priority.
    writeOrder_ = ++lastWrite;
    return *this;
}

std::string FieldCodec<CameraPriority>::Read(const nlohmann::json& j, LoadContext& context,
                                             CameraPriority& out) {
    int value = 0;
    std::string error = FieldCodec<int>::Read(j, context, value);
    // A failed read leaves `out` with its old value and stamp.
    if (error.empty()) out = value;
    return error;
}

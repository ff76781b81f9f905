#pragma once

#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/track/TrackDirection.h"
#include "platform/track/TrackPercent.h"

class Track;

// How level files write the track service's values.

// The id of a track of the scene's "tracks": "main".
template <>
struct FieldCodec<const Track*> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, const Track*& out);
};

// A number from 0 to 1.
template <>
struct FieldCodec<TrackPercent> {
    static std::string Read(const nlohmann::json& j, LoadContext&, TrackPercent& out);
};

// "towardOne" or "towardZero".
template <>
struct FieldCodec<TrackDirection> {
    static std::string Read(const nlohmann::json& j, LoadContext&, TrackDirection& out);
};

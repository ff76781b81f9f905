#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class TrackSystem;

// A scene file's "tracks": [{"id": "main", "points": [[x, y, z], ...], "width": 4}, ...], at
// least two points each, width optional and positive. Adds every track, or none and an error
// that names the track and what is wrong with it.
std::string ReadTrackSection(const nlohmann::json& section, TrackSystem& tracks);

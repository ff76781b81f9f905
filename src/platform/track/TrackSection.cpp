/*
 * Reads a scene's track list in two passes: every entry is first parsed and checked into a plain
 * description, and only when all have passed are the tracks added. An error text travels up
 * through the readers, each adding where it happened, and an empty string means success. The first
 * error ends the reading, with the track system still unchanged.
 */
#include "platform/track/TrackSection.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/JsonNumber.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneServices.h"
#include "platform/track/Track.h"
#include "platform/track/TrackSystem.h"

namespace {

// Units; the longest course is under two hundred.
constexpr double kMaxLength = 5000.0;

struct TrackDesc {
    std::string id;
    std::vector<glm::vec3> points;
    float width = Track::kDefaultWidth;
};

// Appends to `out` as it goes, so after an error it may hold some of the points, the last perhaps
// half filled; callers drop the description then.
std::string ReadPoints(const nlohmann::json& list, std::vector<glm::vec3>& out) {
    if (!list.is_array())
        return "'points' must be an array of [x, y, z], got " + JsonReader::Shown(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& p = list[i];
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
            !p[2].is_number()) {
            return "point " + std::to_string(i) + ": expected [x, y, z], got " +
                   JsonReader::Shown(p);
        }
        glm::vec3& point = out.emplace_back();
        for (int axis = 0; axis < 3; ++axis) {
            std::string error = JsonNumber::ReadReal(p[axis], point[axis]);
            if (!error.empty()) return "point " + std::to_string(i) + ": " + error;
        }
    }
    // ReadBody relies on this when it looks at the first point.
    if (out.size() < 2) {
        return "needs at least 2 points, has " + std::to_string(out.size());
    }
    return {};
}

// What is wrong with a track once its id is known.
std::string ReadBody(const nlohmann::json& desc, TrackDesc& out) {
    // Unknown keys are refused so that a misspelt optional "width" gives an error instead of
    // silently leaving the default.
    for (const auto& [key, value] : desc.items()) {
        if (key != "id" && key != "points" && key != "width") return "unknown key '" + key + "'";
    }
    if (!desc.contains("points")) return "needs 'points'";
    std::string error = ReadPoints(desc["points"], out.points);
    if (!error.empty()) return error;
    // Counts the points equal to the first: two points at the same place give 2 of 2 and are
    // refused, while A, B, A gives 2 of 3 and passes. Track drops neighbouring repeats, so a list
    // of equal points would have length 0.
    if (std::count(out.points.begin(), out.points.end(), out.points[0]) ==
        static_cast<std::ptrdiff_t>(out.points.size())) {
        return "its points are all the same";
    }
    // Its running surface is cut into short pieces: a track far longer than any course would
    // take millions of them.
    if (Track("", out.points).Length() > kMaxLength) {
        return "is longer than " + std::to_string(static_cast<int>(kMaxLength)) +
               " units, the most a track may have";
    }
    if (desc.contains("width")) {
        const nlohmann::json& width = desc["width"];
        // ReadReal writes straight into the description, whose default width stays when the key is
        // absent.
        if (!JsonNumber::ReadReal(width, out.width).empty() || out.width <= 0.0f) {
            return "'width' must be a positive number, got " + JsonReader::Shown(width);
        }
    }
    return {};
}

// Errors name the track by its index until the id is read, and by the id from then on.
std::string ReadTrack(const nlohmann::json& desc, std::size_t index, TrackDesc& out) {
    const std::string where = "track " + std::to_string(index);
    if (!desc.is_object()) return where + ": expected an object, got " + JsonReader::Shown(desc);
    if (!desc.contains("id") || !desc["id"].is_string() || desc["id"].get<std::string>().empty()) {
        return where + ": needs an 'id', a non-empty text";
    }
    out.id = desc["id"].get<std::string>();
    std::string error = ReadBody(desc, out);
    if (!error.empty()) return "track '" + out.id + "': " + error;
    return {};
}

const bool registeredTrackSection = [] {
    SceneBuilder::RegisterSection("tracks",
                                  [](const nlohmann::json& section, LoadContext& context) {
                                      return ReadTrackSection(section, context.engine().tracks());
                                  });
    return true;
}();

}  // namespace

std::string ReadTrackSection(const nlohmann::json& section, TrackSystem& tracks) {
    if (!section.is_array())
        return "expected an array of tracks, got " + JsonReader::Shown(section);
    // Sized once up front, so each entry is parsed in place and shares its index with the JSON
    // array.
    std::vector<TrackDesc> read(section.size());
    for (std::size_t i = 0; i < section.size(); ++i) {
        std::string error = ReadTrack(section[i], i, read[i]);
        if (!error.empty()) return error;
        // Earlier entries of this list are not in the track system yet, so Find below cannot see
        // them and they are compared here.
        for (std::size_t j = 0; j < i; ++j) {
            if (read[j].id == read[i].id) return "track '" + read[i].id + "' is given twice";
        }
        if (tracks.Find(read[i].id) != nullptr) {
            return "track '" + read[i].id + "' is given twice";
        }
    }
    // Add returns null for an id already taken; the checks above have ruled that out, so its
    // result is not looked at.
    for (TrackDesc& desc : read)
        tracks.Add(std::move(desc.id), std::move(desc.points), desc.width);
    return {};
}

/*
 * Turns level-file JSON into a track pointer, a percent or a travel direction. Each Read returns
 * an empty string on success and an error text otherwise; on an error the percent and direction
 * readers leave `out` as it was.
 */
#include "platform/track/TrackFieldCodecs.h"

#include <nlohmann/json.hpp>

#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneServices.h"
#include "platform/track/TrackSystem.h"

std::string FieldCodec<const Track*>::Read(const nlohmann::json& j, LoadContext& context,
                                           const Track*& out) {
    if (!j.is_string()) return "expected a track id, got " + JsonReader::Shown(j);
    const std::string id = j.get<std::string>();
    // Only tracks already added can be found, so the scene's tracks must be loaded before a
    // component that names one.
    out = context.engine().tracks().Find(id);
    if (out == nullptr) return "no track '" + id + "'";
    return {};
}

std::string FieldCodec<TrackPercent>::Read(const nlohmann::json& j, LoadContext&,
                                           TrackPercent& out) {
    // Checked before the assignment because TrackPercent clamps: 1.5 would quietly become 1.
    if (!j.is_number() || j.get<double>() < 0.0 || j.get<double>() > 1.0) {
        return "expected a percent from 0 to 1, got " + JsonReader::Shown(j);
    }
    out = j.get<double>();
    return {};
}

std::string FieldCodec<TrackDirection>::Read(const nlohmann::json& j, LoadContext&,
                                             TrackDirection& out) {
    const std::string text = j.is_string() ? j.get<std::string>() : std::string();
    if (text == "towardOne") {
        out = TrackDirection::TowardOne;
    } else if (text == "towardZero") {
        out = TrackDirection::TowardZero;
    } else {
        return "expected \"towardOne\" or \"towardZero\", got " + JsonReader::Shown(j);
    }
    return {};
}
